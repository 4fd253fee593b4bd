#pragma once
// A report printed from a cursor, as the print buttons of the wizards' pages and of the housing
// notes do it: a one-record cursor in the form's session filled from the page, and a report layout
// laid out over it and sent to the current printer, with nothing shown (no preview, no printer
// dialog).
//
// printcursor() lays out the layout over the cursor's rows (deleted rows left out), with the
// report variables and drawings given (the lives-saved graph); a missing or unready printer
// shows the program's printer message instead of printing. buildreport() does the same up to the
// laid-out pages, for those who hand the pages on themselves.
//
//   rt::Cursor& rep = onerecordcursor(session, "cInitRep", fields);   // made once, then reused
//   rep.setValue("cstate", rt::Value("Ohio")); ...
//   printcursor("Reports\\BeltInit", rep, vars);
#include "platform/report/reportdocument.h"
#include "platform/report/reportdrawing.h"
#include "platform/report/reportvariables.h"

#include <QHash>
#include <memory>

namespace rt {
class Cursor;
class DataSession;
struct FieldInfo;
} // namespace rt

using ReportDrawings = QHash<QString, std::shared_ptr<const rt::ReportDrawing>>;

// The cursor of that name in the session, made with the fields and one blank record when it is
// not open; an open one is reused as it is. It stands on its first record.
rt::Cursor& onerecordcursor(rt::DataSession& session, const QString& name, const QList<rt::FieldInfo>& fields);

rt::ReportDocument buildreport(const QString& layout, rt::Cursor& rows, const rt::ReportVariables& variables = {},
                               const ReportDrawings& drawings = {});
// False when nothing was printed (the printer message was shown).
bool printcursor(const QString& layout, rt::Cursor& rows, const rt::ReportVariables& variables = {},
                 const ReportDrawings& drawings = {});
