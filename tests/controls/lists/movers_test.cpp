// The mover lists through their buttons, double clicks, drops and keys.
#include "controls/moverlists.h"
#include "controls/housingcontrols.h"
#include "core/basecontrols/clistbox.h"
#include "core/basecontrols/coptiongroup.h"

#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The texts from top to bottom, so a comparison checks the order as well as the contents.
QStringList items(const QListWidget* l) {
    QStringList texts;
    for (int i = 0; i < l->count(); ++i) texts << l->item(i)->text();
    return texts;
}

// Replaces the selection. The list is walked from the top, so the order of texts has no effect,
// and a text the list does not hold is passed over silently.
void select(QListWidget* l, const QStringList& texts) {
    l->clearSelection();
    for (int i = 0; i < l->count(); ++i)
        if (texts.contains(l->item(i)->text())) l->item(i)->setSelected(true);
}

TEST(FieldMover, ButtonsMoveTheSelectedItemsInListOrder) {
    fieldmoverlist m;
    m.Init();
    m.insertlistitems("This.lstSource", {"Alabama", "Iowa", "Ohio", "Utah"});
    // Named in the reverse of list order on purpose: Iowa still arrives before Utah.
    select(m.lstSource, {"Utah", "Iowa"});
    m.cmdAdd->click();
    EXPECT_EQ(items(m.lstSource), (QStringList{"Alabama", "Ohio"}));
    EXPECT_EQ(items(m.lstSelected), (QStringList{"Iowa", "Utah"}));
    // Remove with nothing selected takes the first item back.
    m.lstSelected->clearSelection();
    m.cmdRemove->click();
    EXPECT_EQ(items(m.lstSelected), QStringList{"Utah"});
    // The returned item goes to the end of the source list and not back to its old place between
    // Alabama and Ohio.
    EXPECT_EQ(items(m.lstSource), (QStringList{"Alabama", "Ohio", "Iowa"}));
    m.cmdAddAll->click();
    EXPECT_TRUE(items(m.lstSource).isEmpty());
    // Adding all appends behind what is already selected, so Utah stays first.
    EXPECT_EQ(items(m.lstSelected), (QStringList{"Utah", "Alabama", "Ohio", "Iowa"}));
    m.cmdRemoveAll->click();
    EXPECT_TRUE(items(m.lstSelected).isEmpty());
    // A double click moves the item across; Shift+? selects a whole list.
    emit m.lstSource->itemDoubleClicked(m.lstSource->findItems("Ohio", Qt::MatchExactly).first());
    EXPECT_EQ(items(m.lstSelected), QStringList{"Ohio"});
    QTest::keyClick(m.lstSource, '?', Qt::ShiftModifier);
    // Ohio has just gone across, so three of the four names are left to select.
    EXPECT_EQ(m.lstSource->selectedItems().size(), 3);
    m.removelistitems("This.lstSource");
    EXPECT_EQ(m.lstSource->count(), 0);
}

TEST(FieldMover, SingleItemModeTakesOneItem) {
    fieldmoverlist m;
    // Set before Init, which reads it to hide the two buttons that move everything.
    m.lmultiselect = false;
    m.Init();
    EXPECT_TRUE(m.cmdAddAll->isHidden());
    EXPECT_TRUE(m.cmdRemoveAll->isHidden());
    m.insertlistitems("This.lstSource", {"Iowa", "Ohio"});
    select(m.lstSource, {"Iowa"});
    m.cmdAdd->click();
    EXPECT_EQ(items(m.lstSelected), QStringList{"Iowa"});
    EXPECT_FALSE(m.cmdAdd->isEnabled());
    // Double clicks and drops do not go through the disabled Add button, so each has to respect
    // the limit of one by itself. Ohio is still in the source list and must stay there.
    emit m.lstSource->itemDoubleClicked(m.lstSource->item(0));
    m.dropon(m.lstSelected, m.lstSource);
    EXPECT_EQ(items(m.lstSelected), QStringList{"Iowa"});
    m.cmdRemove->click();
    EXPECT_TRUE(m.cmdAdd->isEnabled());
}

TEST(FieldMover, ADragStartsPastTheThresholdAndADropOnItsOwnListChangesNothing) {
    fieldmoverlist m;
    // Stands for the point where the mouse was pressed. A drag starts once either direction is
    // more than 8 pixels away: 28 is 8 off and does not count, 29 is 9 off and does. The
    // directions are not added up, so (12, 28), 8 off in both, is no drag.
    m.mousex = 20;
    m.mousey = 20;
    const struct {
        QPoint to;
        bool starts;
    } cases[] = {{{28, 20}, false}, {{29, 20}, true}, {{20, 12}, false}, {{20, 11}, true}, {{12, 28}, false}};
    for (const auto& c : cases) EXPECT_EQ(m.beyondthreshold(c.to), c.starts) << c.to.x() << "," << c.to.y();
    m.insertlistitems("This.lstSource", {"Iowa", "Ohio"});
    select(m.lstSource, {"Ohio"});
    m.dropon(m.lstSource, m.lstSource);
    EXPECT_EQ(m.lstSelected->count(), 0);
    // The list dropped on comes first and the list the items come from second.
    m.dropon(m.lstSelected, m.lstSource);
    EXPECT_EQ(items(m.lstSelected), QStringList{"Ohio"});
    m.dropon(m.lstSource, m.lstSelected);
    EXPECT_EQ(m.lstSelected->count(), 0);
}

