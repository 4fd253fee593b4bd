/*
 * Registers cCommandButton under its class name and passes each clicked signal of the button to
 * the event adapter.
 */
#include "core/ccommandbutton.h"

#include "platform/object/classregistry.h"

namespace {
const rt::ClassRegistration registration("ccontrls", "cCommandButton", "commandbutton",
                                         [] { return new cCommandButton; });
}

cCommandButton::cCommandButton(QWidget* parent) : QPushButton(parent), m_events(this, this) {
    connect(this, &QPushButton::clicked, this, [this] { m_events.click(); });
}
