/*
 * Looks a short text up by its bytes among the column's last few and overwrites the oldest entry
 * on a miss.
 */
#include "platform/data/textshare.h"

#include "platform/value/utf8.h"

#include <cstring>

namespace rt {

QString TextShare::text(const char* p, int length) {
    if (m_given || length > kLongest) return utf8Text(p, length);
    for (const Entry& e : m_entries)
        if (e.length == length && std::memcmp(e.bytes.data(), p, size_t(length)) == 0) {
            ++m_found;
            ++m_looked;
            return e.text;
        }
    // At 64 lookups 16 hits keep the sharing on, as 64 < 64 is false; 15 end it.
    if (++m_looked >= kTrial && m_found * 4 < m_looked) m_given = true;
    Entry& e = m_entries[size_t(m_next)];
    m_next = (m_next + 1) % kKept;
    if (length > 0) std::memcpy(e.bytes.data(), p, size_t(length));
    e.length = length;
    e.text = utf8Text(p, length);
    return e.text;
}

} // namespace rt
