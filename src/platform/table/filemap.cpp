#include "platform/table/filemap.h"

#include <sys/mman.h>
#include <sys/stat.h>

namespace rt {

FileMap::~FileMap() { detach(); }

void FileMap::attach(int fd) {
    detach();
    m_fd = fd;
    remap();
}

void FileMap::detach() {
    if (m_data) munmap(const_cast<char*>(m_data), static_cast<size_t>(m_size));
    m_data = nullptr;
    m_size = 0;
    m_fd = -1;
}

bool FileMap::covers(qint64 offset, qint64 length) {
    if (offset >= 0 && offset + length <= m_size) return true;
    remap();
    return offset >= 0 && offset + length <= m_size;
}

void FileMap::remap() {
    if (m_fd < 0) return;
    struct stat st {};
    if (fstat(m_fd, &st) != 0) return;
    if (m_data) munmap(const_cast<char*>(m_data), static_cast<size_t>(m_size));
    m_data = nullptr;
    m_size = 0;
    if (st.st_size == 0) return;
    void* p = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_SHARED, m_fd, 0);
    if (p == MAP_FAILED) return;
    m_data = static_cast<const char*>(p);
    m_size = st.st_size;
}

} // namespace rt
