/*
 * Wraps the system calls that read and change the table layer's files, and tells an optional hook
 * of each change that succeeded. The changing functions pass their result through changed(), which
 * calls the hook on success and hands the result back unaltered. Reads and writes carry their own
 * offset, so the descriptor's file position is neither used nor moved.
 */
#include "platform/table/tableio.h"

#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rt::tableio {

namespace {

std::atomic<ChangeHook> g_hook{nullptr};

// Loads the hook once, so the pointer tested is the pointer called even if another thread replaces
// it in between.
bool changed(bool ok) {
    if (ok) {
        const ChangeHook hook = g_hook.load();
        if (hook) hook();
    }
    return ok;
}

} // namespace

// One pread may deliver less than asked, so the loop goes on where it stopped; a result of 0 means
// the file has ended.
bool readAt(int fd, char* data, qint64 size, qint64 at) {
    while (size > 0) {
        const ssize_t n = pread(fd, data, static_cast<size_t>(size), at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= n;
        at += n;
    }
    return true;
}

qint64 sizeOf(int fd) {
    struct stat st {};
    return fstat(fd, &st) == 0 ? qint64(st.st_size) : -1;
}

bool writeAt(int fd, const char* data, qint64 size, qint64 at) {
    while (size > 0) {
        const ssize_t n = pwrite(fd, data, static_cast<size_t>(size), at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that returns 0 sets no errno, so one is supplied for callers that build
            // their message from it.
            if (n == 0) errno = ENOSPC;
            return false;
        }
        data += n;
        size -= n;
        at += n;
    }
    // Reached once per complete write, however many pwrite calls it took, so the hook sees one
    // change.
    return changed(true);
}

bool truncate(int fd, qint64 length) { return changed(ftruncate(fd, length) == 0); }

bool sync(int fd) { return changed(fdatasync(fd) == 0); }

int create(const QString& path, int flags) {
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CREAT | O_CLOEXEC, 0666);
    changed(fd >= 0);
    return fd;
}

bool rename(const QString& from, const QString& to) {
    return changed(::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0);
}

bool remove(const QString& path) { return changed(::unlink(QFile::encodeName(path).constData()) == 0); }

bool syncFolderOf(const QString& path) {
    const int fd = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = fsync(fd) == 0;
    ::close(fd);
    return changed(ok);
}

void setChangeHook(ChangeHook hook) { g_hook.store(hook); }

} // namespace rt::tableio
