// The popup buttons of a bug entry form and the pick list they drop: what the list shows and
// where, how a row is chosen and what that writes, closing without a choice (the Exit button and
// Esc through the form), the search box, and the hand-over to the lookup's own entry form.
#include "forms/entry/lookupform.h"

#include "core/cgridcolumn.h"
#include "core/ccursormodel.h"
#include "platform/ui/scriptedwaitwindow.h"

#include <QHeaderView>

using namespace lookuptest;

namespace {

class PickList : public LookupTest {
protected:
    // Clicks the button and checks that the list came up with the focus in its grid.
    void drop(cpopupbutton* b) {
        press(b);
        ASSERT_TRUE(list());
        ASSERT_TRUE(list()->isVisible());
        ASSERT_EQ(focus(), list()->Grid1);
    }
};

} // namespace

TEST_F(PickList, DropsBelowItsBoxFilledFromItsAliasWithTheFocusInTheGrid) {
    EXPECT_FALSE(list()); // added by the first click
    drop(f->cmdProject);
    csearchpopup* l = list();
    EXPECT_EQ(l->parentWidget(), f); // a member of the form, not of the button's container
    EXPECT_EQ(gridRows(), (QStringList{"Velkar", "Zovave Daz", "Drumsey"}));
    EXPECT_EQ(l->Grid1->model()->headerData(0, Qt::Horizontal).toString(), "Project");
    EXPECT_EQ(l->Grid1->horizontalHeader()->height(), 15);
    EXPECT_EQ(l->Grid1->RecordSource, "v_Project");
    EXPECT_EQ(l->cpopupbutton, "THISFORM.cntProject.cmdProject");
    EXPECT_EQ(f->cmdProject->Tag, "THISFORM.cntProject.cmdProject");
    EXPECT_EQ(l->ctextbox, "THISFORM.cntProject.txtProject");
    // Under the box, left edges lined up, in the form's coordinates: box top 204, height 22.
    EXPECT_EQ(l->geometry(), QRect(15, 204 + 22 + 2, 320, 177));
    EXPECT_EQ(gridRow(), 0); // the lookup cursor's current row
    EXPECT_TRUE(l->cmdNew->isVisible());
    EXPECT_TRUE(l->cmdEdit->isVisible());
    EXPECT_TRUE(l->cmdSearch->isVisible());
    EXPECT_FALSE(l->txtSearch->isVisible());
}

TEST_F(PickList, ChoosingARowWritesItsKeyShowsItsNameAndGivesTheFocusBack) {
    struct Way {
        const char* name;
        std::function<void(PickList&)> choose;
    };
    const Way ways[] = {
        {"Enter", [](PickList& t) { t.key(Qt::Key_Return); }},
        {"Select button", [](PickList& t) { t.press(t.list()->cmdSelect); }},
        {"double click", [](PickList& t) {
             cgrid* g = t.list()->Grid1;
             const QRect cell = g->visualRect(g->currentIndex());
             QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cell.center());
         }},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        cursor("v_Bugs").setValue("project", rt::Value("Velkar"));
        f->txtProject->setFocus(Qt::OtherFocusReason);
        drop(f->cmdProject);
        key(Qt::Key_Down);
        key(Qt::Key_Down); // the user walks to Drumsey
        EXPECT_EQ(gridRow(), 2);
        EXPECT_EQ(cursor("v_Project").recNo(), 3);
        w.choose(*this);
        EXPECT_FALSE(list()->isVisible());
        EXPECT_EQ(bugValue("project"), "Drumsey");
        EXPECT_EQ(f->txtProject->text().trimmed(), "Drumsey");
        EXPECT_EQ(focus(), f->txtProject);
        EXPECT_FALSE(f->isreleased());
    }
}

TEST_F(PickList, ClosingWithoutAChoiceWritesNothingAndKeepsTheFormOpen) {
    struct Way {
        const char* name;
        bool searchOpen;
        std::function<void(PickList&)> close;
    };
    const Way ways[] = {
        {"Exit button", false, [](PickList& t) { t.press(t.list()->cmdExit); }},
        {"Esc in the grid", false, [](PickList& t) { t.key(Qt::Key_Escape); }},
        {"Esc in the search box", true, [](PickList& t) { t.key(Qt::Key_Escape); }},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        cursor("v_Project").goTop();
        f->txtProject->setFocus(Qt::OtherFocusReason);
        drop(f->cmdProject);
        key(Qt::Key_Down);
        if (w.searchOpen) {
            press(list()->cmdSearch);
            type("dr");
            ASSERT_EQ(focus(), list()->txtSearch);
        }
        w.close(*this);
        EXPECT_FALSE(list()->isVisible());
        EXPECT_FALSE(f->isreleased());
        EXPECT_EQ(bugValue("project"), "Velkar");
        EXPECT_EQ(cursor("v_Bugs").fieldState("project"), 1); // not even written back unchanged
        EXPECT_EQ(cursor("v_Project").recNo(), 2); // no search ran (it would find Drumsey)
        EXPECT_EQ(focus(), f->txtProject);
    }
    EXPECT_TRUE(boxes().isEmpty()); // the form asked nothing: it was never closing
}

