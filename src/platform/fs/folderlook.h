#pragma once
// rt::fs::FolderLook: what one lookup has learnt of the file system, for the lookups that go
// through many folders of the same places (a search path of a dozen folders under the program
// folder): each folder's entries are read once and each folder is tested once, for the length of
// that lookup only, so that nothing is remembered past it.
//
//   FolderLook look;
//   resolve("PROGS\\DEBUG.TXT", base, look); resolve("FORMS\\DEBUG.TXT", base, look);
//   // the program folder was read once to find PROGS and FORMS in another case
#include <QHash>
#include <QString>
#include <QStringList>

namespace rt::fs {

class FolderLook {
public:
    // The names in the folder, as they come; empty for a folder that cannot be read.
    const QStringList& entries(const QString& folder);
    // The entry of the folder of that name: as written, else the first in name order that matches
    // without regard to case; empty when there is none.
    QString matching(const QString& folder, const QString& name);
    bool isFolder(const QString& path);

private:
    QHash<QString, QStringList> m_entries;
    QHash<QString, bool> m_folders;
};

// resolve (paths.h) with what the lookup has learnt so far.
QString resolve(const QString& path, const QString& base, FolderLook& look);

} // namespace rt::fs
