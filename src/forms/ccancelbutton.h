#pragma once
// ccancelbutton: a single "Cancel" button (picture cancel.bmp) to place on a form or a bar; its
// click answers the active form's cancel(), or -3 (nothing done) for a form that has none.
#include "forms/ctoolbarbutton.h"

class ccancelbutton : public ctoolbarbutton {
    Q_OBJECT
public:
    explicit ccancelbutton(QWidget* parent = nullptr);
};
