#pragma once
// rt::QtPrinterDialog: Qt's own printer dialog, modal over the given parent window; for the
// printer set-up it is titled "Printer Setup", its accepting button reads "OK" instead of "Print",
// and it offers no print range (nothing is printed from it).
#include "platform/report/printerdialog.h"

class QWidget;

namespace rt {

class QtPrinterDialog : public PrinterDialog {
public:
    explicit QtPrinterDialog(QWidget* parent = nullptr) : m_parent(parent) {}
    bool choose(PrintJob& job) override;
    bool setUp(PrintJob& job) override;

private:
    QWidget* m_parent;
};

} // namespace rt
