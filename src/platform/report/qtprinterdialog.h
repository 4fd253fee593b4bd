#pragma once
// rt::QtPrinterDialog: Qt's own printer dialog, modal over the given parent window.
#include "platform/report/printerdialog.h"

class QWidget;

namespace rt {

class QtPrinterDialog : public PrinterDialog {
public:
    explicit QtPrinterDialog(QWidget* parent = nullptr) : m_parent(parent) {}
    bool choose(QPrinter& printer) override;

private:
    QWidget* m_parent;
};

} // namespace rt
