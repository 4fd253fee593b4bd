/*
 * Makes a toolbar button whose click runs onclick and returns its result when one is set, and
 * otherwise opens the form named in cform, if any.
 */
#include "forms/cadmintoolbarbutton.h"

#include "core/app/doform.h"
#include "platform/object/classregistry.h"

namespace {
const rt::ClassRegistration registration("forms", "cadmintoolbarbutton", "ctoolbarbutton",
                                         [] { return new cadmintoolbarbutton; });
} // namespace

cadmintoolbarbutton::cadmintoolbarbutton(QWidget* parent) : ctoolbarbutton(parent) {}

int cadmintoolbarbutton::clickcode() {
    if (onclick) return onclick();
    if (!cform.trimmed().isEmpty()) DoForm(cform.trimmed());
    return 0;
}
