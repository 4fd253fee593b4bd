#pragma once
// clistpreference: the preference drop-down list. The form fills cboList's rows before Init;
// Init shows the loaded value as the list's value, and leaving the list takes the chosen row's
// bound value as the value.
#include "controls/cgetdirfile.h"

class ccombobox;

class clistpreference : public cgetdirfile {
    Q_OBJECT
public:
    explicit clistpreference(QWidget* parent = nullptr);
    bool Init() override;
    // Leaving the list: the value takes the list's value.
    void LostFocus();

    ccombobox* cboList = nullptr;
};
