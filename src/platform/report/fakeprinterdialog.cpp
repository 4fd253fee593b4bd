#include "platform/report/fakeprinterdialog.h"

namespace rt {

void FakePrinterDialog::choosePrinter(const QString& name) {
    m_answer = Answer::Printer;
    m_target = name;
}

void FakePrinterDialog::chooseFile(const QString& path) {
    m_answer = Answer::File;
    m_target = path;
}

void FakePrinterDialog::cancel() {
    m_answer = Answer::Cancel;
    m_target.clear();
}

bool FakePrinterDialog::choose(QPrinter& printer) {
    ++m_shown;
    return answer(printer);
}

bool FakePrinterDialog::setUp(QPrinter& printer) {
    ++m_setUps;
    return answer(printer);
}

bool FakePrinterDialog::answer(QPrinter& printer) const {
    switch (m_answer) {
    case Answer::Cancel: return false;
    case Answer::Printer:
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(m_target);
        return true;
    case Answer::File:
        printer.setOutputFileName(m_target);
        return true;
    }
    return false;
}

} // namespace rt
