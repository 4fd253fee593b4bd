#pragma once
// rt::PrinterDialog: the printer dialog a report shows before it prints to a chosen printer,
// and the printer set-up dialog of File > Printer Setup, which prints nothing.
//
// choose() sets up the print job it is given (its printer, or a file to print into) and answers
// true, or answers false when the user cancels. setUp() lets the user choose the printer in a
// dialog that says it sets the printer up ("Printer Setup", its button "OK"), not that it
// prints. rt::QtPrinterDialog shows Qt's printer dialog; rt::FakePrinterDialog answers as a test
// scripts it.
#include "platform/report/printsystem.h"

namespace rt {

class PrinterDialog {
public:
    virtual ~PrinterDialog() = default;
    virtual bool choose(PrintJob& job) = 0;
    virtual bool setUp(PrintJob& job) = 0;
};

// The printer dialog of the program: Qt's over the main window, unless another is installed
// (tests install a FakePrinterDialog; install nullptr to go back). Returns what was installed.
PrinterDialog& printerDialog();
PrinterDialog* installPrinterDialog(PrinterDialog* dialog);

} // namespace rt
