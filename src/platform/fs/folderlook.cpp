#include "platform/fs/folderlook.h"

#include <QFile>
#include <cstring>
#include <dirent.h>
#include <mutex>
#include <optional>

namespace rt::fs {

namespace {

// The names of the settled folders as last read, with the stamp each folder had before it was
// read. A program reaches a few dozen folders; past that many the oldest knowledge goes at once.
class KeptNames {
public:
    static constexpr qsizetype kMostFolders = 256;

    bool has(const QString& folder) {
        const std::lock_guard lock(m_guard);
        return m_folders.contains(folder);
    }
    // The names read before, when the folder is unchanged since.
    std::optional<QStringList> find(const QString& folder, const FileStamp& now) {
        const std::lock_guard lock(m_guard);
        const auto it = m_folders.constFind(folder);
        if (it == m_folders.cend() || !it->stamp.sameAs(now)) return std::nullopt;
        return it->names;
    }
    void keep(const QString& folder, const FileStamp& before, const QStringList& names) {
        const std::lock_guard lock(m_guard);
        if (m_folders.size() >= kMostFolders && !m_folders.contains(folder)) m_folders.clear();
        m_folders.insert(folder, Kept{before, names});
    }

private:
    struct Kept {
        FileStamp stamp;
        QStringList names;
    };
    std::mutex m_guard;
    QHash<QString, Kept> m_folders;
};

KeptNames& keptNames() {
    static KeptNames* const kept = new KeptNames; // never destroyed: lookups may run at the end
    return *kept;
}

// The folder's names as they come; nullopt when it cannot be read.
std::optional<QStringList> readNames(const QString& folder) {
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir) return std::nullopt;
    QStringList names;
    while (const dirent* entry = ::readdir(dir))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names << QFile::decodeName(entry->d_name);
    ::closedir(dir);
    return names;
}

} // namespace

const FileStamp& FolderLook::stamp(const QString& path) {
    auto it = m_stamps.find(path);
    if (it == m_stamps.end()) it = m_stamps.insert(path, FileStamp::of(path));
    return it.value();
}

const QStringList& FolderLook::entries(const QString& folder) {
    auto it = m_entries.find(folder);
    if (it != m_entries.end()) return it.value();
    // The stamp is taken before the names are read: a change while they are read changes it.
    const FileStamp& before = stamp(folder);
    QStringList names;
    if (before.isFolder) {
        if (auto kept = keptNames().find(folder, before)) {
            names = std::move(*kept);
        } else if (auto read = readNames(folder)) {
            names = std::move(*read);
            if (before.settled()) keptNames().keep(folder, before, names);
        }
    }
    return m_entries.insert(folder, names).value();
}

bool FolderLook::knowsEntries(const QString& folder) {
    if (m_entries.contains(folder)) return true;
    if (!keptNames().has(folder)) return false;
    const FileStamp& now = stamp(folder);
    auto kept = now.isFolder ? keptNames().find(folder, now) : std::nullopt;
    if (!kept) return false;
    m_entries.insert(folder, std::move(*kept));
    return true;
}

QString FolderLook::matching(const QString& folder, const QString& name) {
    // Names that differ in length never match: case is told apart a character at a time.
    QString best;
    for (const QString& entry : entries(folder)) {
        if (entry.size() != name.size()) continue;
        if (entry == name) return entry;
        if (entry.compare(name, Qt::CaseInsensitive) == 0 && (best.isEmpty() || entry.compare(best) < 0))
            best = entry;
    }
    return best;
}

bool FolderLook::isFolder(const QString& path) {
    return stamp(path).isFolder;
}

} // namespace rt::fs
