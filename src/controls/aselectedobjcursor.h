#pragma once
// aselectedobjcursor: the focus marker, a small picture that the wizards keep as their member
// imgCursor and place beside the control that has the focus.
//
// commsetcursor(control, form) puts the form's imgCursor just left of the control, centred on
// its height, in the control's container, and shows it; a form without a marker, or a control
// that is not on a form, changes nothing.
//
//   commsetcursor(txtFatalities, wizard);   // wizard->imgCursor stands left of the box
#include "core/basecontrols/cimage.h"

class aselectedobjcursor : public cimage {
    Q_OBJECT
public:
    explicit aselectedobjcursor(QWidget* parent = nullptr);
};

void commsetcursor(QWidget* control, QWidget* form);
// The same, for a control on whatever window holds it.
void commsetcursor(QWidget* control);
