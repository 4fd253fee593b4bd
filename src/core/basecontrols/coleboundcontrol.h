#pragma once
// coleboundcontrol: the framework's control for an embedded object held in a field. No object
// server exists on this platform, so it is a frame that keeps its place on a form; unlike the
// platform's own it is not sizable (Sizable false): its contents keep their size.
#include "platform/ui/focuscoordinator.h"
#include <QFrame>

class coleboundcontrol : public QFrame {
    Q_OBJECT
    Q_PROPERTY(double cversion MEMBER cversion)
    Q_PROPERTY(bool Sizable MEMBER Sizable)
public:
    explicit coleboundcontrol(QWidget* parent = nullptr) : QFrame(parent) {}
    virtual bool Init() { return true; }
    // Ends the control at once; it leaves its container.
    Q_INVOKABLE void release() { rt::ui::releaseWidget(this); }

    double cversion = 1.01;
    bool Sizable = false;
};
