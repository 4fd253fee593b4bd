#pragma once
// agridcontain: a one-to-many grid with Add, Delete and Edit buttons beside it, the housing
// layer's way to edit the detail rows of a record. The holder sets the grid's record source and
// columns and fills the grid's hooks (a subclass of a1tomanygrid in place of the member).
//
// Each button drives the grid its cgridname names as a path from the button; an empty cgridname
// means the container's own member A1ToManyGrid. A click calls the grid's hooks in this order,
// whatever each one did, and then puts the focus into the grid's first column:
//   Add      beforeadd, addline, afteradd
//   Delete   beforedelete, deleteline(the grid's record source), afterdelete
//   Edit     beforeedit, editline, afteredit
// With no hook filled, Add keys the current row when its key is empty (it appends nothing) and
// Delete deletes the current row. clocalkeyfieldname and cparentkeyfieldname name the detail
// field that holds the parent's key and the parent's key field, for the holder's hooks.
//
//   agridcontain grid;  grid.A1ToManyGrid->RecordSource = "v_members";
//   Add                 // v_members' current row gets a key when it has none
//
// agridcontainnew has the same three buttons and no grid: its holder adds a member named
// A1ToManyGrid before a button is pressed (a button without a grid to drive says so).
#include "controls/c1tomanygrid.h"
#include "controls/housingcontrols.h"
#include "core/basecontrols/ccontainerwidget.h"

class a1tomanygrid : public c1tomanygrid {
    Q_OBJECT
public:
    explicit a1tomanygrid(QWidget* parent = nullptr);
};

// The three grid buttons: what they drive, no click of their own (the container gives it).
class cmdgridbutton : public acommandbutton {
    Q_OBJECT
    Q_PROPERTY(QString cgridname MEMBER cgridname)
public:
    // The grid the button drives: cgridname's, else the container's A1ToManyGrid; null when
    // there is none.
    c1tomanygrid* grid() const;

    QString cgridname;

protected:
    cmdgridbutton(const QString& caption, QWidget* parent);
};

class cmdaddgrid : public cmdgridbutton {
    Q_OBJECT
public:
    explicit cmdaddgrid(QWidget* parent = nullptr);
};

class cmddeletegrid : public cmdgridbutton {
    Q_OBJECT
public:
    explicit cmddeletegrid(QWidget* parent = nullptr);
};

class cmdeditgrid : public cmdgridbutton {
    Q_OBJECT
public:
    explicit cmdeditgrid(QWidget* parent = nullptr);
};

class agridcontainnew : public ccontainerwidget {
    Q_OBJECT
    Q_PROPERTY(QString clocalkeyfieldname MEMBER clocalkeyfieldname)
    Q_PROPERTY(QString cparentkeyfieldname MEMBER cparentkeyfieldname)
public:
    explicit agridcontainnew(QWidget* parent = nullptr);

    // What the buttons' clicks do.
    virtual void addclick();
    virtual void deleteclick();
    virtual void editclick();

    cmdaddgrid* cmdAddGrid = nullptr;
    cmddeletegrid* cmdDeleteGrid = nullptr;
    cmdeditgrid* Cmdeditgrid = nullptr;
    QString clocalkeyfieldname;
    QString cparentkeyfieldname;

private:
    // The grid a button drives; a button without one says so.
    c1tomanygrid* gridof(const cmdgridbutton* button) const;
};

class agridcontain : public agridcontainnew {
    Q_OBJECT
public:
    explicit agridcontain(QWidget* parent = nullptr);

    a1tomanygrid* A1ToManyGrid = nullptr;
};
