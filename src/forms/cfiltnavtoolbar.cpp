#include "forms/cfiltnavtoolbar.h"

#include "forms/ctoolbarbutton.h"
#include "platform/object/classregistry.h"

namespace {
const rt::ClassRegistration registration("forms", "cfiltnavtoolbar", "ctoolbar",
                                         [] {
    auto* bar = new cfiltnavtoolbar;
    bar->Init();
    return bar;
});
} // namespace

cfiltnavtoolbar::cfiltnavtoolbar(QWidget* parent) : cnavtoolbar(parent, true) {
    button(QStringLiteral("cmdTop"))->setToolTip(QStringLiteral("Top"));
}
