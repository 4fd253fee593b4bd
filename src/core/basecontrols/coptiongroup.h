#pragma once
// coptiongroup: the framework's option group: no buttons at the start and the value 0 (none
// chosen). setButtonCount adds option buttons Option1, Option2, ... captioned alike; choosing
// one makes its number the value.
#include "platform/ui/focuscoordinator.h"
#include "platform/ui/controleventadapter.h"
#include "platform/value/value.h"

#include <QButtonGroup>
#include <QFrame>

class QRadioButton;

class coptiongroup : public QFrame, public rt::ui::ControlEventHandler {
    Q_OBJECT
    Q_PROPERTY(double cversion MEMBER cversion)
    Q_PROPERTY(QString ccontrolsource MEMBER ccontrolsource)
    Q_PROPERTY(QString cviewparameter MEMBER cviewparameter)
    Q_PROPERTY(QString ControlSource MEMBER ControlSource)
    Q_PROPERTY(int ButtonCount READ ButtonCount WRITE setButtonCount)
public:
    explicit coptiongroup(QWidget* parent = nullptr);
    virtual bool Init();
    // Ends the control at once; it leaves its container.
    Q_INVOKABLE void release() { rt::ui::releaseWidget(this); }
    rt::ui::ControlEventAdapter& events() { return m_events; }

    int ButtonCount() const { return int(m_group.buttons().size()); }
    void setButtonCount(int count);
    QRadioButton* button(int number) const; // from 1

    // The number of the chosen option, 0 when none is.
    rt::Value value() const { return rt::Value(m_value); }
    // Chooses an option from code: ProgrammaticChange.
    void setValue(const rt::Value& value);
    Q_INVOKABLE void Refresh();
    void storeValue() override;

    double cversion = 1.01;
    QString ccontrolsource;
    QString cviewparameter;
    QString ControlSource;

private:
    void choose(int number);

    rt::ui::ControlEventAdapter m_events;
    QButtonGroup m_group;
    int m_value = 0;
};
