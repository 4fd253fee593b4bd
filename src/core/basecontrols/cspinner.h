#pragma once
// cspinner: the framework's spinner. The whole text is selected when it gets the focus; Init
// applies the disabled colour rule (core/basecontrols/disabledcolour.h).
#include "platform/ui/focuscoordinator.h"
#include "platform/ui/controleventadapter.h"

#include <QDoubleSpinBox>

class cspinner : public QDoubleSpinBox, public rt::ui::ControlEventHandler {
    Q_OBJECT
    Q_PROPERTY(double cversion MEMBER cversion)
    Q_PROPERTY(QString cviewparameter MEMBER cviewparameter)
public:
    explicit cspinner(QWidget* parent = nullptr);
    virtual bool Init();
    // Ends the control at once; it leaves its container.
    Q_INVOKABLE void release() { rt::ui::releaseWidget(this); }
    rt::ui::ControlEventAdapter& events() { return m_events; }
    // Sets the value from code: ProgrammaticChange.
    void setValueFromCode(double value);

    double cversion = 1.01;
    QString cviewparameter;

private:
    rt::ui::ControlEventAdapter m_events;
};
