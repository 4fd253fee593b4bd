#pragma once
// cnavtoolbar: the record toolbar "Navigation Tools" of the record forms: First, Prior, Next,
// Bottom, New, Discard, Delete, Register, Edit, Display, Search, Filters, Print, Save and Close,
// with separators between the groups. Each click calls the operation of its role on the active
// form and acts on the status code it answers; the form tells the toolbar its position through
// Refresh(condition, alias), which enables the four navigation buttons:
//
//   condition "BOF" (on the first row)  Top and Prior off; Next and Bottom by the cursor and lEOF
//   condition "EOF" (on the last row)   Next and Bottom off; Top and Prior by the cursor and lBOF
//   "ONERECORD"                         all four off
//   ""                                  each pair by the cursor (before the first / past the
//                                       last row) and the active form's lBOF / lEOF
//
// The alias is looked up in the data session of the form that created the toolbar; the other
// buttons keep their state. Every toolbar captioned "Navigation Tools" shares one saved position.
#include "forms/ctoolbar.h"

class cnavtoolbar : public ctoolbar {
    Q_OBJECT
public:
    explicit cnavtoolbar(QWidget* parent = nullptr);
    void Refresh(const QVariant& tcCondition = QVariant(),
                 const QVariant& tcInitialSelectedAlias = QVariant()) override;

protected:
    // The filter forms' toolbar has List and Find as well.
    cnavtoolbar(QWidget* parent, bool withListAndFind);

private:
    void addmembers(bool withListAndFind);
};
