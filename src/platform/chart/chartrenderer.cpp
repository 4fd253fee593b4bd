#include "platform/chart/chartrenderer.h"

#include "platform/error.h"

#include <QCoreApplication>
#include <QStringList>
#include <dlfcn.h>

namespace rt {

namespace {

using Entry = const ChartRenderer*();

// The folders the module is looked for in: the program's own, then the folder the build put it
// in (where the test programs, which live elsewhere, find it).
QStringList moduleFolders() {
    QStringList folders;
    if (QCoreApplication::instance())
        folders << QCoreApplication::applicationDirPath();
#ifdef QV_CHART_MODULE_DIR
    folders << QStringLiteral(QV_CHART_MODULE_DIR);
#endif
    return folders;
}

struct Loaded {
    const ChartRenderer* renderer = nullptr;
    QString failure; // why there is none
};

// Never closed: the charts and views it made live on in the run.
Loaded load() {
    Loaded loaded;
    for (const QString& folder : moduleFolders()) {
        const QByteArray path = (folder + QLatin1Char('/') + QLatin1String(kChartModuleFile)).toLocal8Bit();
        void* handle = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            if (loaded.failure.isEmpty())
                loaded.failure = QString::fromLocal8Bit(dlerror());
            continue;
        }
        if (auto* entry = reinterpret_cast<Entry*>(dlsym(handle, kChartRendererEntry)))
            loaded.renderer = entry();
        if (loaded.renderer)
            return loaded;
        loaded.failure = QStringLiteral("%1 has no renderer").arg(QString::fromLocal8Bit(path));
    }
    if (loaded.failure.isEmpty())
        loaded.failure = QStringLiteral("%1 is not found").arg(QLatin1String(kChartModuleFile));
    return loaded;
}

} // namespace

const ChartRenderer& chartRenderer() {
    static const Loaded loaded = load();
    if (!loaded.renderer)
        throw Error(errc::FileNotFound,
                    QStringLiteral("The graph could not be drawn: %1.").arg(loaded.failure),
                    QLatin1String(kChartModuleFile));
    return *loaded.renderer;
}

} // namespace rt
