#pragma once
// The housing layer's lookup and date controls, which the administration's and the housing
// forms place in the framework's: each is its base as it is, but for the picture of the buttons.
//   asearchtextbox  csearchtextbox
//   adatetextbox    cDateTextBox
//   apopupbutton    cpopupbutton, picture "..\graphics\popup.bmp" (the shared popup picture)
//   acalbutton      ccalbutton, picture "..\graphics\calendar.bmp"
#include "controls/ccalbutton.h"
#include "controls/cdatetextbox.h"
#include "controls/cpopupbutton.h"
#include "controls/csearchtextbox.h"

class asearchtextbox : public csearchtextbox {
    Q_OBJECT
public:
    using csearchtextbox::csearchtextbox;
};

class adatetextbox : public cDateTextBox {
    Q_OBJECT
public:
    using cDateTextBox::cDateTextBox;
};

class apopupbutton : public cpopupbutton {
    Q_OBJECT
public:
    explicit apopupbutton(QWidget* parent = nullptr);
};

class acalbutton : public ccalbutton {
    Q_OBJECT
public:
    explicit acalbutton(QWidget* parent = nullptr);
};

// A search box and its pop-up button set up as one look-up of the cursor `alias`: the box shows
// its `display` field, finds rows by their cid and binds `bound`; the button lists `display`
// under `header`, keyed by cid, without a New or an Edit button. Each names the other as its
// partner on the same parent.
void linkLookup(asearchtextbox& box, apopupbutton& button, const QString& alias, const QString& display,
                const QString& header, const QString& bound);
