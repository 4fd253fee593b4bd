#pragma once
// cclosebutton: a single "Close" button (picture close.bmp) to place on a form or a bar; its click
// asks the active form whether it may close (QueryUnload) and, when it may and is still open,
// releases it.
#include "forms/ctoolbarbutton.h"

class cclosebutton : public ctoolbarbutton {
    Q_OBJECT
public:
    explicit cclosebutton(QWidget* parent = nullptr);
};
