#pragma once
// rt::FileMap: a read-only view of a whole file in memory that follows the file as it grows.
//
// The table and memo files of a shared table grow while they are open (other users append), so the
// view is taken again when a read reaches past its end. Writes go to the file itself (pwrite); on
// Linux they show through the view at once, since both use the same pages.
//
//   rt::FileMap map;
//   map.attach(fd);
//   if (map.covers(offset, 8)) read from map.data() + offset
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
    const char* data() const { return m_data; }

private:
    void remap();

    int m_fd = -1;
    const char* m_data = nullptr;
    qint64 m_size = 0;
};

} // namespace rt
