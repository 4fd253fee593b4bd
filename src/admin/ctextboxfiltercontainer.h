#pragma once
// The typed filter containers: each gives cfiltercontainer its value controls.
//   ctextboxfiltercontainer     "C"   txtValue1, txtValue2 (cfiltertextbox)
//   ccomboboxfiltercontainer    "C"   cboValue1, cboValue2 (cfiltercombobox); the concrete
//                                     container adds the rows
//   ccheckboxfiltercontainer    "L"   chkValue1 (cfiltercheckbox), one value only
//   cdateboxfiltercontainer     "D"   the text boxes with the calendar buttons cmdValue1 and
//                                     cmdValue2 beside them (a box left empty is given today)
//   cphonetextboxfiltercontainer      both boxes the program's phone box's: mask "(999) 999-9999",
//                                     the mask's characters shown, not held; caption "Phone "
//   cziptextboxfiltercontainer        masks "XXXXX-XXXX", caption "Zip "
// A phone condition is written, and its BETWEEN bounds ordered, in the stored form, the digits:
//   (614) 555-0199 BETWEEN (614) 555-0100     ( CPHONE BETWEEN '6145550100' AND '6145550199' )
// A bound read back with the mask's characters in it (as older saved queries hold it) loses them.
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
