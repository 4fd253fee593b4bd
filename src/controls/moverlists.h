#pragma once
// The mover lists: two lists, the available items and the selected ones, with buttons, double
// clicks and drag and drop to move items between them.
//
// fieldmoverlist: lstSource and lstSelected with Add ">", Add All ">>", Remove "<" and Remove All
// "<<". Add moves the selected items of lstSource, in list order, to the end of lstSelected;
// Remove does the same back, taking the first item when none is selected. A double click moves
// the current item across. Dragging a list (the left button held and the pointer moved more than
// dragthreshold pixels, 8) and dropping it on the other list runs Add or Remove; a drop on the
// list it came from changes nothing. lstSelected has mover bars, the strip of kMoverBarWidth
// pixels at the left of its items: an item dragged by its bar moves to the row where it is let go,
// so the user sets the order of the result. Shift+? selects every item of a list. In single-item mode
// (lmultiselect false, set before Init) Add All and Remove All are hidden and nothing more can
// be added while lstSelected holds an item.
//
// ordermoverlist: the same for sort orders: lstSource is sorted, every item that enters
// lstSelected carries the direction chosen in opgOrderOptions (1 Ascending, 2 Descending) as its
// picture, and choosing an option gives it to the selected items of lstSelected. The order text
// is "field,field DESC,...": setselectedorders() loads it against all fields,
// getselectedorders() gives it back ("" for none).
//
//   mover.setselectedorders("cname,ddate DESC", {"cid", "cname", "ddate", "nrent", "czip"});
//   // lstSource: cid, czip, nrent; lstSelected: cname (up), ddate (down)
//   mover.getselectedorders() == "cname,ddate DESC"
#include "core/basecontrols/ccontainerwidget.h"

#include <QPoint>
#include <QStringList>

class QListWidget;
class QListWidgetItem;
class acommandbutton;
class clistbox;
class coptiongroup;

class fieldmoverlist : public ccontainerwidget {
    Q_OBJECT
public:
    explicit fieldmoverlist(QWidget* parent = nullptr);
    bool Init() override;

    void refreshmoverbuttons();
    void selectall(QListWidget* list);
    // "This.lstSource" or "This.lstSelected".
    void removelistitems(const QString& list);
    void insertlistitems(const QString& list, const QStringList& items);

    virtual void addclick();
    virtual void addallclick();
    virtual void removeclick();
    virtual void removeallclick();
    // A drag of `source` dropped on `target`.
    void dropon(QListWidget* target, QListWidget* source);
    // Whether the pointer, held down at (mousex, mousey), has moved far enough to start a drag.
    bool beyondthreshold(const QPoint& pos) const;

    clistbox* lstSource = nullptr;
    clistbox* lstSelected = nullptr;
    acommandbutton* cmdAdd = nullptr;
    acommandbutton* cmdAddAll = nullptr;
    acommandbutton* cmdRemove = nullptr;
    acommandbutton* cmdRemoveAll = nullptr;
    bool lmultiselect = true;
    int mousex = 0;
    int mousey = 0;
    int dragthreshold = 8;
    QString candropicon = QStringLiteral("..\\graphics\\dragmove.cur");
    QString nodropicon = QStringLiteral("..\\graphics\\nodrop01.cur");
    static constexpr int kMoverBarWidth = 14;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // An item entering lstSelected; the order mover gives it its direction.
    virtual void entered(QListWidgetItem* item) { (void)item; }
    // An item going back to lstSource.
    virtual void left(QListWidgetItem* item) { (void)item; }
    // Whether lstSource may give an item now.
    virtual bool sourcegives() const;
    QListWidget* listof(const QObject* watched) const;
    void moveselected(QListWidget* from, QListWidget* to);
    void moveitem(QListWidgetItem* item, QListWidget* to);
    void startdrag(QListWidget* list);

private:
    // The row of lstSelected held by its mover bar; -1 while none is.
    int m_barrow = -1;
};

class ordermoverlist : public fieldmoverlist {
    Q_OBJECT
public:
    explicit ordermoverlist(QWidget* parent = nullptr);

    void fillsourcelist(const QStringList& fields);
    void fillselectedlist(const QStringList& fields, const QList<bool>& descending);
    void getselectedlist(QStringList& fields, QList<bool>& descending) const;
    void setselectedorders(const QString& order, const QStringList& allfields);
    QString getselectedorders() const;
    // Whether item n (from 0) of lstSelected is descending.
    bool isdescending(int row) const;

    coptiongroup* opgOrderOptions = nullptr;
    QString cascendingorderpicture = QStringLiteral("..\\graphics\\up01.bmp");
    QString cdescendingorderpicture = QStringLiteral("..\\graphics\\down01.bmp");

protected:
    void entered(QListWidgetItem* item) override;
    void left(QListWidgetItem* item) override;
    bool sourcegives() const override { return true; }

private:
    void setdirection(QListWidgetItem* item, bool descending) const;
    void optionchosen();
};

// The two outside procedures of the order text: the descending clause taken off each entry (the
// flags say which had it), and put back.
void splitorderfieldsoptions(QStringList& entries, QList<bool>& descending);
void adddescendingclause(QStringList& entries, const QList<bool>& descending);
