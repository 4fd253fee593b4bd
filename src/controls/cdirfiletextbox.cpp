/*
 * Lets the cgetdir that is the box's direct parent decide whether the typed path may stand; under
 * any other parent Valid accepts the text.
 */
#include "controls/cdirfiletextbox.h"

#include "controls/cgetdir.h"
#include "platform/object/classregistry.h"

namespace {
const rt::ClassRegistration registration("controls", "cdirfiletextbox", "ctextbox",
                                         [] { return new cdirfiletextbox; });
}

cdirfiletextbox::cdirfiletextbox(QWidget* parent) : ctextbox(parent) {}

bool cdirfiletextbox::Valid() {
    auto* owner = qobject_cast<cgetdir*>(parentWidget());
    return owner ? owner->acceptTyped() : true;
}
