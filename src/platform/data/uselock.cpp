/*
 * Turns the use of a database and its tables into one-byte locks on a side file. The constructor
 * opens that file, and the lock calls place a shared or exclusive lock on byte 0 for the database
 * or on a hashed byte for a table. Closing the descriptor in the destructor gives up what is still
 * held.
 */
#include "platform/data/uselock.h"

#include "platform/error.h"

#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace rt {

UseLock::UseLock(const QString& databaseFile, bool readOnly) {
    const QByteArray path = (databaseFile + QStringLiteral(".lck")).toUtf8();
    m_fd = ::open(path.constData(), readOnly ? O_RDONLY | O_CLOEXEC : O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    // A reader needs a file to lock too, so a missing one is created, which takes write access to
    // the folder.
    if (m_fd < 0 && readOnly && errno == ENOENT) m_fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (m_fd < 0) // a read-only folder or disk, a full one
        throw Error(errc::FileAccessDenied,
                    QStringLiteral("The database %1 cannot be opened%2: %3.")
                        .arg(QFileInfo(databaseFile).fileName(), readOnly ? QString() : QStringLiteral(" for writing"),
                             QString::fromLocal8Bit(std::strerror(errno))),
                    databaseFile);
}

UseLock::~UseLock() {
    if (m_fd >= 0) ::close(m_fd);
}

bool UseLock::lockByte(qint64 offset, Mode mode) {
    // Zeroed because open-file-description locks require l_pid to be 0.
    struct flock fl = {};
    fl.l_type = mode == Exclusive ? F_WRLCK : F_RDLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = offset;
    fl.l_len = 1;
    return ::fcntl(m_fd, F_OFD_SETLK, &fl) == 0;
}

bool UseLock::lockDatabase(Mode mode) { return lockByte(0, mode); }

bool UseLock::lockTable(const QString& table, Mode mode) {
    return lockByte(tableOffset(table), mode);
}

void UseLock::unlockTable(const QString& table) {
    struct flock fl = {};
    fl.l_type = F_UNLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = tableOffset(table);
    fl.l_len = 1;
    ::fcntl(m_fd, F_OFD_SETLK, &fl);
}

// A byte per table name: FNV-1a of the name in lower case, kept clear of the database's byte 0.
qint64 UseLock::tableOffset(const QString& table) {
    quint32 h = 2166136261u;
    for (char c : table.toLower().toUtf8()) {
        h ^= quint8(c);
        h *= 16777619u;
    }
    // The remainder is at most 0x3ffffffe, so offsets run from 1 to 0x3fffffff.
    return 1 + qint64(h % 0x3fffffffu);
}

} // namespace rt
