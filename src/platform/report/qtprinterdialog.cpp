/*
 * Passes both dialogs on to the print module; the last argument selects the set-up form.
 */
#include "platform/report/qtprinterdialog.h"

namespace rt {

bool QtPrinterDialog::choose(PrintJob& job) { return printSystem().showDialog(job, m_parent, false); }

bool QtPrinterDialog::setUp(PrintJob& job) { return printSystem().showDialog(job, m_parent, true); }

} // namespace rt
