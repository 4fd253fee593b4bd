#include "platform/fs/folderlook.h"

#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <dirent.h>

namespace rt::fs {

const QStringList& FolderLook::entries(const QString& folder) {
    auto it = m_entries.find(folder);
    if (it != m_entries.end()) return it.value();
    QStringList names;
    if (DIR* dir = ::opendir(QFile::encodeName(folder).constData())) {
        while (const dirent* entry = ::readdir(dir))
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                names << QFile::decodeName(entry->d_name);
        ::closedir(dir);
    }
    return m_entries.insert(folder, names).value();
}

QString FolderLook::matching(const QString& folder, const QString& name) {
    QString best;
    for (const QString& entry : entries(folder)) {
        if (entry == name) return entry;
        if (entry.compare(name, Qt::CaseInsensitive) == 0 && (best.isEmpty() || entry.compare(best) < 0))
            best = entry;
    }
    return best;
}

bool FolderLook::isFolder(const QString& path) {
    auto it = m_folders.find(path);
    if (it == m_folders.end()) it = m_folders.insert(path, QFileInfo(path).isDir());
    return it.value();
}

} // namespace rt::fs
