/*
 * Registers a factory that creates the toolbar and runs Init before handing it out; the
 * constructor sets the caption.
 */
#include "forms/cadmintoolbar.h"

#include "platform/object/classregistry.h"

namespace {
const rt::ClassRegistration registration("forms", "cadmintoolbar", "ctoolbar", [] {
    auto* bar = new cadmintoolbar;
    bar->Init();
    return bar;
});
} // namespace

cadmintoolbar::cadmintoolbar(QWidget* parent) : ctoolbar(parent) {
    setcaption(QStringLiteral("Admin Tools"));
}
