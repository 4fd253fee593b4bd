/*
 * Every named lock is a single byte or a span passed to set(), which asks the kernel for it on the
 * attached descriptor. Nothing here records what is held, so callers pair their own locks and
 * unlocks. The use byte is tried once, while the other locks keep trying until the wait has
 * passed.
 */
#include "platform/table/tablelocks.h"

#include <QElapsedTimer>
#include <QThread>
#include <cerrno>
#include <fcntl.h>

namespace rt {

namespace {
constexpr qint64 kBase = qint64(1) << 40;
constexpr qint64 kJournal = kBase - 1;
constexpr qint64 kUse = kBase;
constexpr qint64 kMemo = kBase + 1;
constexpr qint64 kHeader = kBase + 2;
constexpr qint64 kFileSpan = qint64(1) << 31;
} // namespace

bool TableLocks::set(short type, qint64 start, qint64 length, bool wait) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = start;
    fl.l_len = length;
    if (fcntl(m_fd, F_OFD_SETLK, &fl) == 0) return true;
    // Only EAGAIN and EACCES mean that another owner is in the way; waiting would not cure any
    // other failure.
    if (type == F_UNLCK || !wait || (errno != EAGAIN && errno != EACCES)) return false;
    // Another owner holds it: try again with a growing pause until the wait is over.
    QElapsedTimer timer;
    timer.start();
    unsigned long pauseUs = 20;
    while (timer.elapsed() < m_waitMsecs) {
        QThread::usleep(pauseUs);
        // The pauses run 20, 40, 80 and so on to 1280 microseconds, then stay at 2000.
        pauseUs = std::min<unsigned long>(pauseUs * 2, 2000);
        if (fcntl(m_fd, F_OFD_SETLK, &fl) == 0) return true;
        if (errno != EAGAIN && errno != EACCES) return false;
    }
    return false;
}

bool TableLocks::openShared() { return set(F_RDLCK, kUse, 1, false); }
bool TableLocks::openExclusive() { return set(F_WRLCK, kUse, 1, false); }
bool TableLocks::lockMemo() { return set(F_WRLCK, kMemo, 1, true); }
void TableLocks::unlockMemo() { set(F_UNLCK, kMemo, 1, false); }
bool TableLocks::lockHeader() { return set(F_WRLCK, kHeader, 1, true); }
void TableLocks::unlockHeader() { set(F_UNLCK, kHeader, 1, false); }
bool TableLocks::lockRecord(qint64 recno) { return set(F_WRLCK, kHeader + recno, 1, true); }
void TableLocks::unlockRecord(qint64 recno) { set(F_UNLCK, kHeader + recno, 1, false); }
bool TableLocks::lockFile() { return set(F_WRLCK, kHeader, kFileSpan, true); }
void TableLocks::unlockAll() { set(F_UNLCK, kHeader, kFileSpan, false); }
// Starting one byte later and one byte shorter, this span ends where the file lock does, at record
// 2^31 - 1.
void TableLocks::unlockRecords() { set(F_UNLCK, kHeader + 1, kFileSpan - 1, false); }
bool TableLocks::lockJournal() { return set(F_WRLCK, kJournal, 1, true); }
void TableLocks::unlockJournal() { set(F_UNLCK, kJournal, 1, false); }

} // namespace rt
