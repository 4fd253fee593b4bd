// The print module (libqvprint.so): rt::PrintSystem and its jobs over Qt Print Support.
#include "platform/report/printsystem.h"

#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

namespace {

// A print job that is one QPrinter: the output format it holds is the only record of whether the
// job goes to a queue or into a file.
class QtPrintJob final : public rt::PrintJob {
public:
    QtPrintJob(const QString& printer, bool highResolution)
        : m_printer(highResolution ? QPrinter::HighResolution : QPrinter::ScreenResolution) {
        // An empty name is not passed on, which leaves QPrinter on the system's default printer.
        if (!printer.isEmpty()) m_printer.setPrinterName(printer);
    }
    QPagedPaintDevice& device() override { return m_printer; }
    QString printerName() const override { return m_printer.printerName(); }
    bool printsToPrinter() const override { return m_printer.outputFormat() == QPrinter::NativeFormat; }
    // The native format is set first, so that a job sent into a file earlier goes to a queue
    // again.
    void printTo(const QString& printer) override {
        m_printer.setOutputFormat(QPrinter::NativeFormat);
        m_printer.setPrinterName(printer);
    }
    // A name ending in .pdf makes QPrinter switch to its PDF format, which is what printsToPrinter
    // looks at; an empty name switches it back to the native format.
    void printIntoFile(const QString& path) override { m_printer.setOutputFileName(path); }
    QString outputFile() const override { return printsToPrinter() ? QString() : m_printer.outputFileName(); }
    void describe(const QString& document, const QString& creator) override {
        // With the full page the painter's origin is the corner of the sheet, not of the printable
        // area. ReportEngine has already added the layout's margins to each position.
        m_printer.setFullPage(true);
        m_printer.setDocName(document);
        m_printer.setCreator(creator);
    }
    QPrinter& printer() { return m_printer; }

private:
    QPrinter m_printer;
};

class QtPrintSystem final : public rt::PrintSystem {
public:
    QString defaultPrinterName() const override {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        return info.isNull() ? QString() : info.printerName();
    }
    QStringList printerNames() const override { return QPrinterInfo::availablePrinterNames(); }
    bool isReady(const QString& printer) const override {
        if (printer.isEmpty()) return false;
        const QPrinterInfo info = QPrinterInfo::printerInfo(printer);
        if (info.isNull()) return false;
        const QPrinter::PrinterState state = info.state();
        // A queue busy with another job is Active and still counts as ready.
        return state == QPrinter::Idle || state == QPrinter::Active;
    }
    std::unique_ptr<rt::PrintJob> job(const QString& printer, bool highResolution) const override {
        return std::make_unique<QtPrintJob>(printer, highResolution);
    }
    // The cast is unchecked, so the job must come from this system's own job(). The dialog works
    // on the job's QPrinter itself, and an accepted choice needs no copying back.
    bool showDialog(rt::PrintJob& job, QWidget* parent, bool setUp) const override {
        QPrintDialog dialog(&static_cast<QtPrintJob&>(job).printer(), parent);
        if (setUp) {
            dialog.setWindowTitle(QStringLiteral("Printer Setup"));
            // This replaces the whole set of options, so the print range goes away along with the
            // others not named here.
            dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
            if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
                if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) ok->setText(QStringLiteral("OK"));
        }
        return dialog.exec() == QDialog::Accepted;
    }
};

} // namespace

// C linkage keeps the name unmangled, so that it can be looked up by the text in
// kPrintSystemEntry; the two must stay equal. The object belongs to the module and is the same on
// each call.
extern "C" Q_DECL_EXPORT rt::PrintSystem* qv_print_system() {
    static QtPrintSystem system;
    return &system;
}
