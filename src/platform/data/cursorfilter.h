#pragma once
// rt::CursorFilter: a condition text made into a cursor's filter. The text is parsed (date
// constants in the session's date order), checked against the cursor's fields (its alias may be
// written before a field's name) and evaluated on each row with the session's exact setting; it
// is never handed to a database. A text that does not parse or names what the cursor lacks is
// refused with the parser's or the checker's rt::Error, and the cursor keeps the filter it had.
//
//   rt::CursorFilter::apply(cursor, "UPPER(ALLT(CNAME))=UPPER([smith])", session.settings());
//   cursor.filterText() == "UPPER(ALLT(CNAME))=UPPER([smith])"
//   cursor.goTop();                 // the first row whose name begins with SMITH, any case
#include "platform/data/cursor.h"
#include "platform/expr/node.h"
#include "platform/value/datesettings.h"

#include <memory>

namespace rt {

class CursorFilter {
public:
    CursorFilter(const Cursor& cursor, const QString& condition, const SessionSettings& settings);

    bool matches(const RowView& row) const;
    // The filter for Cursor::setFilter; it shares the checked tree with this object.
    RowPredicate predicate() const;
    const QString& text() const { return m_text; }

    // Sets the condition as the cursor's filter, with its text.
    static void apply(Cursor& cursor, const QString& condition, const SessionSettings& settings);

private:
    QString m_text;
    std::shared_ptr<const expr::Node> m_tree;
    bool m_exact = false;
    DateSettings m_dates;
};

} // namespace rt
