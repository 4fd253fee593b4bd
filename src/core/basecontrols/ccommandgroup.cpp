/*
 * Keeps a column of push buttons in a button group whose ids are the button numbers, so a click
 * arrives as the group's new value. A value set from code and one chosen by the user both end in
 * valueChanged(), the first under a programmatic scope.
 */
#include "core/basecontrols/ccommandgroup.h"

#include "platform/object/classregistry.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace {
const rt::ClassRegistration registration("ccontrls", "ccommandgroup", "commandgroup",
                                         [] { return new ccommandgroup; });
}

ccommandgroup::ccommandgroup(QWidget* parent) : QFrame(parent), m_events(this, this) {
    new QVBoxLayout(this);
    connect(&m_group, &QButtonGroup::idClicked, this, [this](int id) { chosen(id); });
    setButtonCount(2);
}

void ccommandgroup::setButtonCount(int count) {
    while (ButtonCount() > count) delete m_group.button(ButtonCount());
    while (ButtonCount() < count) {
        const int number = ButtonCount() + 1;
        auto* b = new QPushButton(QStringLiteral("Command%1").arg(number), this);
        b->setObjectName(QStringLiteral("Command%1").arg(number));
        layout()->addWidget(b);
        m_group.addButton(b, number);
        m_events.watch(b);
    }
}

QPushButton* ccommandgroup::button(int number) const {
    return static_cast<QPushButton*>(m_group.button(number));
}

void ccommandgroup::setValue(int value) {
    if (value == m_value) return;
    m_value = value;
    auto scope = m_events.programmatic();
    m_events.valueChanged();
}

void ccommandgroup::chosen(int number) {
    // Clicking the button that is already the value raises only the click.
    if (number != m_value) {
        m_value = number;
        m_events.valueChanged();
    }
    m_events.click();
}
