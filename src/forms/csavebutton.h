#pragma once
// csavebutton: a single "Save" button (picture save.bmp) to place on a form or a bar; its click
// answers the active form's save(), -3 for a form that has none, and does nothing after it (no
// exit, no new record). Refresh enables it by the active form's lAllowSave, and leaves it as it
// is for a form without one.
#include "forms/ctoolbarbutton.h"

class csavebutton : public ctoolbarbutton {
    Q_OBJECT
public:
    explicit csavebutton(QWidget* parent = nullptr);
    Q_INVOKABLE void Refresh();
};
