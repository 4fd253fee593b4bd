#pragma once
// cnewbutton: a single "New" button (picture new.bmp) to place on a form or a bar; its click
// answers the active form's new(), -3 for a form that has none. Refresh enables it by the active
// form's lAllowNew, and leaves it as it is for a form without one.
#include "forms/ctoolbarbutton.h"

class cnewbutton : public ctoolbarbutton {
    Q_OBJECT
public:
    explicit cnewbutton(QWidget* parent = nullptr);
    Q_INVOKABLE void Refresh();
};
