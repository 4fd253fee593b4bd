#include "platform/fs/filestamp.h"

#include <QFile>
#include <ctime>
#include <sys/stat.h>

namespace rt::fs {

namespace {

qint64 nanoseconds(const timespec& t) {
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

} // namespace

FileStamp FileStamp::of(const QString& path) {
    FileStamp stamp;
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now); // the clock the file system stamps changes with
    stamp.takenNs = nanoseconds(now);
    struct stat st {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0) return stamp;
    stamp.exists = true;
    stamp.isFolder = S_ISDIR(st.st_mode);
    stamp.device = quint64(st.st_dev);
    stamp.inode = quint64(st.st_ino);
    stamp.size = qint64(st.st_size);
    stamp.changedNs = nanoseconds(st.st_mtim);
    return stamp;
}

bool FileStamp::sameAs(const FileStamp& other) const {
    return exists && other.exists && device == other.device && inode == other.inode &&
           size == other.size && changedNs == other.changedNs && isFolder == other.isFolder;
}

bool FileStamp::settled() const {
    // A time of change ahead of the clock (another machine's clock) never counts as settled.
    return exists && takenNs - changedNs >= kSettledNs;
}

} // namespace rt::fs
