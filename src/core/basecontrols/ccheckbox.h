#pragma once
// cCheckBox: the framework's check box. Its value is the number 0 or 1, or a logical when its
// control source is a logical field. Init applies the disabled colour rule
// (core/basecontrols/disabledcolour.h) and shows the control source's value.
#include "platform/ui/focuscoordinator.h"
#include "platform/ui/controleventadapter.h"
#include "platform/value/value.h"

#include <QCheckBox>

class cCheckBox : public QCheckBox, public rt::ui::ControlEventHandler {
    Q_OBJECT
    Q_PROPERTY(double cversion MEMBER cversion)
    Q_PROPERTY(QString ccontrolsource MEMBER ccontrolsource)
    Q_PROPERTY(QString cviewparameter MEMBER cviewparameter)
    Q_PROPERTY(QString ControlSource MEMBER ControlSource)
public:
    explicit cCheckBox(QWidget* parent = nullptr);
    virtual bool Init();
    // Ends the control at once; it leaves its container.
    Q_INVOKABLE void release() { rt::ui::releaseWidget(this); }
    rt::ui::ControlEventAdapter& events() { return m_events; }

    rt::Value value() const;
    // Ticks or clears the box from code: ProgrammaticChange.
    void setValue(const rt::Value& value);
    Q_INVOKABLE void Refresh();
    void storeValue() override;

    double cversion = 1.01;
    QString ccontrolsource;
    QString cviewparameter;
    QString ControlSource;

private:
    rt::ui::ControlEventAdapter m_events;
    bool m_logical = false;
};
