#pragma once
// aselectedobjcursor: the focus marker, a small picture that the wizards keep as their member
// imgCursor and place beside the control that has the focus.
//
// commsetcursor(control, form) puts the form's imgCursor just left of the control (its arrow two
// pixels from it), level with the middle of the part that has the focus (the focused option of a
// group, else the whole control), and shows it. Its arrow covers nothing else: where the left is
// taken (a scroll bar, a box, a button, the text of a label) it stands right of the control;
// where the control's container has no room either, the containers around it are tried up to the
// form; where none has, it is hidden. A form without a marker, or a control that is not on a form,
// changes nothing.
//
//   commsetcursor(txtFatalities, wizard);   // wizard->imgCursor stands left of the box
#include "core/basecontrols/cimage.h"

class aselectedobjcursor : public cimage {
    Q_OBJECT
public:
    explicit aselectedobjcursor(QWidget* parent = nullptr);
    // The part of the picture the arrow takes, in the marker's own coordinates; the rest is clear.
    QRect ink() const { return m_ink; }

private:
    QRect m_ink;
};

void commsetcursor(QWidget* control, QWidget* form);
// The same, for a control on whatever window holds it.
void commsetcursor(QWidget* control);
