#pragma once
// rt::ReportPrinter: sends a laid-out report to its outputs.
//
//   rt::ReportPrinter::toCurrentPrinter(doc);          // the current printer, no dialog, no preview
//   rt::ReportPrinter::toChosenPrinter(doc, dialog);   // after the printer dialog; false: nothing printed
//   rt::ReportPrinter::toPdf(doc, "/tmp/BeltSum.pdf");
//
// The current printer is the one the user chose in the printer set-up, else the system's
// default print queue. A printer that is missing (none
// installed, or the chosen name is not a queue), stopped or refusing the job throws rt::Error
// PrinterNotReady before a page is drawn where that can be known; the caller shows the
// program's printer message for it. Printing never waits on the printer: the queue takes the
// job and prints it on its own. Each job that went says where in a note of the wait window
// ("The report was sent to the printer Office." or "... printed into the file /tmp/a.pdf."),
// which goes by itself after a few seconds; a file chosen in the printer dialog that cannot be
// written is named in a message, and nothing is printed.
#include "platform/report/printerdialog.h"
#include "platform/report/reportdocument.h"

namespace rt {

class ReportPrinter {
public:
    static void toCurrentPrinter(const ReportDocument& doc);
    static bool toChosenPrinter(const ReportDocument& doc, PrinterDialog& dialog);
    // Written whole (rt::fs::writeFileAtomically): a file that cannot be written is left as it
    // was, with its rt::Error. Says nothing: the caller names the file it saved.
    static void toPdf(const ReportDocument& doc, const QString& path);

    // The name of the current printer; empty when there is none.
    static QString currentPrinterName();
    // Makes a printer the current one for the rest of the run; an empty name goes back to the
    // system's default.
    static void setCurrentPrinterName(const QString& name);
    // The printer check: the queue exists and is neither stopped nor in error.
    static bool isPrinterReady(const QString& name);

    // Where a job prints, as the note after it says.
    static QString destination(const PrintJob& job);

private:
    // False: the job's file could not be written (said so).
    static bool print(const ReportDocument& doc, PrintJob& job);
};

} // namespace rt
