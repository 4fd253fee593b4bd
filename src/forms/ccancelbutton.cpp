/*
 * Makes the button creatable by class name and gives it a click that looks up the active form when
 * clicked, so it holds no form.
 */
#include "forms/ccancelbutton.h"

#include "forms/formcall.h"
#include "platform/object/classregistry.h"

namespace {
const rt::ClassRegistration registration("forms", "ccancelbutton", "ctoolbarbutton",
                                         [] { return new ccancelbutton; });
} // namespace

ccancelbutton::ccancelbutton(QWidget* parent) : ctoolbarbutton(parent) {
    setToolTip(QStringLiteral("Cancel"));
    setgraphic(QStringLiteral("cancel.bmp"));
    onclick = [] { return callactiveform("cancel"); };
}
