/*
 * Connects a check box to the control events and to a bound field. Refresh reads the field into
 * the box, storeValue writes the box back, and m_logical carries the kind of value between them.
 */
#include "core/basecontrols/ccheckbox.h"

#include "core/basecontrols/disabledcolour.h"
#include "platform/object/classregistry.h"
#include "platform/ui/controlsource.h"

namespace {
const rt::ClassRegistration registration("ccontrls", "cCheckBox", "checkbox", [] { return new cCheckBox; });
}

cCheckBox::cCheckBox(QWidget* parent) : QCheckBox(parent), m_events(this, this) {
    // Qt emits toggled for changes made by code too, but clicked not for setChecked; the scopes
    // opened below tell the adapter which kind of change it is.
    connect(this, &QCheckBox::toggled, this, [this] { m_events.valueChanged(); });
    connect(this, &QCheckBox::clicked, this, [this] { m_events.click(); });
}

bool cCheckBox::Init() {
    applyDisabledColour(this);
    Refresh();
    return true;
}

rt::Value cCheckBox::value() const {
    if (m_logical) return rt::Value(isChecked());
    return rt::Value(isChecked() ? 1 : 0);
}

void cCheckBox::setValue(const rt::Value& value) {
    auto scope = m_events.programmatic();
    // Set before the tick changes, because toggled fires inside setChecked and a handler reading
    // value() must already get the right type.
    m_logical = value.type() == rt::Type::Logical;
    setChecked(value.toBool());
}

void cCheckBox::Refresh() {
    if (!rt::ui::boundField(this, ControlSource)) return;
    const rt::Value v = rt::ui::controlSourcesFor(this)->read(ControlSource);
    // Showing the field's value is no edit, hence the silent scope.
    auto scope = m_events.silent();
    m_logical = v.type() == rt::Type::Logical;
    setChecked(v.toBool());
}

void cCheckBox::storeValue() {
    if (rt::ui::boundField(this, ControlSource))
        rt::ui::controlSourcesFor(this)->write(ControlSource, value());
}
