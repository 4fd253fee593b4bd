#pragma once
// coptionpreference: the preference option group (opgOption, two buttons unless the form sets
// another count and the captions). Init chooses the option whose number the entry holds; an
// empty or missing entry reads as "1". Choosing an option stores its number as text and marks
// the form's data as changed.
//
//   entry missing -> option 1 chosen, cpreferencevalue "1";  choosing option 2 -> "2"
#include "controls/cgetdirfile.h"

class coptiongroup;

class coptionpreference : public cgetdirfile {
    Q_OBJECT
public:
    explicit coptionpreference(QWidget* parent = nullptr);
    bool Init() override;
    void getpreferencevalue() override;
    // What choosing an option does: the value takes its number.
    void InteractiveChange();

    coptiongroup* opgOption = nullptr;
};
