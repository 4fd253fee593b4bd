/*
 * Prints the rows of a cursor through a report layout. onerecordcursor supplies a cursor to fill,
 * buildreport copies its undeleted rows into a list and runs the layout over them, and printcursor
 * checks the printer before it builds and sends the pages.
 */
#include "core/data/cursorreport.h"

#include "core/data/cselect.h"
#include "platform/data/cursor.h"
#include "platform/data/datasession.h"
#include "platform/error.h"
#include "platform/report/reportengine.h"
#include "platform/report/reportlayoutparser.h"
#include "platform/report/reportprinter.h"
#include "platform/report/rowlist.h"
#include "platform/ui/services.h"
#include "core/strings/stringtables.h"

rt::Cursor& onerecordcursor(rt::DataSession& session, const QString& name, const QList<rt::FieldInfo>& fields) {
    if (!session.cursor(name)) {
        // The session is made current before the guard is built, because CSelect binds to the
        // current session. Destruction runs in reverse: the old work area is selected again first,
        // then the activation ends.
        rt::DataSession::Activation active(session);
        CSelect keep;
        keep.Init();
        auto c = rt::Cursor::create(fields);
        c->appendBlank();
        session.open(std::move(c), name);
    }
    rt::Cursor& c = *session.cursor(name);
    c.goTop();
    return c;
}

rt::ReportDocument buildreport(const QString& layout, rt::Cursor& rows, const rt::ReportVariables& variables,
                               const ReportDrawings& drawings) {
    QStringList names;
    for (const rt::FieldInfo& f : rows.fields()) names << f.name;
    rt::RowList list(names);
    for (int n = 1; n <= rows.recCount(); ++n) {
        rows.go(n);
        if (rows.isDeleted()) continue;
        QList<rt::Value> row;
        for (int i = 0; i < names.size(); ++i) row << rows.value(i);
        list.append(row);
    }
    // The loop moved the record pointer, so the cursor is left on its first record and not where
    // the caller had it.
    rows.goTop();
    rt::ReportEngine engine(rt::ReportLayoutParser::loadNamed(layout));
    engine.setVariables(variables);
    for (auto it = drawings.begin(); it != drawings.end(); ++it) engine.setDrawing(it.key(), it.value());
    return engine.run(list);
}

bool printcursor(const QString& layout, rt::Cursor& rows, const rt::ReportVariables& variables,
                 const ReportDrawings& drawings) {
    try {
        const QString printer = rt::ReportPrinter::currentPrinterName();
        // Thrown inside the try so that this check and a printer error raised while printing end
        // in the same message; errors with other numbers go on to the caller.
        if (printer.isEmpty() || !rt::ReportPrinter::isPrinterReady(printer))
            throw rt::Error(rt::errc::PrinterNotReady, QStringLiteral("Printer is not ready"));
        rt::ReportPrinter::toCurrentPrinter(buildreport(layout, rows, variables, drawings));
        return true;
    } catch (const rt::Error& e) {
        if (e.number() != rt::errc::PrinterNotReady) throw;
        rt::ui::messageBox(GetString(QStringLiteral("PRINTERNOTREADY_LOC")), 48);
        return false;
    }
}
