#include "platform/fs/paths.h"

#include "platform/fs/folderlook.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace rt::fs {

namespace {

QString& programFolderOverride() {
    static QString folder;
    return folder;
}

bool startsWithDrive(const QString& path) {
    return path.size() >= 2 && path.at(1) == QLatin1Char(':') && path.at(0).isLetter();
}

QString join(const QString& folder, const QString& name) {
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

QString parentOf(const QString& folder) {
    const int cut = folder.lastIndexOf(QLatin1Char('/'));
    return cut <= 0 ? QStringLiteral("/") : folder.left(cut);
}

// The entry of folder named like name: the exact name when it exists, else the first entry in
// name order that matches without regard to case; empty when there is none. The folder's entries
// are read as they come, without looking at each (no sorting, no file information): only the
// ones that match are put in name order. Where the folder's names are at hand already, they
// answer for the exact name too.
QString matchEntry(const QString& folder, const QString& name, FolderLook& look) {
    if (!look.knowsEntries(folder) && QFileInfo::exists(join(folder, name)))
        return name;
    return look.matching(folder, name);
}

// A base folder given in the program's notation is resolved from the current folder first.
QString baseFolder(const QString& base, FolderLook& look) {
    if (base.isEmpty())
        return currentFolder();
    if (base.startsWith(QLatin1Char('/')) && !base.contains(QLatin1Char('\\')))
        return QDir::cleanPath(base);
    return resolve(base, currentFolder(), look);
}

} // namespace

QString resolve(const QString& path, const QString& base, FolderLook& look) {
    QString text = path;
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const bool rooted = isRooted(path);
    if (startsWithDrive(text))
        text = text.mid(2);

    QString current = rooted ? QStringLiteral("/") : baseFolder(base, look);
    bool matching = rooted || look.isFolder(current);
    const QStringList parts = text.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // A path whose every name exists as written is itself: one look instead of one per name.
    // (".." goes up by the text, not by the file system's links, so it always takes the walk; a
    // single name in a folder whose names are at hand is answered from them.)
    const bool answered = parts.size() == 1 && matching && look.knowsEntries(current);
    if (matching && !answered && !parts.contains(QStringLiteral(".."))) {
        QString whole = current;
        for (const QString& part : parts)
            if (part != QLatin1String(".")) whole = join(whole, part);
        if (QFileInfo::exists(whole)) return whole;
    }
    for (const QString& part : parts) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            current = parentOf(current);
            matching = look.isFolder(current);
            continue;
        }
        QString name = part;
        if (matching) {
            const QString found = matchEntry(current, part, look);
            if (found.isEmpty())
                matching = false;
            else
                name = found;
        }
        current = join(current, name);
    }
    return current;
}

QString resolve(const QString& path, const QString& base) {
    FolderLook look;
    return resolve(path, base, look);
}

bool isRooted(const QString& path) {
    QString text = path;
    if (startsWithDrive(text))
        text = text.mid(2);
    return text.startsWith(QLatin1Char('\\')) || text.startsWith(QLatin1Char('/')) ||
           (text.isEmpty() && !path.isEmpty());
}

QString resolve(const QString& path) {
    return resolve(path, currentFolder());
}

bool exists(const QString& path) {
    return QFileInfo::exists(resolve(path));
}

bool isFolder(const QString& path) {
    return QFileInfo(resolve(path)).isDir();
}

bool isFile(const QString& path) {
    return QFileInfo(resolve(path)).isFile();
}

QString programFolder() {
    if (!programFolderOverride().isEmpty())
        return programFolderOverride();
    return runtimeHome();
}

void setProgramFolder(const QString& folder) {
    programFolderOverride() = folder.isEmpty() ? QString() : resolve(folder);
}

QString runtimeHome() {
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : currentFolder();
}

QString currentFolder() {
    return QDir::currentPath();
}

bool setCurrentFolder(const QString& path) {
    const QString folder = resolve(path);
    if (!QFileInfo(folder).isDir())
        return false;
    return QDir::setCurrent(folder);
}

} // namespace rt::fs
