/*
 * Builds a named report from plain value rows and sends it either to the current printer or to a
 * modal preview.
 */
#include "forms/reportprint.h"

#include "platform/error.h"
#include "platform/report/reportengine.h"
#include "platform/report/reportlayoutparser.h"
#include "platform/report/reportpreview.h"
#include "platform/report/reportprinter.h"
#include "platform/report/rowlist.h"

void printNamedReport(const QString& layout, const QStringList& fields,
                      const QList<QList<rt::Value>>& rows) {
    const QString printer = rt::ReportPrinter::currentPrinterName();
    // Checked before the layout is loaded, so without a ready printer nothing is read or run.
    if (printer.isEmpty() || !rt::ReportPrinter::isPrinterReady(printer))
        throw rt::Error(rt::errc::PrinterNotReady, QStringLiteral("Printer is not ready"));
    rt::ReportEngine engine(rt::ReportLayoutParser::loadNamed(layout));
    rt::RowList list(fields);
    // Values carry no names, so each row must follow the order of fields.
    for (const QList<rt::Value>& row : rows) list.append(row);
    rt::ReportPrinter::toCurrentPrinter(engine.run(list));
}

// Needs no printer, so it skips the readiness check.
void previewNamedReport(const QString& layout, const QStringList& fields,
                        const QList<QList<rt::Value>>& rows, QWidget* parent) {
    rt::ReportEngine engine(rt::ReportLayoutParser::loadNamed(layout));
    rt::RowList list(fields);
    for (const QList<rt::Value>& row : rows) list.append(row);
    rt::ReportPreview preview(engine.run(list), parent);
    // Blocks until the window closes, which keeps the local preview object alive while it is
    // shown.
    preview.exec();
}
