#pragma once
// rt::FakePrinterDialog: the printer dialog's test double. It answers as scripted and counts how
// often it was shown.
//
//   rt::FakePrinterDialog dialog;
//   dialog.chooseFile("/tmp/out.pdf");   // the user picks "print to file"
//   dialog.choosePrinter("qvtest");      // or a printer by name
//   dialog.cancel();                     // or cancels
#include "platform/report/printerdialog.h"

#include <QString>

namespace rt {

class FakePrinterDialog : public PrinterDialog {
public:
    void choosePrinter(const QString& name);
    void chooseFile(const QString& path);
    void cancel();

    bool choose(QPrinter& printer) override;
    int shownCount() const { return m_shown; }

private:
    enum class Answer { Cancel, Printer, File } m_answer = Answer::Cancel;
    QString m_target;
    int m_shown = 0;
};

} // namespace rt
