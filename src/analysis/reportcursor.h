#pragma once
// ReportCursor: the cursors of several records the crash-cost wizard's print buttons fill for a
// report layout (one record per table row), which printcursor (core/data/cursorreport.h) then prints.
//
// make() opens the cursor under its alias in the session, empty or with the rows given, in
// place of one of that name that is open (a print always starts from what the page shows now);
// the selected work area stays as it was. rows() reads a cursor's records back.
//
//   ReportCursor::make(session, "cSumRep", fields, rows);
//   printcursor("Reports\\CrashSum1", *session.cursor("cSumRep"), vars);
#include "platform/data/datatypes.h"
#include "platform/value/value.h"

#include <QList>

namespace rt {
class Cursor;
class DataSession;
} // namespace rt

namespace ReportCursor {

rt::Cursor& make(rt::DataSession& session, const QString& alias,
                 const QList<rt::FieldInfo>& fields, const QList<QList<rt::Value>>& rows = {});
// The rows of the cursor that are not deleted, in cursor order.
QList<QList<rt::Value>> rows(rt::Cursor& cursor);

} // namespace ReportCursor
