/*
 * Provides a button that calls save on the form active at the time of the click and takes its
 * enabled state from that form's lAllowSave.
 */
#include "forms/csavebutton.h"

#include "forms/formcall.h"
#include "platform/object/classregistry.h"

namespace {
const rt::ClassRegistration registration("forms", "csavebutton", "ctoolbarbutton",
                                         [] { return new csavebutton; });
} // namespace

csavebutton::csavebutton(QWidget* parent) : ctoolbarbutton(parent) {
    setToolTip(QStringLiteral("Save"));
    setgraphic(QStringLiteral("save.bmp"));
    onclick = [] { return callactiveform("save"); };
}

void csavebutton::Refresh() {
    setenabledbyform("lAllowSave");
}
