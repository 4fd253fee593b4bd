#pragma once
// cpopupgridtextbox: the cell of every column of the pick list's grid (csearchpopup.Grid1). Its
// column's field becomes the pick list's searched field when the cell gets the focus; Enter and a
// double click choose the row as the Select button does; a digit or a letter typed without Shift,
// Ctrl or Alt goes into the keyboard buffer and opens the search box (the Search button), which
// then receives it as its first character. Read-only, without a format of its own: its Init does
// nothing, so no mask is made from its field.
//
//   in the name column: "k" -> the search box opens showing "k"; Shift+Enter does nothing special
#include "core/basecontrols/ctextbox.h"

class csearchpopup;

class cpopupgridtextbox : public ctextbox {
    Q_OBJECT
public:
    explicit cpopupgridtextbox(QWidget* parent = nullptr);

    bool Init() override { return true; }
    void GotFocus() override;
    KeyHandling KeyPress(int nKeyCode, int nShiftAltCtrl) override;
    void DblClick() override;

private:
    // The pick list the cell's grid belongs to; null outside one.
    csearchpopup* popup() const;
};
