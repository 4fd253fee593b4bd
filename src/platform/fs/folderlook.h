#pragma once
// rt::fs::FolderLook: what one lookup has learnt of the file system, for the lookups that go
// through many folders of the same places (a search path of a dozen folders under the program
// folder): each folder is looked at once and its entries read at most once for the length of that
// lookup.
//
// A folder's names are also kept between lookups, for the folders that have settled (FileStamp):
// a later lookup looks at the folder once and, when it has not changed, takes its names as read
// before instead of reading them again. The start-up looks for the same names in the same dozen
// folders several times.
//
//   FolderLook look;
//   resolve("PROGS\\DEBUG.TXT", base, look); resolve("FORMS\\DEBUG.TXT", base, look);
//   // the program folder was read once to find PROGS and FORMS in another case
#include "platform/fs/filestamp.h"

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
    // Whether the folder's names are at hand without reading the folder: read by this lookup, or
    // kept from an earlier one and the folder unchanged since. Then whether a name is in the
    // folder is answered from them rather than asked of the file system.
    bool knowsEntries(const QString& folder);

private:
    const FileStamp& stamp(const QString& path);

    QHash<QString, QStringList> m_entries;
    QHash<QString, FileStamp> m_stamps;
};

// resolve (paths.h) with what the lookup has learnt so far.
QString resolve(const QString& path, const QString& base, FolderLook& look);

} // namespace rt::fs
