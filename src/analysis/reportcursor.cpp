/*
 * Turns lists of values into cursors of the session and reads them back, so that a report can
 * print from a table built on the spot; both directions leave the pointer on the first record.
 */
#include "analysis/reportcursor.h"

#include "core/data/cselect.h"
#include "platform/data/cursor.h"
#include "platform/data/datasession.h"

namespace ReportCursor {

rt::Cursor& make(rt::DataSession& session, const QString& alias,
                 const QList<rt::FieldInfo>& fields, const QList<QList<rt::Value>>& rows) {
    CSelect keep(&session);
    keep.Init();
    if (session.cursor(alias)) session.close(alias);
    auto made = rt::Cursor::create(fields);
    for (const QList<rt::Value>& row : rows) {
        made->appendBlank();
        // The shorter of the row and the field list sets the end: 3 values for 5 fields leave the
        // last 2 blank, and surplus values are dropped.
        for (int i = 0; i < row.size() && i < fields.size(); ++i) made->setValue(i, row[i]);
    }
    made->goTop();
    session.open(std::move(made), alias);
    return *session.cursor(alias);
}

QList<QList<rt::Value>> rows(rt::Cursor& cursor) {
    QList<QList<rt::Value>> out;
    const int n = int(cursor.fields().size());
    for (cursor.goTop(); !cursor.eof(); cursor.skip(1)) {
        if (cursor.isDeleted()) continue;
        QList<rt::Value> row;
        for (int i = 0; i < n; ++i) row << cursor.value(i);
        out << row;
    }
    cursor.goTop();
    return out;
}

} // namespace ReportCursor
