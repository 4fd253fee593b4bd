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

bool isPlainName(const QString& name) {
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QLatin1Char(':')) && name != QLatin1String(".") && name != QLatin1String("..");
}

// The file of that plain name in the folder, found in the folder's entries as resolve finds a
// name; empty when there is none. One read of the folder answers for a missing name, where asking
// the file system for each spelling would cost a call apiece.
QString fileInFolder(const QString& folder, const QString& name, FolderLook& look) {
    const QString entry = look.matching(folder, name);
    if (entry.isEmpty()) return QString();
    const QString file = folder.endsWith(QLatin1Char('/')) ? folder + entry : folder + QLatin1Char('/') + entry;
    return QFileInfo(file).isFile() ? file : QString();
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
    const bool plain = isPlainName(name.trimmed()) && name == name.trimmed();
    for (const QString& folder : path.folders()) {
        const QString dir = resolve(folder, base, look);
        if (plain) {
            if (const QString found = fileInFolder(dir, name, look); !found.isEmpty())
                return found;
            continue;
        }
        const QString candidate = resolve(name, dir, look);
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
