#include "platform/profile/settingsfile.h"

#include "platform/error.h"
#include "platform/fs/atomicwrite.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace rt::profile {

namespace {
// Long enough for any writer of a settings file; a lock older than the stale time is a leftover.
constexpr int lockWaitMs = 5000;
constexpr int staleLockMs = 30000;
} // namespace

std::optional<QByteArray> readSettingsFile(const QString& path) {
    // Read with the system's calls, which read a settings file in four: the start-up reads the
    // program's one a score of times.
    if (path.isEmpty()) return std::nullopt;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    QByteArray bytes;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            bytes.append(buffer, qsizetype(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            ::close(fd);
            return std::nullopt; // a folder, or a read error
        }
    }
    ::close(fd);
    return bytes;
}

namespace {

// Whether the change would leave the file as it is now: it holds what the change writes already
// (or, missing, would stay missing). Read without the lock, as any reader does: a file is only
// ever replaced whole, so what is read is one version of it, and a change that alters nothing in
// it has nothing to write.
bool changesNothing(const QString& path, const std::function<bool(QByteArray&)>& change) {
    QByteArray bytes;
    if (QFileInfo::exists(path)) {
        auto current = readSettingsFile(path);
        if (!current) return false;
        bytes = *current;
    }
    const QByteArray before = bytes;
    return change(bytes) && bytes == before;
}

QString& writeFailure() {
    thread_local QString failure;
    return failure;
}

bool failed(const QString& path, const QString& reason) {
    writeFailure() =
        QStringLiteral("The settings file %1 could not be written: %2").arg(QFileInfo(path).fileName(), reason);
    return false;
}

} // namespace

QString lastWriteFailure() { return writeFailure(); }
void clearWriteFailure() { writeFailure().clear(); }

bool updateSettingsFile(const QString& path, const std::function<bool(QByteArray&)>& change) {
    clearWriteFailure();
    if (path.isEmpty()) return failed(path, QStringLiteral("it has no name."));
    // Most writes at start-up store what is there already: they need no lock and no disk sync.
    if (changesNothing(path, change)) return true;
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.setStaleLockTime(staleLockMs);
    if (!lock.tryLock(lockWaitMs)) {
        switch (lock.error()) {
        case QLockFile::LockFailedError: return failed(path, QStringLiteral("another user is changing it."));
        case QLockFile::PermissionError: return failed(path, QStringLiteral("its folder cannot be written."));
        default: return failed(path, QStringLiteral("its lock file cannot be made; the disk may be full."));
        }
    }

    const bool exists = QFileInfo::exists(path);
    QByteArray bytes;
    if (exists) {
        auto current = readSettingsFile(path);
        if (!current) return failed(path, QStringLiteral("it cannot be read.")); // never replace it blind
        bytes = *current;
    }
    const QByteArray before = bytes;
    if (!change(bytes)) return false;
    if (bytes == before) return true; // for a missing file: nothing to create

    try {
        fs::writeFileAtomically(path, bytes);
    } catch (const Error& e) {
        return failed(path, e.message()); // the file is as it was
    }
    return true;
}

} // namespace rt::profile
