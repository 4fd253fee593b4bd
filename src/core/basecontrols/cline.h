#pragma once
// cline: the framework's line, a plain horizontal line.
#include "platform/ui/focuscoordinator.h"
#include <QFrame>

class cline : public QFrame {
    Q_OBJECT
    Q_PROPERTY(double cversion MEMBER cversion)
public:
    explicit cline(QWidget* parent = nullptr);
    virtual bool Init() { return true; }
    // Ends the control at once; it leaves its container.
    Q_INVOKABLE void release() { rt::ui::releaseWidget(this); }

    double cversion = 1.01;
};
