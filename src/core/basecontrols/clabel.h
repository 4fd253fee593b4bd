#pragma once
// cLabel: the framework's label; it hears Click, DblClick and RightClick.
#include "platform/ui/focuscoordinator.h"
#include "platform/ui/controleventadapter.h"

#include <QLabel>

class cLabel : public QLabel, public rt::ui::ControlEventHandler {
    Q_OBJECT
    Q_PROPERTY(double cversion MEMBER cversion)
public:
    explicit cLabel(QWidget* parent = nullptr) : QLabel(parent), m_events(this, this) {}
    virtual bool Init() { return true; }
    // Ends the control at once; it leaves its container.
    Q_INVOKABLE void release() { rt::ui::releaseWidget(this); }
    rt::ui::ControlEventAdapter& events() { return m_events; }

    double cversion = 1.01;

private:
    rt::ui::ControlEventAdapter m_events;
};
