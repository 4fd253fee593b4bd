#pragma once
// rt::FileMap: a read-only view of a whole file in memory that follows the file as it grows, and
// that survives the file shrinking under it.
//
// The table and memo files of a shared table grow while they are open (other users append), so the
// view is taken again when a read reaches past its end. Writes go to the file itself (pwrite); on
// Linux they show through the view at once, since both use the same pages.
//
// A mapped page past the end of a file that another program has cut short (or that the disk could
// not back) raises SIGBUS when it is touched. read() copies out of the view under a guard: the
// first read installs a SIGBUS handler that, for a fault inside a guarded copy on the same thread,
// abandons the copy; read() then maps the file again at its new size and reports whether it still
// holds the bytes. A SIGBUS anywhere else goes on to the handler that was there before (by
// default, the end of the process, as without the guard). A file cut short within its last mapped
// page reads as zeros there until the view is refreshed (refresh()); the table refreshes it
// whenever it reads its header again.
//
//   rt::FileMap map;
//   map.attach(fd);
//   char head[8];
//   if (!map.read(offset, 8, head)) ... the file does not hold them (any more)
#include <QtGlobal>

namespace rt {

class FileMap {
public:
    FileMap() = default;
    ~FileMap();
    FileMap(const FileMap&) = delete;
    FileMap& operator=(const FileMap&) = delete;

    void attach(int fd);
    void detach();
    // True when [offset, offset + length) lies in the file; maps the file again when it grew.
    bool covers(qint64 offset, qint64 length);
    // Copies the bytes out; false when the file does not hold them, or no longer does.
    bool read(qint64 offset, qint64 length, char* out);
    // The size of the file as last mapped.
    qint64 size() const { return m_size; }
    // Maps the file again at its size now (after it may have shrunk).
    void refresh() { remap(); }

private:
    void remap();

    int m_fd = -1;
    const char* m_data = nullptr;
    qint64 m_size = 0;
};

} // namespace rt
