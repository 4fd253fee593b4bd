#include "platform/fs/atomicwrite.h"

#include "platform/error.h"

#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rt::fs {

namespace {

QString reason(int error) { return QString::fromLocal8Bit(std::strerror(error)) + QLatin1Char('.'); }

[[noreturn]] void fail(int number, const QString& path, int error) {
    throw Error(number, reason(error), path);
}

// The file a write replaces: the target of a symbolic link, so that the link stays.
QString targetOf(const QString& path) {
    const QFileInfo info(path);
    if (info.isSymLink()) {
        const QString target = info.canonicalFilePath();
        if (!target.isEmpty()) return target;
    }
    return path;
}

// A new file beside the target, made by us alone (O_EXCL); -1 with errno set when none can be made.
int createTemporary(const QByteArray& target, QByteArray& name) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target + ".tmp" + QByteArray::number(qint64(::getpid())) + '.' +
               QByteArray::number(counter.fetch_add(1));
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Every byte written, or false with errno set.
bool writeAll(int fd, const QByteArray& bytes) {
    const char* at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, at, size_t(left));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        at += n;
        left -= n;
    }
    return true;
}

// The folder's entry of the rename made durable; a folder that cannot be synced (some file
// systems refuse) has the rename all the same.
void syncFolder(const QByteArray& file) {
    const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(file)).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

void writeFileAtomically(const QString& path, const QByteArray& bytes) {
    if (path.isEmpty()) throw Error(errc::FileAccessDenied, QStringLiteral("No file name was given."));
    const QByteArray target = QFile::encodeName(targetOf(path));
    struct stat old {};
    const bool replaces = ::stat(target.constData(), &old) == 0;
    if (replaces && S_ISDIR(old.st_mode)) fail(errc::FileAccessDenied, path, EISDIR);

    QByteArray temporary;
    const int fd = createTemporary(target, temporary);
    if (fd < 0) fail(errc::FileAccessDenied, path, errno);
    const auto abandon = [&](int error) {
        ::close(fd);
        ::unlink(temporary.constData());
        fail(errc::FileWriteError, path, error);
    };
    if (replaces && ::fchmod(fd, old.st_mode & 07777) != 0) abandon(errno);
    if (!writeAll(fd, bytes)) abandon(errno);
    if (::fsync(fd) != 0) abandon(errno);
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        fail(errc::FileWriteError, path, error);
    }
    if (::rename(temporary.constData(), target.constData()) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        fail(errc::FileWriteError, path, error);
    }
    syncFolder(target);
}

} // namespace rt::fs
