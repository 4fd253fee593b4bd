#pragma once
// rt::fs::FileStamp: what tells a file or folder is still the one seen before, unchanged: its
// device, inode, size and time of last change, taken with one call to the system.
//
// A copy of what a file holds (a folder's names, a settings file's bytes) can be kept and used
// again while the stamp stays the same, on one condition: the file must have settled. A file's
// time of change comes from a clock that moves in ticks, so a change made in the same tick as the
// one before, after the copy was read, would leave the stamp as it was. A file that last changed
// well before the stamp was taken (kSettledNs) cannot be changed again within that tick: any
// change to come gives it another time.
//
//   const FileStamp before = FileStamp::of(path);
//   const QByteArray bytes = read(path);            // read after the stamp, never before
//   if (before.settled()) keep(path, before, bytes);
//   ...
//   if (FileStamp::of(path).sameAs(before)) use(bytes);  // else read it again
#include <QString>
#include <QtGlobal>

namespace rt::fs {

struct FileStamp {
    // How long before the stamp the file's last change must lie for a copy to be kept.
    static constexpr qint64 kSettledNs = 2'000'000'000;

    bool exists = false;
    bool isFolder = false;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 changedNs = 0; // the time of the last change of the contents, since the epoch
    qint64 takenNs = 0;   // when the stamp was taken, on the same clock

    // The stamp of the file or folder the path leads to (links followed, as opening does); a
    // stamp that does not exist when there is none or it cannot be looked at.
    static FileStamp of(const QString& path);

    // The same existing file, not changed since: device, inode, size and time of change agree.
    bool sameAs(const FileStamp& other) const;
    // The file had not changed for kSettledNs when the stamp was taken (see above).
    bool settled() const;
};

} // namespace rt::fs
