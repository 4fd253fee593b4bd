#pragma once
// rt::FakePrinterDialog: the printer dialog's test double. It answers as scripted and counts how
// often it was shown, as the print dialog and as the printer set-up.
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

    bool choose(PrintJob& job) override;
    bool setUp(PrintJob& job) override;
    // How often it was shown to print (choose) and to set the printer up (setUp).
    int shownCount() const { return m_shown; }
    int setUpCount() const { return m_setUps; }

private:
    enum class Answer { Cancel, Printer, File } m_answer = Answer::Cancel;
    QString m_target;
    int m_shown = 0;
    int m_setUps = 0;
    bool answer(PrintJob& job) const;
};

} // namespace rt