TEST(FieldMover, AnItemDraggedByItsMoverBarTakesTheRowWhereItIsLetGo) {
    fieldmoverlist m;
    m.resize(400, 300);
    m.Init();
    // Item rectangles and mouse positions need a laid-out list, so the mover is shown first.
    m.show();
    m.insertlistitems("This.lstSelected", {"Alabama", "Iowa", "Ohio", "Utah"});
    // An item view takes mouse events on its viewport, and visualItemRect gives its rectangles in
    // the same coordinates.
    QWidget* view = m.lstSelected->viewport();
    const auto rowPoint = [&](int row, int x) {
        return QPoint(x, m.lstSelected->visualItemRect(m.lstSelected->item(row)).center().y());
    };
    // The cases build on each other, each starting from the order the last one left. The first
    // takes Alabama from row 0 and lets it go on row 2, giving Iowa, Ohio, Alabama, Utah; the
    // second brings Utah from the bottom to the top.
    const struct {
        int from, to;
        int x; // where the press lands: on the bar, or on the item
        QStringList order;
    } cases[] = {
        {0, 2, 3, {"Iowa", "Ohio", "Alabama", "Utah"}},
        {3, 0, 3, {"Utah", "Iowa", "Ohio", "Alabama"}},
        {1, 1, 3, {"Utah", "Iowa", "Ohio", "Alabama"}},
        {0, 3, 40, {"Utah", "Iowa", "Ohio", "Alabama"}}, // not by the bar: no reorder
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << " at x " << c.x);
        QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, rowPoint(c.from, c.x));
        QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, rowPoint(c.to, c.x));
        EXPECT_EQ(items(m.lstSelected), c.order);
    }
}

TEST(OrderMover, AnOrderTextLoadsAndReadsBack) {
    ordermoverlist m;
    m.Init();
    const QStringList all{"nrent", "cname", "ddate", "cid", "czip"};
    // The order text fills the right-hand list in its own order, with DESC kept as a mark apart
    // from the item's name. The fields it does not mention go to the left, sorted: cid, czip,
    // nrent, although nrent was given first.
    m.setselectedorders("cname,ddate DESC", all);
    EXPECT_EQ(items(m.lstSource), (QStringList{"cid", "czip", "nrent"}));
    EXPECT_EQ(items(m.lstSelected), (QStringList{"cname", "ddate"}));
    EXPECT_FALSE(m.isdescending(0));
    EXPECT_TRUE(m.isdescending(1));
    EXPECT_EQ(m.getselectedorders(), "cname,ddate DESC");
    // An empty text clears the earlier choice, so all five fields return to the source.
    m.setselectedorders("", all);
    EXPECT_EQ(m.lstSource->count(), 5);
    EXPECT_EQ(m.getselectedorders(), "");
}

TEST(OrderMover, TheOptionGivesItsDirectionToSelectedAndNewItems) {
    ordermoverlist m;
    m.Init();
    m.setselectedorders("cid,cname,czip", {"cid", "cname", "czip", "ddate"});
    select(m.lstSelected, {"cid", "czip"});
    // The second option is descending and applies to the selected items alone, so cname, between
    // the two, keeps its ascending order.
    m.opgOrderOptions->button(2)->click();
    EXPECT_EQ(m.getselectedorders(), "cid DESC,cname,czip DESC");
    select(m.lstSource, {"ddate"});
    m.cmdAdd->click();
    // ddate was added at the end, index 3, while descending was still the chosen option, and took
    // that direction with it.
    EXPECT_TRUE(m.isdescending(3));
    // An item going back loses its direction and lands in its sorted place.
    select(m.lstSelected, {"cid"});
    m.cmdRemove->click();
    EXPECT_EQ(items(m.lstSource), QStringList{"cid"});
    m.opgOrderOptions->button(1)->click();
    select(m.lstSource, {"cid"});
    m.cmdAdd->click();
    // cid had been descending and comes back ascending, at the end, with the option now in force.
    // czip and ddate keep DESC, so the click on ascending changed neither.
    EXPECT_EQ(m.getselectedorders(), "cname,czip DESC,ddate DESC,cid");
}

TEST(OrderText, TheDescendingClauseComesOffAndBack) {
    QStringList entries{"cname", "ddate DESC", "nrent desc"};
    QList<bool> descending;
    // Both arguments are changed in place: the entries lose their clause, and the flags get one
    // value per entry at the same position. The clause is recognized in either case but written
    // back in capitals, so "nrent desc" returns as "nrent DESC".
    splitorderfieldsoptions(entries, descending);
    EXPECT_EQ(entries, (QStringList{"cname", "ddate", "nrent"}));
    EXPECT_EQ(descending, (QList<bool>{false, true, true}));
    adddescendingclause(entries, descending);
    EXPECT_EQ(entries, (QStringList{"cname", "ddate DESC", "nrent DESC"}));
}

} // namespace
