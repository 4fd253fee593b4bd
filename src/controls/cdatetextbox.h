#pragma once
// cDateTextBox: the date text box. It starts on the empty date (today when lgetdefaultdate is
// set and it has no control source), shows its date in the current date format and has one-key
// moves of the date, typed in either case; a hot key replaces the date and is not typed:
//
//   "+" or "=" the next day        "-" or "_" the day before      "T" today
//   "M" the first of the month     "H" the last of the month
//   "Y" January 1 of the year      "R" December 31 of the year
//
//   box shows 01/30/24;  "H" -> 01/31/24;  "+" -> 02/01/24;  "r" -> 12/31/24
//
// On the empty date only "T" moves; the others leave the box empty. A read-only box does not
// move. A right click offers the same moves as a menu, whose choice comes back as the matching
// key through the keyboard buffer (the application's getdatemenu), so the box's own key
// handling makes the move.
#include "core/basecontrols/ctextbox.h"

#include <optional>

class cDateTextBox : public ctextbox {
    Q_OBJECT
    Q_PROPERTY(bool lgetdefaultdate MEMBER lgetdefaultdate)
public:
    explicit cDateTextBox(QWidget* parent = nullptr);

    bool Init() override;
    KeyHandling KeyPress(int nKeyCode, int nShiftAltCtrl) override;
    void RightClick() override;

    // The date a hot key moves `date` to; nothing when the key is not a hot key. An empty date
    // stays empty, except for "T".
    static std::optional<QDate> hotkeydate(int nKeyCode, const QDate& date);

    bool lgetdefaultdate = false;
};
