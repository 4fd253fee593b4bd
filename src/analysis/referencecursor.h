#pragma once
// ReferenceCursor: the rows a calculator last read from one reference view, and its current row.
//
// After load() (a re-run of the view) the cursor stands on its first row, or at its end when
// the view returned nothing. At the end every field reads as an empty value (0, empty text), as
// the fields of a cursor past its last row do. locate() makes the first row whose field, trimmed,
// equals a text exactly the current row; without such a row the cursor goes to its end.
//
//   c.load(rows);               // rows: Alabama, Alaska
//   c.value("State") == "Alabama"
//   c.locate("State", "Alaska") // true, now on Alaska
//   c.locate("State", "Texas")  // false, at the end; c.value("State") is empty
#include "analysis/referencerow.h"

class ReferenceCursor {
public:
    void load(ReferenceRows rows);
    bool atEnd() const { return m_current < 0 || m_current >= m_rows.size(); }
    int count() const { return static_cast<int>(m_rows.size()); }
    const ReferenceRows& rows() const { return m_rows; }
    // The current row; an empty row at the end.
    const ReferenceRow& current() const;
    rt::Value value(const QString& field) const { return current().value(field); }
    // The current row's field as trimmed text.
    QString text(const QString& field) const { return value(field).toString().trimmed(); }
    bool locate(const QString& field, const QString& text);
    void goTop() { m_current = m_rows.isEmpty() ? -1 : 0; }

private:
    ReferenceRows m_rows;
    int m_current = -1;
};
