#pragma once
// cbrowrecords: the maintenance dialog "Record Maintanace Screen" for the raw records of a table.
// It works in the application's default data session, on whatever table or cursor is in that
// session's current work area when a button is pressed:
//   "Use File"  asks for a free table (a .dbf file) and opens it in a free work area of the
//               default session, which becomes the current one
//   "Browse"    the browse window of the current work area: a row per record, a column per
//               field, each cell edited in place and written as the cursor's buffering decides;
//               the dialog waits until the window is closed. With no table there, the run
//               time's message "No table is open in the current work area" and nothing else.
//   "Close"     closes the dialog
#include "forms/cmodalform.h"

class cCommandButton;
class QDialog;

class cbrowrecords : public cModalForm {
    Q_OBJECT
public:
    explicit cbrowrecords(QWidget* parent = nullptr);

    void usefile();
    void browse();

    cCommandButton* cmdSelect = nullptr;
    cCommandButton* cmdBrow = nullptr;
    cCommandButton* cmdClose = nullptr;

signals:
    // The browse window is open (before it waits), for whoever works it.
    void browseopened(QDialog* window);
};
