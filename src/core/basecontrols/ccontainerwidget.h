#pragma once
// ccontainerwidget: the visual face of ccontainer, a frame without a border (border width 0)
// that holds the controls of a composite control. See core/app/ccustom.h for why the two are apart.
#include "platform/ui/focuscoordinator.h"
#include <QFrame>

class ccontainerwidget : public QFrame {
    Q_OBJECT
    Q_PROPERTY(double cversion MEMBER cversion)
    Q_PROPERTY(int BorderWidth READ lineWidth WRITE setLineWidth)
public:
    explicit ccontainerwidget(QWidget* parent = nullptr);
    virtual bool Init() { return true; }
    // Ends the control at once; it leaves its container.
    Q_INVOKABLE void release() { rt::ui::releaseWidget(this); }

    double cversion = 1.01;
};
