#pragma once
// ccommandgroup: a group of command buttons, two at the start ("Command1" and "Command2"), with
// the value 1. Clicking a button makes its number the group's value (InteractiveChange when it
// changes) and raises the group's Click.
#include "platform/ui/focuscoordinator.h"
#include "platform/ui/controleventadapter.h"

#include <QButtonGroup>
#include <QFrame>

class QPushButton;

class ccommandgroup : public QFrame, public rt::ui::ControlEventHandler {
    Q_OBJECT
    Q_PROPERTY(double cversion MEMBER cversion)
    Q_PROPERTY(int Value READ Value WRITE setValue)
    Q_PROPERTY(int ButtonCount READ ButtonCount WRITE setButtonCount)
public:
    explicit ccommandgroup(QWidget* parent = nullptr);
    virtual bool Init() { return true; }
    // Ends the control at once; it leaves its container.
    Q_INVOKABLE void release() { rt::ui::releaseWidget(this); }
    rt::ui::ControlEventAdapter& events() { return m_events; }

    int Value() const { return m_value; }
    void setValue(int value);
    int ButtonCount() const { return int(m_group.buttons().size()); }
    void setButtonCount(int count);
    QPushButton* button(int number) const; // from 1

    double cversion = 1.01;

private:
    void chosen(int number);

    rt::ui::ControlEventAdapter m_events;
    QButtonGroup m_group;
    int m_value = 1;
};
