/*
 * Makes a page that stays hidden until it is shown, and finds its wizard by climbing the parents
 * to the nearest one, afresh at each call.
 */
#include "controls/cwizardpage.h"

#include "controls/cwizardform.h"
#include "platform/object/classregistry.h"

namespace {
const rt::ClassRegistration registration("controls", "cwizardpage", "ccontainer",
                                         [] { return new cwizardpage; });
} // namespace

cwizardpage::cwizardpage(QWidget* parent) : ccontainerwidget(parent) {
    move(0, 0);
    hide();
}

cWizardForm* cwizardpage::wizard() const {
    for (QObject* o = parent(); o; o = o->parent())
        if (auto* form = qobject_cast<cWizardForm*>(o)) return form;
    return nullptr;
}
