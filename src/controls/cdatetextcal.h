#pragma once
// cdatetextcal: a day cell of the calendars. Cell n (its tab position) shows entry n of its
// calendar's acalander: a day number or nothing.
//
// An empty cell refuses the focus. A cell with a day takes it with the caret hidden and the
// selection colour as background, and the calendar's date follows it (getdate). While a cell
// holds the focus the form's lallowexitonescape is false, so that the record form's Esc closes
// the calendar instead of the form. Enter or a double click chooses the cell's day and closes
// the calendar; Down and Up move a week on and back within the cells (a move into an empty cell
// leaves the focus where it is); typing never changes the cell.
//
//   calendar on December 2026, cell 17 ("15") focused:  Down -> cell 24 ("22"),
//   Up -> cell 17 again, Up from cell 3 ("1") -> the text box's ordinary handling
#include "core/basecontrols/ctextbox.h"

#include <QColor>

class ccalander;
class QStyle;

class cdatetextcal : public ctextbox {
    Q_OBJECT
    Q_PROPERTY(QColor coldbackcolor MEMBER coldbackcolor)
public:
    cdatetextcal(ccalander* calendar, int number);

    bool Init() override;
    // The calendar's date becomes this cell's day of the month it stands in.
    Q_INVOKABLE void getdate();
    // The cell's day number; 0 for an empty cell.
    int day() const;
    int number() const { return m_number; }
    bool caretHidden() const { return m_caretHidden; }

    bool When() override;
    bool Valid() override;
    void GotFocus() override;
    void LostFocus() override;
    void DblClick() override;
    void InteractiveChange() override;
    KeyHandling KeyPress(int nKeyCode, int nShiftAltCtrl) override;

    QColor coldbackcolor;

private:
    void setexitonescape(bool allowed);
    void setCaretHidden(bool hidden);
    void setBackground(const QColor& colour);

    ccalander* m_calendar;
    int m_number;
    bool m_caretHidden = false;
};
