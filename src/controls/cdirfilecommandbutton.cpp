/*
 * Passes a click on the button to displayvalues of the cgetdirfile that is its direct parent; the
 * method is virtual, so the parent's own picker runs.
 */
#include "controls/cdirfilecommandbutton.h"

#include "controls/cgetdirfile.h"
#include "platform/object/classregistry.h"

namespace {
const rt::ClassRegistration registration("controls", "cdirfilecommandbutton", "cCommandButton",
                                         [] { return new cdirfilecommandbutton; });
}

cdirfilecommandbutton::cdirfilecommandbutton(QWidget* parent) : cCommandButton(parent) {
    setText(QStringLiteral("..."));
}

void cdirfilecommandbutton::Click() {
    if (auto* owner = qobject_cast<cgetdirfile*>(parentWidget())) owner->displayvalues();
}
