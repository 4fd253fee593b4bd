/*
 * Keeps the one pointer that decides which printer dialog callers get: the installed one, or Qt's
 * when it is null.
 */
#include "platform/report/printerdialog.h"

#include "platform/report/qtprinterdialog.h"
#include "platform/ui/mainwindow.h"

namespace rt {

namespace {
PrinterDialog*& installed() {
    static PrinterDialog* dialog = nullptr;
    return dialog;
}
} // namespace

PrinterDialog& printerDialog() {
    if (installed()) return *installed();
    // Built on first need, and the main window of that moment stays its parent.
    static QtPrinterDialog qtDialog(ui::MainWindow::instance());
    return qtDialog;
}

PrinterDialog* installPrinterDialog(PrinterDialog* dialog) {
    PrinterDialog* before = installed();
    installed() = dialog;
    return before;
}

} // namespace rt
