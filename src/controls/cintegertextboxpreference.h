#pragma once
// cintegertextboxpreference: the preference box for a whole number (txtValue, input mask
// "9999999999"). Init shows the entry as a number: blanks around it do not count, and a text that
// is not a number shows 0. Leaving the box stores the number as a whole number without blanks,
// a fraction rounded; a change the user types marks the form's data as changed.
//
//   stored " 25 " -> the box shows 25;  typing 7 and leaving -> cpreferencevalue "7"
#include "controls/cgetdirfile.h"

class ctextbox;

class cintegertextboxpreference : public cgetdirfile {
    Q_OBJECT
public:
    explicit cintegertextboxpreference(QWidget* parent = nullptr);
    bool Init() override;
    void getpreferencevalue() override;
    // Leaving the box: the value takes the number shown.
    void LostFocus();

    ctextbox* txtValue = nullptr;
};
