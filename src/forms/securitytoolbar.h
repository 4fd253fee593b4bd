#pragma once
// The housing layer's record toolbars, all captioned "Navigation Tools" as the framework's are,
// so that they share one saved position:
//
//   SecurityToolbar       the navigation toolbar and, after its members, Separator6 and
//                         cmdSecurity ("Edit Security", caption "Security"): the active form's
//                         editsecurity() (the user form's way to the user's rights)
//   cTarvoNavToolbar      the navigation toolbar with only the separator between Save and Exit
//                         (Separator5, 1, 2 and 3 removed); cmdTop's tip reads "Top"; the agency
//                         form names it alrTarvonavtoolbar
//   cTarvoFiltNavToolbar  the filter forms' toolbar, as it is
//   cTarvoListToolBar     cTarvoNavToolbar and the related-record buttons of the housing lists
//                         (Agent, Owner, Unit, Tenant, Members, Transactions, Checks, the hidden
//                         Lease history and Unit inspection), each calling the active form's
//                         operation of its name; Register says "Under Construction". A button
//                         whose form or procedure is not installed, or fails, says so in a
//                         message: the list stays as it was and the program goes on
//
//   form->ctoolbar = "SecurityToolbar";   // its Init creates the bar with cmdSecurity last
#include "forms/cfiltnavtoolbar.h"

class SecurityToolbar : public cnavtoolbar {
    Q_OBJECT
public:
    explicit SecurityToolbar(QWidget* parent = nullptr);
};

class cTarvoNavToolbar : public cnavtoolbar {
    Q_OBJECT
public:
    explicit cTarvoNavToolbar(QWidget* parent = nullptr);
    bool Init() override;
};

class cTarvoFiltNavToolbar : public cfiltnavtoolbar {
    Q_OBJECT
public:
    using cfiltnavtoolbar::cfiltnavtoolbar;
};

class cTarvoListToolBar : public cTarvoNavToolbar {
    Q_OBJECT
public:
    explicit cTarvoListToolBar(QWidget* parent = nullptr);
};
