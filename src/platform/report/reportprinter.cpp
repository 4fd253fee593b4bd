#include "platform/report/reportprinter.h"

#include "platform/error.h"
#include "platform/fs/atomicwrite.h"
#include "platform/report/reportpainter.h"
#include "platform/ui/services.h"

#include <QBuffer>
#include <QPdfWriter>

namespace rt {

namespace {

// How long the note of where a job went stays, unless a key or a click takes it away first.
constexpr double kNoticeSeconds = 5;

[[noreturn]] void notReady(const QString& name, const std::source_location& where = std::source_location::current()) {
    throw Error(errc::PrinterNotReady, QStringLiteral("Printer is not ready."), name, where);
}

} // namespace

namespace {
QString& chosenPrinter() {
    static QString name;
    return name;
}
} // namespace

void ReportPrinter::setCurrentPrinterName(const QString& name) { chosenPrinter() = name; }

QString ReportPrinter::currentPrinterName() {
    if (!chosenPrinter().isEmpty()) return chosenPrinter();
    return printSystem().defaultPrinterName();
}

bool ReportPrinter::isPrinterReady(const QString& name) {
    return printSystem().isReady(name);
}

QString ReportPrinter::destination(const PrintJob& job) {
    if (job.outputFile().isEmpty())
        return QStringLiteral("The report was sent to the printer %1.").arg(job.printerName());
    return QStringLiteral("The report was printed into the file %1.").arg(job.outputFile());
}

bool ReportPrinter::print(const ReportDocument& doc, PrintJob& job) {
    job.describe(doc.name, QStringLiteral("QV"));
    if (!ReportPainter::paintDocument(doc, job.device())) {
        // A job that is not for a file is for a printer, whether or not the system has one.
        if (job.outputFile().isEmpty()) notReady(job.printerName());
        ui::messageBox(QStringLiteral("The report could not be printed into the file %1.").arg(job.outputFile()), 48);
        return false;
    }
    ui::waitWindow(destination(job), {.noWait = true, .timeoutSeconds = kNoticeSeconds});
    return true;
}

void ReportPrinter::toCurrentPrinter(const ReportDocument& doc) {
    const QString name = currentPrinterName();
    if (!isPrinterReady(name))
        notReady(name);
    print(doc, *printSystem().job(name, true));
}

bool ReportPrinter::toChosenPrinter(const ReportDocument& doc, PrinterDialog& dialog) {
    const std::unique_ptr<PrintJob> job = printSystem().job(currentPrinterName(), true);
    if (!dialog.choose(*job))
        return false;
    if (job->printsToPrinter() && !isPrinterReady(job->printerName()))
        notReady(job->printerName());
    return print(doc, *job);
}

void ReportPrinter::toPdf(const ReportDocument& doc, const QString& path) {
    // Drawn in memory and written whole: a full disk keeps the file that was there.
    QBuffer pages;
    pages.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pages);
        writer.setTitle(doc.name);
        writer.setCreator(QStringLiteral("QV"));
        if (!ReportPainter::paintDocument(doc, writer))
            throw Error(errc::FileAccessDenied, QStringLiteral("Access to file is denied."), path);
    }
    fs::writeFileAtomically(path, pages.data());
}

} // namespace rt
