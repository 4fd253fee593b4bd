#pragma once
// The time of change of a file or folder, read and set, for the tests of what the program keeps of
// a file while it is unchanged: a file can be made to look long settled, or to have changed twice
// in one tick of the file system's clock.
#include <QFile>
#include <QString>
#include <QtGlobal>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

namespace filetimes {

inline timespec changedAt(const QString& path) {
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mtim;
}

inline bool setChangedAt(const QString& path, const timespec& when) {
    const timespec times[2] = {when, when};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

// Last changed an hour ago: long settled.
inline bool settle(const QString& path) {
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    now.tv_sec -= 3600;
    return setChangedAt(path, now);
}

} // namespace filetimes
