#pragma once
// ReportCursor: the one-use cursors the wizards' print buttons fill for a report layout, and
// the print itself.
//
// make() opens the cursor under its alias in the session, empty or with the rows given, in
// place of one of that name that is open (a print always starts from what the page shows now);
// the selected work area stays as it was. print() sends a layout over the cursor's rows to the
// current printer, no dialog, nothing shown; a printer that is missing or not ready is told to
// the user with the program's printer message (PRINTERNOTREADY_LOC) and gives false.
//
//   ReportCursor::make(session, "cSumRep", fields);
//   ... append the rows ...
//   ReportCursor::print("Reports\\CrashSum1", *session.cursor("cSumRep"), vars);
#include "platform/data/datatypes.h"
#include "platform/report/reportvariables.h"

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
bool print(const QString& layout, rt::Cursor& cursor, const rt::ReportVariables& variables);

} // namespace ReportCursor
