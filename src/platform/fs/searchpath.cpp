#include "platform/fs/searchpath.h"

#include "platform/fs/folderlook.h"
#include "platform/fs/paths.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace rt::fs {

namespace {

SearchPath& current() {
    static SearchPath path;
    return path;
}

} // namespace

SearchPath::SearchPath(const QString& text) : m_text(text) {
    static const QRegularExpression separators(QStringLiteral("[;,]"));
    for (const QString& entry : text.split(separators)) {
        const QString folder = entry.trimmed();
        if (!folder.isEmpty())
            m_folders.append(folder);
    }
}

const SearchPath& searchPath() {
    return current();
}

void setSearchPath(const SearchPath& path) {
    current() = path;
}

QString findOnPath(const QString& name, const SearchPath& path, const QString& base) {
    if (name.trimmed().isEmpty())
        return QString();
    // The folders of a search path mostly lie side by side: each is read once for the search.
    FolderLook look;
    const QString direct = resolve(name, base, look);
    if (QFileInfo(direct).isFile())
        return direct;
    if (isRooted(name))
        return QString();
    for (const QString& folder : path.folders()) {
        const QString candidate = resolve(name, resolve(folder, base, look), look);
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return QString();
}

QString findOnPath(const QString& name, const SearchPath& path) {
    return findOnPath(name, path, currentFolder());
}

QString findOnPath(const QString& name) {
    return findOnPath(name, searchPath(), currentFolder());
}

} // namespace rt::fs
