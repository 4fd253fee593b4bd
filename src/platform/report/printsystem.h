#pragma once
// rt::PrintSystem: the printers of the system and the print jobs the program sends them, as Qt
// Print Support gives them. It lives in a module of its own, libqvprint.so in the program's
// folder, which the first use of a printer loads (the printer set-up, a report or a form sent to
// a printer, the current printer's name): the start-up then neither loads nor relocates Qt Print
// Support. The module hands it over through one entry point, qv_print_system.
//
//   rt::PrintSystem& printers = rt::printSystem();        // loads the module, once
//   auto job = printers.job(printers.defaultPrinterName(), true);
//   QPainter painter(&job->device());                      // the job's pages
#include <QString>
#include <QStringList>
#include <memory>

class QPagedPaintDevice;
class QWidget;

namespace rt {

// One print job: where it prints (a print queue, or a file printed into) and the device its
// pages are painted on.
class PrintJob {
public:
    virtual ~PrintJob() = default;
    virtual QPagedPaintDevice& device() = 0;
    // The queue it prints to; for a job printed into a file, the queue it would print to.
    virtual QString printerName() const = 0;
    // True unless it prints into a file.
    virtual bool printsToPrinter() const = 0;
    virtual void printTo(const QString& printer) = 0;
    virtual void printIntoFile(const QString& path) = 0;
    // The file it prints into; empty when it prints to a queue.
    virtual QString outputFile() const = 0;
    // The document's name and its creator, on pages that use the whole sheet.
    virtual void describe(const QString& document, const QString& creator) = 0;
};

class PrintSystem {
public:
    // The system's default print queue; empty when there is none.
    virtual QString defaultPrinterName() const = 0;
    virtual QStringList printerNames() const = 0;
    // The queue exists and is neither stopped nor in error.
    virtual bool isReady(const QString& printer) const = 0;
    // A job for the queue (the default one when empty), at the printer's resolution or the
    // screen's.
    virtual std::unique_ptr<PrintJob> job(const QString& printer, bool highResolution) const = 0;
    // Qt's printer dialog, modal over the parent, to print the job; or, for the printer set-up,
    // titled "Printer Setup", its accepting button "OK", with no print range. False: cancelled.
    virtual bool showDialog(PrintJob& job, QWidget* parent, bool setUp) const = 0;

protected:
    ~PrintSystem() = default;
};

// The module's print system, loaded on first use by any thread. When the module cannot be
// loaded, every call throws rt::Error PrinterNotReady saying so.
PrintSystem& printSystem();

inline constexpr const char* kPrintModuleFile = "libqvprint.so";
inline constexpr const char* kPrintSystemEntry = "qv_print_system";

} // namespace rt
