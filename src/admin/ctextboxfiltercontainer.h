#pragma once
// The typed filter containers: each gives cfiltercontainer its value controls.
//   ctextboxfiltercontainer     "C"   txtValue1, txtValue2 (cfiltertextbox)
//   ccomboboxfiltercontainer    "C"   cboValue1, cboValue2 (cfiltercombobox); the concrete
//                                     container adds the rows
//   ccheckboxfiltercontainer    "L"   chkValue1 (cfiltercheckbox), one value only
//   cdateboxfiltercontainer     "D"   the text boxes with the calendar buttons cmdValue1 and
//                                     cmdValue2 beside them (a box left empty is given today)
//   cphonetextboxfiltercontainer      masks "(999)999-9999" and "(999) 999-9999", caption "Phone "
//   cziptextboxfiltercontainer        masks "XXXXX-XXXX", caption "Zip "
// The two phone masks differ in the blank after the parenthesis, so a phone condition carries the
// literals of the box it was typed in.
#include "admin/cfiltercontainer.h"

class cfiltertextbox;
class cfiltercombobox;
class cfiltercheckbox;
class ccalbutton;

class ctextboxfiltercontainer : public cfiltercontainer {
    Q_OBJECT
public:
    explicit ctextboxfiltercontainer(QWidget* parent = nullptr);
    cfiltertextbox* txtValue1 = nullptr;
    cfiltertextbox* txtValue2 = nullptr;

protected:
    // For the subclasses that put popups beside the boxes.
    ctextboxfiltercontainer(QWidget* parent, QWidget* (*popup)(ctextboxfiltercontainer*, const char*, const char*));
};

class ccomboboxfiltercontainer : public cfiltercontainer {
    Q_OBJECT
public:
    explicit ccomboboxfiltercontainer(QWidget* parent = nullptr);
    cfiltercombobox* cboValue1 = nullptr;
    cfiltercombobox* cboValue2 = nullptr;
};

class ccheckboxfiltercontainer : public cfiltercontainer {
    Q_OBJECT
public:
    explicit ccheckboxfiltercontainer(QWidget* parent = nullptr);
    cfiltercheckbox* chkValue1 = nullptr;
};

class cdateboxfiltercontainer : public ctextboxfiltercontainer {
    Q_OBJECT
public:
    explicit cdateboxfiltercontainer(QWidget* parent = nullptr);
    ccalbutton* cmdValue1 = nullptr;
    ccalbutton* cmdValue2 = nullptr;
};

class cphonetextboxfiltercontainer : public ctextboxfiltercontainer {
    Q_OBJECT
public:
    explicit cphonetextboxfiltercontainer(QWidget* parent = nullptr);
};

class cziptextboxfiltercontainer : public ctextboxfiltercontainer {
    Q_OBJECT
public:
    explicit cziptextboxfiltercontainer(QWidget* parent = nullptr);
};
