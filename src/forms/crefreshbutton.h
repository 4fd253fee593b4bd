#pragma once
// crefreshbutton: a single "Refresh" button (picture refresh.bmp) to place on a form or a bar; its
// click answers the active form's requery(), -3 for a form that has none. Refresh enables it
// exactly when, in the active form's data, an alias is selected and its cursor is a view (a
// table cannot be requeried); it only looks and leaves the selection as it was.
#include "forms/ctoolbarbutton.h"

class crefreshbutton : public ctoolbarbutton {
    Q_OBJECT
public:
    explicit crefreshbutton(QWidget* parent = nullptr);
    Q_INVOKABLE void Refresh();
};
