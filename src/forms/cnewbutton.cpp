/*
 * Provides a button that calls new_ on the form active at the time of the click and takes its
 * enabled state from that form's lAllowNew.
 */
#include "forms/cnewbutton.h"

#include "forms/formcall.h"
#include "platform/object/classregistry.h"

namespace {
const rt::ClassRegistration registration("forms", "cnewbutton", "ctoolbarbutton",
                                         [] { return new cnewbutton; });
} // namespace

cnewbutton::cnewbutton(QWidget* parent) : ctoolbarbutton(parent) {
    setToolTip(QStringLiteral("New"));
    setgraphic(QStringLiteral("new.bmp"));
    onclick = [] { return callactiveform("new_"); };
}

void cnewbutton::Refresh() {
    setenabledbyform("lAllowNew");
}
