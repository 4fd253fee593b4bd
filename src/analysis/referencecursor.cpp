/*
 * The position is an index into the loaded rows, and reads outside them fall back to one shared
 * empty row.
 */
#include "analysis/referencecursor.h"

#include <utility>

void ReferenceCursor::load(ReferenceRows rows) {
    m_rows = std::move(rows);
    goTop();
}

const ReferenceRow& ReferenceCursor::current() const {
    static const ReferenceRow none;
    return atEnd() ? none : m_rows[m_current];
}

bool ReferenceCursor::locate(const QString& field, const QString& text) {
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].value(field).toString().trimmed() == text) {
            m_current = i;
            return true;
        }
    }
    // One past the last index is the end: with 3 rows, 3.
    m_current = static_cast<int>(m_rows.size());
    return false;
}
