/*
 * Turns a QDoubleSpinBox into a whole-number spinner and reports its value changes through the
 * event adapter.
 */
#include "core/basecontrols/cspinner.h"

#include "core/basecontrols/disabledcolour.h"
#include "platform/object/classregistry.h"

#include <QLineEdit>
#include <limits>

namespace {
const rt::ClassRegistration registration("ccontrls", "cspinner", "spinner", [] { return new cspinner; });
}

cspinner::cspinner(QWidget* parent) : QDoubleSpinBox(parent), m_events(this, this) {
    setDecimals(0);
    // Without this the default range of QDoubleSpinBox, 0 to 99.99, would clamp values.
    setRange(-2147483647.0, 2147483647.0);
    m_events.setSelectOnEntry(true);
    m_events.setNumeric(true);
    m_events.watch(lineEdit());
    connect(this, &QDoubleSpinBox::valueChanged, this, [this] { m_events.valueChanged(); });
}

bool cspinner::Init() {
    applyDisabledColour(this);
    return true;
}

void cspinner::setValueFromCode(double value) {
    // setValue() emits valueChanged before it returns, so the scope covers the report.
    auto scope = m_events.programmatic();
    setValue(value);
}
