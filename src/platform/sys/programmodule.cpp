/*
 * Loads a shared object by trying each module folder in turn and looks up its entry point. The
 * first folder that gives both wins; otherwise the result carries a null entry and the reason.
 */
#include "platform/sys/programmodule.h"

#include <QCoreApplication>
#include <QStringList>
#include <dlfcn.h>

namespace rt {

namespace {

QStringList moduleFolders() {
    QStringList folders;
    // Qt knows the program's folder only once the application object exists.
    if (QCoreApplication::instance())
        folders << QCoreApplication::applicationDirPath();
#ifdef QV_MODULE_DIR
    folders << QStringLiteral(QV_MODULE_DIR);
#endif
    return folders;
}

} // namespace

ProgramModule programModuleEntry(const char* file, const char* entry) {
    ProgramModule module;
    for (const QString& folder : moduleFolders()) {
        const QByteArray path = (folder + QLatin1Char('/') + QLatin1String(file)).toLocal8Bit();
        // RTLD_NOW makes unresolved functions fail here, not at a later call.
        void* handle = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            // The first folder's loading error is kept over later ones.
            if (module.failure.isEmpty())
                module.failure = QString::fromLocal8Bit(dlerror());
            continue;
        }
        module.entry = dlsym(handle, entry);
        if (module.entry)
            return module;
        module.failure = QStringLiteral("%1 has no %2").arg(QString::fromLocal8Bit(path), QLatin1String(entry));
    }
    // Still empty only when there was no folder to try.
    if (module.failure.isEmpty())
        module.failure = QStringLiteral("%1 is not found").arg(QLatin1String(file));
    return module;
}

} // namespace rt
