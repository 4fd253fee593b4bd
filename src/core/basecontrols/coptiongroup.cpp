/*
 * Keeps a column of radio buttons and one number, m_value, in step. A button's id in the group is
 * its position from 1, so the id a click delivers is already the new value. Changes from code and
 * from the bound field go through choose(), which sets the number and the buttons together; the
 * field itself is written in storeValue().
 */
#include "core/basecontrols/coptiongroup.h"

#include "platform/object/classregistry.h"
#include "platform/ui/controlsource.h"

#include <QRadioButton>
#include <QVBoxLayout>

namespace {
const rt::ClassRegistration registration("ccontrls", "coptiongroup", "optiongroup",
                                         [] { return new coptiongroup; });
}

coptiongroup::coptiongroup(QWidget* parent) : QFrame(parent), m_events(this, this) {
    new QVBoxLayout(this);
    m_group.setExclusive(true);
    connect(&m_group, &QButtonGroup::idClicked, this, [this](int id) {
        // A click on the option already chosen still raises the click event, but no value change.
        if (id != m_value) {
            m_value = id;
            m_events.valueChanged();
        }
        m_events.click();
    });
}

bool coptiongroup::Init() {
    Refresh();
    return true;
}

void coptiongroup::setButtonCount(int count) {
    while (ButtonCount() > count) delete m_group.button(ButtonCount());
    // Buttons go from the highest number down, so the ids stay 1 to count without a gap and the
    // next free id is ButtonCount() + 1.
    while (ButtonCount() < count) {
        const int number = ButtonCount() + 1;
        auto* b = new QRadioButton(QStringLiteral("Option%1").arg(number), this);
        b->setObjectName(QStringLiteral("Option%1").arg(number));
        layout()->addWidget(b);
        m_group.addButton(b, number);
        m_events.watch(b);
    }
    // With option 3 chosen, a cut to 2 buttons leaves the value 0.
    if (m_value > count) choose(0);
}

QRadioButton* coptiongroup::button(int number) const {
    return static_cast<QRadioButton*>(m_group.button(number));
}

void coptiongroup::choose(int number) {
    m_value = number;
    // Value 0 clears every button, which an exclusive group would not allow.
    m_group.setExclusive(false);
    // setChecked() does not emit idClicked, so the click handler stays out of this.
    for (QAbstractButton* b : m_group.buttons()) b->setChecked(m_group.id(b) == number);
    m_group.setExclusive(true);
}

void coptiongroup::setValue(const rt::Value& value) {
    const int number = int(value.toInt());
    if (number == m_value) return;
    auto scope = m_events.programmatic();
    choose(number);
    m_events.valueChanged();
}

void coptiongroup::Refresh() {
    if (!rt::ui::boundField(this, ControlSource)) return;
    choose(int(rt::ui::controlSourcesFor(this)->read(ControlSource).toInt()));
}

void coptiongroup::storeValue() {
    if (rt::ui::boundField(this, ControlSource))
        rt::ui::controlSourcesFor(this)->write(ControlSource, value());
}
