#pragma once
// CListFormTextBox: the cell of the list forms' grids (clistform, clistentryform), read-only,
// its whole text selected on entry (format "K"). It keeps the form's row and column for it: the
// form's ncurrentrec takes the record number of the grid's current row when the cell is entered
// (When), its ncolumn the column's display position when the cell gets the focus, and the
// column's header is bold while it has it. A double click runs the form's edit(); a digit, a
// letter, "+" or "-" typed without Shift, Ctrl or Alt goes back into the keyboard buffer and runs
// the form's search(), so that the search box receives it as its first character. A right click
// shows nothing.
//
//   in a list grid: "C" -> the form's search box opens over the column showing "C"
#include "core/basecontrols/ctextbox.h"

class cgrid;

class CListFormTextBox : public ctextbox {
    Q_OBJECT
public:
    explicit CListFormTextBox(QWidget* parent = nullptr);

    bool When() override;
    void GotFocus() override;
    void LostFocus() override;
    void DblClick() override;
    KeyHandling KeyPress(int nKeyCode, int nShiftAltCtrl) override;
    void RightClick() override {}

protected:
    // Whether a key typed without Shift, Ctrl or Alt starts the form's search.
    virtual bool startssearch(int nKeyCode) const;
    cgrid* grid() const;
    QWidget* form() const { return window(); }
    void boldheader(bool bold);
};
