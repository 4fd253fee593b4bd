#include "platform/fs/searchpath.h"

#include "platform/fs/folderlook.h"
#include "platform/fs/paths.h"

#include <QFileInfo>

namespace rt::fs {

namespace {

SearchPath& current() {
    static SearchPath path;
    return path;
}

} // namespace

SearchPath::SearchPath(const QString& text) : m_text(text) {
    // Folders are separated by ";" or ",". Split by hand: a regular expression costs the start-up
    // the compiling of it.
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != QLatin1Char(';') && text[i] != QLatin1Char(','))
            continue;
        const QString folder = text.mid(start, i - start).trimmed();
        if (!folder.isEmpty())
            m_folders.append(folder);
        start = i + 1;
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
