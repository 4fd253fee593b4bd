#pragma once
// cCommandButton: the framework's command button; the toolbar buttons derive from it. Click is
// raised by the mouse and by the keyboard (Space, or Enter on the default button). Picture names
// the file of the button's picture, relative to the class library's folder as every picture a
// class names ("..\graphics\popup.bmp" is the graphics folder of the program); a file that
// is not there shows no picture.
#include "platform/ui/focuscoordinator.h"
#include "platform/ui/controleventadapter.h"

#include <QPushButton>

class cCommandButton : public QPushButton, public rt::ui::ControlEventHandler {
    Q_OBJECT
    Q_PROPERTY(double cversion MEMBER cversion)
    Q_PROPERTY(QString Picture READ Picture WRITE setPicture)
public:
    explicit cCommandButton(QWidget* parent = nullptr);
    virtual bool Init() { return true; }
    // Ends the control at once; it leaves its container.
    Q_INVOKABLE void release() { rt::ui::releaseWidget(this); }
    rt::ui::ControlEventAdapter& events() { return m_events; }
    QString Picture() const { return m_picture; }
    void setPicture(const QString& picture);

    double cversion = 1.01;

private:
    rt::ui::ControlEventAdapter m_events;
    QString m_picture;
};