TEST_F(PickList, TheSearchBoxFindsTheFirstRowThatBeginsWithTheTypedText) {
    struct Case {
        const char* typed;
        int recNo; // 0: no current row
    } const cases[] = {{"dr", 3}, {" zo ", 2}, {"VELKAR", 1}, {"x", 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        cursor("v_Project").go(2);
        f->txtProject->setFocus(Qt::OtherFocusReason);
        drop(f->cmdProject);
        key(Qt::Key_Right); // into the name column: it becomes the searched field
        press(list()->cmdSearch);
        ASSERT_EQ(focus(), list()->txtSearch);
        EXPECT_TRUE(list()->txtSearch->isVisible());
        EXPECT_EQ(list()->txtSearch->InputMask(), QString(30, 'X')); // as wide as the name
        type(k.typed);
        key(Qt::Key_Tab);
        EXPECT_EQ(focus(), list()->Grid1);
        EXPECT_FALSE(list()->txtSearch->isVisible());
        EXPECT_TRUE(list()->txtSearch->text().trimmed().isEmpty());
        if (k.recNo) {
            EXPECT_EQ(cursor("v_Project").recNo(), k.recNo);
            EXPECT_EQ(gridRow(), k.recNo - 1);
        } else {
            EXPECT_TRUE(cursor("v_Project").eof());
            EXPECT_EQ(gridRow(), -1);
        }
        press(list()->cmdExit);
    }
    EXPECT_EQ(list()->csearchfield, "v_Project.cname");
}

TEST_F(PickList, ALetterTypedInTheGridOpensTheSearchBoxWithIt) {
    drop(f->cmdProject);
    key(Qt::Key_Right);
    type("z");
    deliverKeys();
    EXPECT_EQ(focus(), list()->txtSearch);
    EXPECT_EQ(list()->txtSearch->text().trimmed(), "z");
    key(Qt::Key_Return); // Enter searches as Tab does
    EXPECT_EQ(cursor("v_Project").recNo(), 2);
    key(Qt::Key_Return); // and Enter in the grid chooses the row found
    EXPECT_EQ(bugValue("project"), "Zovave Daz");
}

TEST_F(PickList, SelectingAfterAFailedSearchWritesTheEmptyValue) {
    drop(f->cmdProject);
    key(Qt::Key_Right);
    press(list()->cmdSearch);
    type("nothing");
    key(Qt::Key_Tab);
    key(Qt::Key_Return);
    EXPECT_EQ(bugValue("project"), "");
}

TEST_F(PickList, ANumericColumnIsSearchedByItsValue) {
    rt::DataSession& s = f->datasession();
    s.open(rt::Cursor::create({rt::FieldInfo{"namount", rt::Type::Numeric, 5, 0}}), "c_amounts");
    rt::Cursor& amounts = *s.cursor("c_amounts");
    for (int n : {10, 20, 30}) {
        amounts.appendBlank();
        amounts.setValue("namount", rt::Value(double(n), 0));
    }
    f->cmdSolver->calias = "c_amounts";
    f->cmdSolver->columncount = 1;
    f->cmdSolver->ccolumn1 = "namount";
    struct Case {
        const char* typed;
        int recNo;
    } const cases[] = {{"20", 2}, {"25", 0}, {"30 dollars", 3}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        amounts.goTop();
        drop(f->cmdSolver);
        EXPECT_EQ(gridRows(), (QStringList{"10", "20", "30"}));
        press(list()->cmdSearch);
        type(k.typed);
        key(Qt::Key_Tab);
        EXPECT_EQ(amounts.eof() ? 0 : amounts.recNo(), k.recNo);
        press(list()->cmdExit);
    }
}

TEST_F(PickList, WithoutASearchedFieldTheSearchBoxStaysWithItsText) {
    drop(f->cmdSolver); // no column entered yet: nothing to search
    list()->csearchfield.clear();
    press(list()->cmdSearch);
    type("Ben");
    key(Qt::Key_Tab);
    EXPECT_TRUE(list()->txtSearch->isVisible());
    EXPECT_EQ(list()->txtSearch->text().trimmed(), "Ben");
    EXPECT_EQ(cursor("v_Person").recNo(), 1);
}
