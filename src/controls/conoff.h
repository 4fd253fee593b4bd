#pragma once
// conoff: the preference check box. chkOnOff is ticked at Init when the entry reads "ON" or
// "YES" in any case. A tick keeps the entry's form: "YES"/"NO" when the value was "YES" or "NO"
// (any case), otherwise "ON"/"OFF".
//
//   stored "no"   -> unticked; a click stores "YES"
//   stored "Off"  -> unticked; a click stores "ON"
//   missing, no default -> unticked; a click stores "ON"
#include "controls/cgetdirfile.h"

class cCheckBox;

class conoff : public cgetdirfile {
    Q_OBJECT
public:
    explicit conoff(QWidget* parent = nullptr);
    bool Init() override;

    // Ticks or clears the box from code and sets the value to the matching text.
    void setTicked(bool ticked);
    bool ticked() const;
    // What a click does: the value follows the tick, and the form's data is marked changed.
    void Click();

    cCheckBox* chkOnOff = nullptr;
};
