#pragma once
// cstatecombobox: a drop-down list of the 50 states and the District of Columbia: the two-letter
// postal code (the value) and the state's name, in the order of the codes, after a blank first
// row when lallowblank is set. It offers no incremental search.
//
//   box.Init();   box.setValue(rt::Value("OH"));   box.getcolumnvalue(2) == "Ohio"
#include "core/basecontrols/ccombobox.h"

class cstatecombobox : public ccombobox {
    Q_OBJECT
    Q_PROPERTY(bool lallowblank MEMBER lallowblank)
public:
    explicit cstatecombobox(QWidget* parent = nullptr);
    bool Init() override;

    bool lallowblank = false;
};
