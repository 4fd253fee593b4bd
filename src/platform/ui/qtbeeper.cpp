/*
 * Forwards to QApplication's static beep, so no state is kept here.
 */
#include "platform/ui/qtbeeper.h"

#include <QApplication>

namespace rt::ui {

void QtBeeper::beep() {
    QApplication::beep();
}

} // namespace rt::ui
