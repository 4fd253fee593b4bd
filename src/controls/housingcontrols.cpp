/*
 * Registers the four housing controls during static initialisation, each under its class name and
 * its base's name, with a factory that makes one without a parent.
 */
#include "controls/housingcontrols.h"

#include "platform/object/classregistry.h"

namespace {
const rt::ClassRegistration regText("controls", "atextbox", "ctextbox", [] { return new atextbox; });
const rt::ClassRegistration regCombo("controls", "acombobox", "ccombobox",
                                     [] { return new acombobox; });
const rt::ClassRegistration regButton("controls", "acommandbutton", "cCommandButton",
                                      [] { return new acommandbutton; });
const rt::ClassRegistration regLabel("controls", "aLabel", "cLabel", [] { return new aLabel; });
} // namespace
