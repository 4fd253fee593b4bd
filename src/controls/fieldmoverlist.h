#pragma once
// fieldmoverlist: two lists side by side, the available items (lstSource) and the selected ones
// (lstSelected), with the buttons Add ">", Add All ">>", Remove "<" and Remove All "<<" between
// them. Items move by the buttons, by a double click and by dragging them to the other list; the
// selected list's order is the result. Shift+"?" in a list selects all its items.
//
// Add moves every selected available item, in list order; Remove does the same back, and with no
// item selected in a non-empty selected list it moves the first one. A drag starts once the
// pointer has moved more than dragthreshold pixels (8: nine pixels start one, eight do not) from
// where the button went down; a drop on the other list runs Add or Remove, a drop on the list it
// came from does nothing.
//
// In single-item mode (lmultiselect false, set up by Init) both lists hold one selected item at a
// time, Add All and Remove All are hidden, and Add, a double click or a drag from the available
// list work only while the selected list is empty.
//
//   mover.lstSource->addItem("Ohio"); mover.lstSource->addItem("Iowa");
//   mover.selectall(mover.lstSource); mover.cmdAdd->click();   // both selected, in that order
#include "core/basecontrols/ccontainerwidget.h"

#include <QPoint>
#include <functional>

class cCommandButton;
class QListWidget;
class QListWidgetItem;

class fieldmoverlist : public ccontainerwidget {
    Q_OBJECT
    Q_PROPERTY(bool lmultiselect MEMBER lmultiselect)
    Q_PROPERTY(int dragthreshold MEMBER dragthreshold)
public:
    explicit fieldmoverlist(QWidget* parent = nullptr);

    bool Init() override;
    // In single-item mode Add is enabled only while the selected list is empty.
    Q_INVOKABLE void refreshmoverbuttons();
    void selectall(QListWidget* list);
    // Empties the named list ("This.lstSource" or "This.lstSelected"), or appends items to it.
    void removelistitems(const QString& tclist);
    void insertlistitems(const QString& tclist, const QStringList& items);

    // The texts of a list's items, in order.
    static QStringList itemsof(const QListWidget* list);

    QListWidget* lstSource = nullptr;
    QListWidget* lstSelected = nullptr;
    cCommandButton* cmdAdd = nullptr;
    cCommandButton* cmdAddAll = nullptr;
    cCommandButton* cmdRemove = nullptr;
    cCommandButton* cmdRemoveAll = nullptr;
    bool lmultiselect = true;
    int mousex = 0;
    int mousey = 0;
    int dragthreshold = 8;
    // Runs after every move of items (the holder refreshes what depends on the lists).
    std::function<void()> changed;
    QString candropicon = QStringLiteral("..\\graphics\\dragmove.cur");
    QString nodropicon = QStringLiteral("..\\graphics\\nodrop01.cur");

    void add();
    void remove();
    void addall();
    void removeall();

protected:
    // An item that has just entered the selected list, and one that has just left it.
    virtual void entered(QListWidgetItem* item) { (void)item; }
    virtual void left(QListWidgetItem* item) { (void)item; }
    // Whether items may go from the available list to the selected one now.
    virtual bool mayadd() const;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void layoutmembers(int top);

private:
    void moveitem(QListWidget* from, int row, QListWidget* to);
    void movechosen(QListWidget* from, QListWidget* to);
    void startdrag(QListWidget* from);
    QListWidget* listof(QObject* watched) const;

    QListWidget* m_dragFrom = nullptr;
};
