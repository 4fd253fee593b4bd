#pragma once
// rt::TableLocks: the lock protocol that lets several processes share one free table.
//
// Every lock is an open-file-description byte-range lock (fcntl F_OFD_SETLK) on the table's .dbf
// file, far past any real data, so that the locks never cover table content and every open of the
// table (in this process or another) is a separate lock owner:
//
//   offset B = 2^40          the use byte: a read lock while the table is open shared, a write lock
//                            while it is open exclusively (so an exclusive open fails while anyone
//                            else has the table open, and a shared open fails while one has it
//                            exclusively)
//   B - 1                    the journal byte: held while a change with a journal runs (see
//                            tablejournal.h); whoever takes it and finds a journal recovers it
//   B + 1                    the memo byte: held while a block is taken from the memo file, and
//                            while changes with a journal run
//   B + 2                    the header byte: held while a row is appended (the record count is
//                            read again under it), and while changes with a journal run
//   B + 2 + n                record n (n >= 1): held by a record lock
//   [B + 2, B + 2 + 2^31)    the file lock: header and every record at once
//
// Every writer takes its lock (the record's, or the header's for an append and for changes with a
// journal) before it looks for a journal left by a writer that was cut off, and recovers that
// journal under the journal byte: a journal found then cannot belong to a change still running,
// and its undo cannot land on a row written after it was found. The header byte is taken before
// the journal byte, and the journal byte before the memo byte, so that an append and changes
// never each wait for the other's.
//
// A lock that another owner holds is tried again for up to waitMsecs() before the attempt fails.
// Holding the file lock covers the header and every record, so the table asks for no other lock
// then. Closing the descriptor releases every lock.
//
//   rt::TableLocks locks;
//   locks.attach(fd);
//   if (!locks.openShared()) throw ...;     // someone has it exclusively
//   if (locks.lockHeader()) { append; locks.unlockHeader(); }
#include <QtGlobal>

namespace rt {

class TableLocks {
public:
    void attach(int fd) { m_fd = fd; }
    void setWaitMsecs(int msecs) { m_waitMsecs = msecs; }
    int waitMsecs() const { return m_waitMsecs; }

    // The use byte, tried once: false when another owner's use conflicts.
    bool openShared();
    bool openExclusive();

    bool lockMemo();
    void unlockMemo();
    bool lockHeader();
    void unlockHeader();
    bool lockRecord(qint64 recno);
    void unlockRecord(qint64 recno);
    bool lockFile();
    // Releases the header, every record and the file lock (not the use byte).
    void unlockAll();
    // Releases every record, keeping the header byte when it is held.
    void unlockRecords();
    bool lockJournal();
    void unlockJournal();

private:
    bool set(short type, qint64 start, qint64 length, bool wait);

    int m_fd = -1;
    int m_waitMsecs = 10000;
};

} // namespace rt
