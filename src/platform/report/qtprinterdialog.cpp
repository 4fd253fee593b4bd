#include "platform/report/qtprinterdialog.h"

#include <QPrintDialog>

namespace rt {

bool QtPrinterDialog::choose(QPrinter& printer) {
    QPrintDialog dialog(&printer, m_parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace rt
