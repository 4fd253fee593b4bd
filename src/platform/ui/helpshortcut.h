#pragma once
// F1 for a window: rt::installHelpShortcut gives a window an F1 key that opens the help of the
// control with the focus.
//
// A control's help is its context id, the dynamic property "HelpContextID" (set it with
// rt::setHelpContextId). F1 takes the id of the focused control, else of the nearest parent
// that has one, up to the window; with no id anywhere it opens the contents.
//
//   rt::setHelpContextId(cmdPrint, 1578394450);
//   rt::installHelpShortcut(form, help);   // help must outlive the form
#include "platform/ui/helpservice.h"

class QShortcut;
class QWidget;

namespace rt {

void setHelpContextId(QWidget* widget, qint64 contextId);
qint64 helpContextId(const QWidget* widget);
QShortcut* installHelpShortcut(QWidget* window, HelpService& service);
// What F1 does in `window`: the help of the focused control (or of `window` when the focus is
// elsewhere).
void showHelpForFocus(QWidget* window, HelpService& service);

} // namespace rt
