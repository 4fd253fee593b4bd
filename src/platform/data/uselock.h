#pragma once
// rt::UseLock: who has a database, or a table of it, open, and whether exclusively.
//
// Every open of a database holds a shared lock on its lock file (the database file's name with
// ".lck" added), and every open of a table a shared lock on that table's byte of it; an exclusive
// open holds an exclusive lock instead. A lock another open holds the other way is refused at
// once. The locks are open-file-description locks, so two opens in one process exclude each other
// just as two processes do, and the system drops them when a process ends, however it ends.
//
//   UseLock a(dbFile), b(dbFile);
//   a.lockDatabase(UseLock::Exclusive);      // true
//   b.lockDatabase(UseLock::Shared);         // false: in use by another
#include <QString>

namespace rt {

class UseLock {
public:
    enum Mode { Shared, Exclusive };

    // readOnly: the lock file is opened for reading, as a folder that cannot be written allows;
    // such an open takes shared locks only. A lock file that cannot be had is rt::Error 1705,
    // naming the database and the reason.
    explicit UseLock(const QString& databaseFile, bool readOnly = false);
    ~UseLock();
    UseLock(const UseLock&) = delete;
    UseLock& operator=(const UseLock&) = delete;

    // false when another open holds a lock that this one excludes.
    bool lockDatabase(Mode mode);
    bool lockTable(const QString& table, Mode mode);
    void unlockTable(const QString& table);

private:
    bool lockByte(qint64 offset, Mode mode);
    static qint64 tableOffset(const QString& table);

    int m_fd = -1;
};

} // namespace rt
