#include "platform/profile/settingsfile.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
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

} // namespace

bool updateSettingsFile(const QString& path, const std::function<bool(QByteArray&)>& change) {
    if (path.isEmpty()) return false;
    // Most writes at start-up store what is there already: they need no lock and no disk sync.
    if (changesNothing(path, change)) return true;
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.setStaleLockTime(staleLockMs);
    if (!lock.tryLock(lockWaitMs)) return false;

    const bool exists = QFileInfo::exists(path);
    QByteArray bytes;
    if (exists) {
        auto current = readSettingsFile(path);
        if (!current) return false; // never replace a file we could not read
        bytes = *current;
    }
    const QByteArray before = bytes;
    if (!change(bytes)) return false;
    if (bytes == before) return true; // for a missing file: nothing to create

    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return false;
    if (out.write(bytes) != bytes.size()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

} // namespace rt::profile
