#include "platform/report/reportprinter.h"

#include "platform/error.h"
#include "platform/fs/atomicwrite.h"
#include "platform/report/reportpainter.h"

#include <QBuffer>
#include <QPdfWriter>

namespace rt {

namespace {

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

void ReportPrinter::print(const ReportDocument& doc, PrintJob& job) {
    job.describe(doc.name, QStringLiteral("QV"));
    if (!ReportPainter::paintDocument(doc, job.device()))
        notReady(job.printerName());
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
    print(doc, *job);
    return true;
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
