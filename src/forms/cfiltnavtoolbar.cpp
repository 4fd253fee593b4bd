#include "forms/cfiltnavtoolbar.h"

#include "forms/ctoolbarbutton.h"
#include "platform/object/classregistry.h"

namespace {
const rt::ClassRegistration registration("forms", "cfiltnavtoolbar", "ctoolbar",
                                         [] { return new cfiltnavtoolbar; });
} // namespace

cfiltnavtoolbar::cfiltnavtoolbar(QWidget* parent) : cnavtoolbar(parent, true) {
    button(QStringLiteral("cmdTop"))->setToolTip(QStringLiteral("Top"));
}
