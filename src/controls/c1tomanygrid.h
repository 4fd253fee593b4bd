#pragma once
// c1tomanygrid: the detail grid of a one-to-many entry screen. Its record source is the child
// cursor, its current record the current child row; columns are neither movable nor resizable.
//
//   addline()            the current row of the record source gets a new key when its key is
//                        empty (the holder appends the row first, in beforeadd)
//   deleteline(alias)    deletes the current row of the alias (the record source when none is
//                        given), moves to the next row or, after the last, to the one before;
//                        answers 0
//   gonextrow(key, bits) Enter or Tab alone: to the first column of the next row; on the last row
//                        the key goes to the container's cmdAdd button when there is one
//   gettotal(field, alias)  the sum of a numeric field over the rows
// lshowmenu turns on a right-click menu with "Add Line" and "Delete Line". The hooks before/after
// each of add, delete and edit are a holder's to fill.
//
// camounttowords: a read-only box that writes an amount out in words, as on a cheque:
//   getword(123.45)   "One Hundred Twenty Three And 45/100 "
//   getword(0)        "Zero "
//   getword(1000000)  "One Million And 00/100 "
#include "core/basecontrols/ceditbox.h"
#include "core/basecontrols/cgrid.h"

namespace rt {
class Cursor;
class DataSession;
} // namespace rt

class c1tomanygrid : public cgrid {
    Q_OBJECT
    Q_PROPERTY(bool lshowmenu MEMBER lshowmenu)
public:
    explicit c1tomanygrid(QWidget* parent = nullptr);

    void addline();
    int deleteline(const QString& alias = QString());
    // True when the key was used up.
    bool gonextrow(int nKeyCode, int nShiftAltCtrl);
    double gettotal(const QString& field, const QString& alias = QString()) const;
    void RightClick() override;

    virtual void beforeadd() {}
    virtual void afteradd() {}
    virtual void beforedelete() {}
    virtual void afterdelete() {}
    virtual void beforeedit() {}
    virtual void editline() {}
    virtual void afteredit() {}

    bool lshowmenu = false;

private:
    // The data session of the form the grid is on (the default session without one).
    rt::DataSession& session() const;
};

class camounttowords : public ceditbox {
    Q_OBJECT
public:
    explicit camounttowords(QWidget* parent = nullptr);
    bool Init() override;

    void getword(double amount);
    // The words of a whole number, group by group from the right (see ccommagap).
    QString figuretoword(double number, int group) const;

    QString c1to10, c11to20, c10to90, ckeywords, ccommagap;

private:
    // Cell n (from 1) of a table of 10-character cells, without its trailing blanks.
    static QString cell(const QString& table, int n);
};
