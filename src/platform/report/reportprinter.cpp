#include "platform/report/reportprinter.h"

#include "platform/error.h"
#include "platform/report/reportpainter.h"

#include <QPdfWriter>
#include <QPrinterInfo>

namespace rt {

namespace {

[[noreturn]] void notReady(const QString& name) {
    throw Error(errc::PrinterNotReady, QStringLiteral("Printer is not ready."), name);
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
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    return info.isNull() ? QString() : info.printerName();
}

bool ReportPrinter::isPrinterReady(const QString& name) {
    if (name.isEmpty())
        return false;
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    if (info.isNull())
        return false;
    const QPrinter::PrinterState state = info.state();
    return state == QPrinter::Idle || state == QPrinter::Active;
}

void ReportPrinter::print(const ReportDocument& doc, QPrinter& printer) {
    printer.setFullPage(true);
    printer.setDocName(doc.name);
    printer.setCreator(QStringLiteral("QV"));
    if (!ReportPainter::paintDocument(doc, printer))
        notReady(printer.printerName());
}

void ReportPrinter::toCurrentPrinter(const ReportDocument& doc) {
    const QString name = currentPrinterName();
    if (!isPrinterReady(name))
        notReady(name);
    QPrinter printer(QPrinterInfo::printerInfo(name), QPrinter::HighResolution);
    print(doc, printer);
}

bool ReportPrinter::toChosenPrinter(const ReportDocument& doc, PrinterDialog& dialog) {
    QPrinter printer(QPrinter::HighResolution);
    const QString current = currentPrinterName();
    if (!current.isEmpty())
        printer.setPrinterName(current);
    if (!dialog.choose(printer))
        return false;
    if (printer.outputFormat() == QPrinter::NativeFormat && !isPrinterReady(printer.printerName()))
        notReady(printer.printerName());
    print(doc, printer);
    return true;
}

void ReportPrinter::toPdf(const ReportDocument& doc, const QString& path) {
    QPdfWriter writer(path);
    writer.setTitle(doc.name);
    writer.setCreator(QStringLiteral("QV"));
    if (!ReportPainter::paintDocument(doc, writer))
        throw Error(errc::FileAccessDenied, QStringLiteral("Access to file is denied."), path);
}

} // namespace rt
