#pragma once
// rt::tableio: the calls through which the free-table layer reads and changes its files.
//
// Every change of a table, memo or journal file goes through the functions here (a write at an
// offset, a truncation, a flush to the disk, a creation, a rename, a removal), so that there is
// one place that knows what "a file-changing call" is. readAt reads what the memory view
// (rt::FileMap) does not: the header, and files too large to map; it reports a file that ends
// early.
//
// The change hook is a test seam: a test that must know what a kill at any instant leaves on the
// disk installs a hook that counts the calls and ends its process after the Nth one.
//
//   if (!rt::tableio::writeAt(fd, bytes.constData(), bytes.size(), offset)) fail();
//   rt::tableio::setChangeHook([] { if (++calls == n) _exit(9); });
#include <QString>
#include <QtGlobal>

namespace rt::tableio {

// Reads exactly size bytes at the offset; false when the file ends first or the read fails.
bool readAt(int fd, char* data, qint64 size, qint64 at);
// The file's size now; -1 when it cannot be learnt.
qint64 sizeOf(int fd);

// Each returns false (errno set) when the call fails.
bool writeAt(int fd, const char* data, qint64 size, qint64 at);
bool truncate(int fd, qint64 length);
bool sync(int fd);
// Opens the file with flags that include O_CREAT; -1 on failure.
int create(const QString& path, int flags);
bool rename(const QString& from, const QString& to);
bool remove(const QString& path);
// Flushes the folder holding the path, so that a creation, rename or removal in it is on the disk.
bool syncFolderOf(const QString& path);

// Called after every file-changing call that succeeded; nullptr for none.
using ChangeHook = void (*)();
void setChangeHook(ChangeHook hook);

} // namespace rt::tableio
