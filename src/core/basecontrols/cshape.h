#pragma once
// cshape: the framework's shape, a rectangle drawn with a plain border. It is disabled from the
// start, so that it takes no clicks and a click goes to what lies under it.
#include "platform/ui/focuscoordinator.h"
#include <QFrame>

class cshape : public QFrame {
    Q_OBJECT
    Q_PROPERTY(double cversion MEMBER cversion)
public:
    explicit cshape(QWidget* parent = nullptr);
    virtual bool Init() { return true; }
    // Ends the control at once; it leaves its container.
    Q_INVOKABLE void release() { rt::ui::releaseWidget(this); }

    double cversion = 1.01;
};
