// The popup buttons of a bug entry form and the pick list they drop: what the list shows and
// where, how a row is chosen and what that writes, closing without a choice (the Exit button and
// Esc through the form), the search box, and the hand-over to the lookup's own entry form.
#include "forms/entry/lookupform.h"

#include "core/basecontrols/cgridcolumn.h"
#include "core/data/ccursormodel.h"
#include "core/basecontrols/cpageframe.h"
#include "controls/cpopupbuttonold.h"
#include "controls/csqlpopupbutton.h"
#include "platform/object/objectproperty.h"

#include <QPointer>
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

TEST_F(PickList, ColumnsWidenToFillTheGridOnlyWhenTheyFitBesideTheMargin) {
    // Two columns of a six-character field: each 50 pixels wide (the least), W = 100. The margin
    // is chosen so that W + margin is the total of the case.
    const int average = QFontMetrics(f->cmdSolver->font()).averageCharWidth();
    ASSERT_LT(6 * average, 50);
    struct Case {
        int total;
        bool bothScrollBars;
        int width;
    } const cases[] = {
        {206, false, 104}, // each gains (314 - 206) / 2
        {318, false, 48},  // beyond the grid's 314, within the popup's 320: a negative share
        {320, false, 47},  // (314 - 320) / 2 = -3
        {321, true, 50},   // does not fit: both scroll bars, widths as they are
    };
    f->cmdSolver->ccolumn2 = "cid";
    for (const Case& k : cases) {
        SCOPED_TRACE(k.total);
        f->cmdSolver->nscrollbarwidth = k.total - 100;
        drop(f->cmdSolver);
        cgrid* g = list()->Grid1;
        EXPECT_EQ(g->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff, k.bothScrollBars);
        EXPECT_EQ(g->columnWidth(0), k.width);
        EXPECT_EQ(g->columnWidth(1), k.width);
        press(list()->cmdExit);
    }
    // A field wider than the least width: its declared width in average characters.
    f->cmdSolver->ccolumn2 = "cname";
    f->cmdSolver->nscrollbarwidth = 320;
    drop(f->cmdSolver);
    EXPECT_EQ(list()->Grid1->columnWidth(1), 30 * average);
}

TEST_F(PickList, HeightAlignmentAndDirectionPlaceThePopup) {
    struct Case {
        int nheight;
        bool down, leftAligned, headers;
        QRect popup;
        int gridHeight, buttonsTop, headerHeight;
    } const cases[] = {
        // The box is at (10, 240), 150 x 22 in the form; the button's right edge at 184.
        {0, true, true, true, {10, 264, 320, 177}, 147, 151, 15},
        {-10, true, true, true, {10, 264, 320, 167}, 137, 2 + 137 + 1, 15},
        {0, false, true, false, {10, 240 - 2 - 177, 320, 177}, 147, 151, 0},
        {0, true, false, true, {184 - 320, 264, 320, 177}, 147, 151, 15},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.nheight);
        f->cmdSolver->nheight = k.nheight;
        f->cmdSolver->lupordown = k.down;
        f->cmdSolver->lalignment = k.leftAligned;
        f->cmdSolver->ldisplayheaders = k.headers;
        drop(f->cmdSolver);
        EXPECT_EQ(list()->geometry(), k.popup);
        EXPECT_EQ(list()->Grid1->height(), k.gridHeight);
        for (QWidget* b : {static_cast<QWidget*>(list()->cmdExit), static_cast<QWidget*>(list()->cmdNew)})
            EXPECT_EQ(b->y(), k.buttonsTop);
        EXPECT_EQ(list()->txtSearch->y(), k.buttonsTop);
        EXPECT_EQ(list()->Grid1->horizontalHeader()->isVisible() ? list()->Grid1->horizontalHeader()->height() : 0,
                  k.headerHeight);
        press(list()->cmdExit);
    }
}

TEST_F(PickList, TheValueReturnedFollowsTheBoxKeyFieldOrTheBoundColumn) {
    // The solver box names no key field: the field at nboundcolumn of the lookup is returned,
    // the first one when nboundcolumn is outside the lookup's fields.
    struct Case {
        int nboundcolumn;
        const char* written;
    } const cases[] = {{2, "Ben Osei"}, {1, "000002"}, {9, "000002"}, {0, "000002"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.nboundcolumn);
        f->cmdSolver->nboundcolumn = k.nboundcolumn;
        drop(f->cmdSolver);
        key(Qt::Key_Down);
        key(Qt::Key_Return);
        EXPECT_EQ(bugValue("solvedby"), k.written);
        EXPECT_EQ(f->txtSolver->text().trimmed(), "Ben Osei"); // the display field, whatever is returned
        EXPECT_EQ(f->cmdSolver->creturnvalue.toString().trimmed(), k.written);
    }
}

TEST_F(PickList, AValueTheFieldHoldsAlreadyIsNotWrittenAndADisplayOnlyBoxWritesNothing) {
    drop(f->cmdProject); // the bug's project is Velkar, the first row
    key(Qt::Key_Return);
    EXPECT_EQ(cursor("v_Bugs").fieldState("project"), 1);
    EXPECT_EQ(f->txtProject->text().trimmed(), "Velkar");

    f->txtProject->ldisplayonly = true;
    drop(f->cmdProject);
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_EQ(f->txtProject->text().trimmed(), "Zovave Daz"); // shown, not stored
    EXPECT_EQ(bugValue("project"), "Velkar");
    EXPECT_EQ(cursor("v_Bugs").fieldState("project"), 1);
}

TEST_F(PickList, TwoButtonsShareTheOnePopupAndEachConfiguresIt) {
    drop(f->cmdProject);
    csearchpopup* first = list();
    press(first->cmdExit);
    drop(f->cmdSolver);
    EXPECT_EQ(list(), first);
    EXPECT_EQ(f->findChildren<csearchpopup*>().size(), 1);
    EXPECT_EQ(gridRows(), (QStringList{"000001|Ada Fenwick", "000002|Ben Osei"}));
    EXPECT_EQ(list()->Grid1->model()->headerData(1, Qt::Horizontal).toString(), "Name");
    EXPECT_EQ(list()->cpopupbutton, "THISFORM.cmdSolver");
    EXPECT_EQ(list()->nboundcolumn, 2);
    key(Qt::Key_Return);
    EXPECT_EQ(bugValue("solvedby"), "Ada Fenwick"); // the solver's button took the choice
    EXPECT_EQ(bugValue("project"), "Velkar");
}

TEST_F(PickList, NothingDropsOnAPrototypeFormOrWithoutAnOpenLookup) {
    f->setProperty("lPrototypeForm", true);
    press(f->cmdProject);
    EXPECT_FALSE(list());
    f->setProperty("lPrototypeForm", false);

    f->cmdProject->calias = "v_NotOpen";
    press(f->cmdProject);
    EXPECT_FALSE(list());
    EXPECT_EQ(boxes().size(), 1); // the work-area guard tells
}

TEST_F(PickList, TurningAPageHidesTheOpenPopupWithoutAChoice) {
    auto* pages = new cpageframe(f);
    pages->setGeometry(200, 10, 200, 100);
    pages->show();
    drop(f->cmdProject);
    key(Qt::Key_Down);
    pages->setCurrentIndex(1);
    EXPECT_FALSE(list()->isVisible());
    EXPECT_EQ(bugValue("project"), "Velkar");
}

namespace {

class PickListForms : public PickList {
protected:
    CBaseForm* opened() const {
        CBaseForm* top = CBaseForm::activeform();
        return top != f ? top : nullptr;
    }
};

} // namespace

TEST_F(PickListForms, NewOpensTheLookupsEntryFormOnANewRecord) {
    drop(f->cmdProject);
    press(list()->cmdNew);
    EXPECT_FALSE(list()->isVisible());
    CBaseForm* projects = opened();
    ASSERT_TRUE(projects);
    EXPECT_EQ(projects->caption(), "Projects:1");
    rt::Cursor& rows = *projects->datasession().cursor("v_Project");
    EXPECT_EQ(rows.fieldState("cname"), 3); // an added row
    EXPECT_FALSE(goApp->lopenforminnewmode); // the form took the request
}

TEST_F(PickListForms, EditOpensItOnTheChosenRowAndTheHandOverIsCleared) {
    drop(f->cmdProject);
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    press(list()->cmdEdit);
    CBaseForm* projects = opened();
    ASSERT_TRUE(projects);
    rt::Cursor& rows = *projects->datasession().cursor("v_Project");
    EXPECT_EQ(rows.value("cid").toString(), "000003");
    EXPECT_EQ(rows.fieldState("cname"), 1);
    EXPECT_TRUE(goApp->cKeyFieldName.isEmpty());
    EXPECT_TRUE(goApp->cKeyFieldValue.isEmpty());
    EXPECT_EQ(bugValue("project"), "Velkar"); // nothing chosen
}

TEST_F(PickListForms, WithoutAFormToRunNothingOpensAndTheUserIsTold) {
    f->cmdProject->cformtorun.clear();
    for (const char* button : {"cmdNew", "cmdEdit"}) {
        SCOPED_TRACE(button);
        const qsizetype before = notices().size();
        drop(f->cmdProject);
        press(list()->findChild<QWidget*>(button));
        EXPECT_EQ(notices().mid(before),
                  QStringList{"The form to run has not been specified in cFromToRun property"});
        EXPECT_FALSE(opened());
        EXPECT_FALSE(list()->isVisible());
        EXPECT_FALSE(goApp->lopenforminnewmode);
        EXPECT_TRUE(goApp->cKeyFieldName.isEmpty()); // Edit takes its hand-over back
        EXPECT_TRUE(goApp->cKeyFieldValue.isEmpty());
    }
    EXPECT_FALSE(f->cmdProject->New());
}

// A form the rights refuse once New or Edit is pressed did not run: neither the new-record
// request nor the key is left for the next form opened.
TEST_F(PickListForms, AFormRefusedWhenItIsOpenedTakesTheHandOverBack) {
    goApp->lmasteruser = false;
    goApp->aForms = {{"PROJECTENTRYFORM", false}}; // the buttons were offered before this
    for (const char* button : {"cmdNew", "cmdEdit"}) {
        SCOPED_TRACE(button);
        const qsizetype before = boxes().size();
        drop(f->cmdProject);
        key(Qt::Key_Down);
        press(list()->findChild<QWidget*>(button));
        EXPECT_EQ(boxes().mid(before), QStringList{"Security restriction !"});
        EXPECT_FALSE(opened());
        EXPECT_FALSE(goApp->lopenforminnewmode);
        EXPECT_TRUE(goApp->cKeyFieldName.isEmpty());
        EXPECT_TRUE(goApp->cKeyFieldValue.isEmpty());
    }
    EXPECT_FALSE(f->cmdProject->New());
}

TEST_F(PickListForms, EditWithoutAKeyFieldOnlyClosesThePopup) {
    f->cmdProject->ckeyfieldname.clear();
    drop(f->cmdProject);
    press(list()->cmdEdit);
    EXPECT_FALSE(list()->isVisible());
    EXPECT_FALSE(opened());
    EXPECT_TRUE(notices().isEmpty());
    EXPECT_EQ(focus(), f->txtProject);
}

TEST_F(PickListForms, AFormTheUserMayNotOpenHidesNewAndEdit) {
    goApp->lmasteruser = false;
    goApp->aForms = {{"PROJECTENTRYFORM", false}};
    f->cmdProject->Init();
    EXPECT_FALSE(f->cmdProject->lnewbutton);
    EXPECT_FALSE(f->cmdProject->leditbutton);
    drop(f->cmdProject);
    EXPECT_FALSE(list()->cmdNew->isVisible());
    EXPECT_FALSE(list()->cmdEdit->isVisible());
    EXPECT_TRUE(list()->cmdSearch->isVisible());

    goApp->aForms = {{"PROJECTENTRYFORM", true}};
    f->cmdSolver->cformtorun = "ProjectEntryForm";
    f->cmdSolver->Init();
    EXPECT_TRUE(f->cmdSolver->lnewbutton);
    EXPECT_TRUE(f->cmdSolver->leditbutton);
}

namespace {

// A box that stands for the query-based search box: it also keeps ldatachange.
class SqlLookupBox : public LookupBox {
    Q_OBJECT
    Q_PROPERTY(bool ldatachange MEMBER ldatachange)
public:
    using LookupBox::LookupBox;
    bool ldatachange = false;
};

// The project box and a query-based button beside it, over v_Project.
class SqlPickList : public PickList {
protected:
    void SetUp() override {
        PickList::SetUp();
        box = new SqlLookupBox(f);
        box->setObjectName("txtSqlProject");
        box->setGeometry(10, 10, 150, 22);
        box->cdisplayfield = "v_Project.cname";
        box->ccursorfield = "v_Project.cid"; // not looked at: the bound column counts
        box->cboundfield = "v_Bugs.project";
        button = new csqlpopupbutton(f);
        button->setObjectName("cmdSqlProject");
        button->setGeometry(162, 10, 22, 22);
        button->calias = "v_Project";
        button->ccolumn1 = "cname";
        button->nboundcolumn = 2;
        button->clinkedobj = "THISFORM.txtSqlProject";
        box->setVisible(true);
        button->show();
        button->Init();
        box->setFocus(Qt::OtherFocusReason);
    }
    SqlLookupBox* box = nullptr;
    csqlpopupbutton* button = nullptr;
};

} // namespace

TEST_F(SqlPickList, TheQueryFindsTheFirstRowByRecordNumberAndLeavesTheCursorWhenNoneMatches) {
    rt::DataSession& s = f->datasession();
    s.open(rt::Cursor::create({rt::FieldInfo{"namount", rt::Type::Numeric, 5, 0}}), "c_amounts");
    rt::Cursor& amounts = *s.cursor("c_amounts");
    for (int n : {30, 10, 20}) { // record order 30, 10, 20
        amounts.appendBlank();
        amounts.setValue("namount", rt::Value(double(n), 0));
    }
    struct Case {
        const char* alias;
        const char* field;
        const char* typed;
        int start, recNo; // where the cursor is before and after the search
    } const cases[] = {
        {"v_Project", "cname", "dr", 1, 3},   {"v_Project", "cname", " ZO ", 1, 2},
        {"v_Project", "cname", "x", 2, 2},    {"c_amounts", "namount", "25", 2, 1},
        {"c_amounts", "namount", "15", 2, 1}, {"c_amounts", "namount", "35", 3, 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        button->calias = k.alias;
        button->ccolumn1 = k.field;
        s.cursor(k.alias)->go(k.start);
        drop(button);
        EXPECT_EQ(rt::className(list()), "csqlsearchpopup");
        press(list()->cmdSearch);
        type(k.typed);
        key(Qt::Key_Tab);
        EXPECT_EQ(s.cursor(k.alias)->recNo(), k.recNo);
        EXPECT_FALSE(list()->txtSearch->isVisible());
        EXPECT_EQ(focus(), list()->Grid1);
        press(list()->cmdExit);
    }
}

TEST_F(SqlPickList, AChoiceReturnsTheBoundColumnAndMarksTheBoxChanged) {
    struct Case {
        const char* bound;
        int row;
        const char* after;
    } const cases[] = {
        {"Velkar", 1, "Zovave Daz"},
        {"Drumsey and more", 2, "Drumsey and more"}, // begins with the choice: not written
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.bound);
        cursor("v_Bugs").setValue("project", rt::Value(k.bound));
        box->ldatachange = false;
        cursor("v_Project").goTop();
        box->setFocus(Qt::OtherFocusReason);
        drop(button);
        for (int i = 0; i < k.row; ++i) key(Qt::Key_Down);
        key(Qt::Key_Return);
        EXPECT_EQ(bugValue("project"), k.after);
        EXPECT_TRUE(box->ldatachange);
        EXPECT_EQ(focus(), box);
    }
}

TEST_F(SqlPickList, EscInsideItClosesTheFormAndAPathOfItsOwnNamesTheButton) {
    button->cfullpath = "THISFORM.cmdSqlProject";
    button->Init();
    EXPECT_EQ(button->Tag, "THISFORM.cmdSqlProject");
    button->cfullpath = "THISFORM.cmdProject"; // names no such button from the form: not taken
    button->Init();
    EXPECT_EQ(button->getpath(), "THISFORM.cmdSqlProject");
    EXPECT_EQ(button->Tag, "THISFORM.cmdSqlProject");

    drop(button);
    press(list()->cmdSearch);
    type("dr");
    QPointer<LookupForm> alive(f);
    key(Qt::Key_Escape);
    EXPECT_TRUE(!alive || f->isreleased());
}

TEST_F(SqlPickList, TheFirstKindClickedGivesThePopupItsClassAndTheOtherReusesIt) {
    drop(button);
    csearchpopup* sqlList = list();
    press(sqlList->cmdExit);
    f->txtProject->setFocus(Qt::OtherFocusReason);
    drop(f->cmdProject);
    EXPECT_EQ(list(), sqlList);
    EXPECT_EQ(rt::className(list()), "csqlsearchpopup");
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    // The query-based list returns the bound column (cid) even though the box names cname.
    EXPECT_EQ(bugValue("project"), "000002");
}
#include "picklist_test.moc"

namespace {

// The project box served by the earlier popup button, which puts its list under a name of its
// own; the box counts as a csearchtextbox unless a case says otherwise.
class OldPickList : public PickListForms {
protected:
    void SetUp() override {
        PickListForms::SetUp();
        f->txtProject->setProperty("Class", "csearchtextbox");
        button = new cpopupbuttonold(f->cntProject);
        button->setObjectName("cmdOldProject");
        button->setGeometry(182, 4, 22, 22);
        button->setVisible(true);
        button->calias = "v_Project";
        button->ccolumn1 = "cname";
        button->cpopup = "oOldList";
        button->clinkedobj = "THISFORM.cntProject.txtProject";
        button->cformtorun = "ProjectEntryForm";
        button->ckeyfieldname = "v_Project.cid";
        button->Init();
    }
    csearchpopup* oldList() const {
        return f->findChild<csearchpopup*>("oOldList", Qt::FindDirectChildrenOnly);
    }
    void dropOld() {
        press(button);
        ASSERT_TRUE(oldList());
        ASSERT_TRUE(oldList()->isVisible());
    }
    cpopupbuttonold* button = nullptr;
};

} // namespace

TEST_F(OldPickList, AChoiceIsWrittenWithoutComparingAndOnlyForASearchBox) {
    dropOld();
    EXPECT_EQ(button->caddwhere, f);
    EXPECT_EQ(oldList()->csearchfield, "v_Project.cname"); // the box's display field
    EXPECT_FALSE(list());                                   // no oPopupList beside it
    key(Qt::Key_Return); // Velkar, which the bug holds already: written again all the same
    EXPECT_EQ(cursor("v_Bugs").fieldState("project"), 2);
    EXPECT_EQ(focus(), f->txtProject);

    f->txtProject->setProperty("Class", "ctextbox");
    f->txtProject->setFocus(Qt::OtherFocusReason);
    dropOld();
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_EQ(bugValue("project"), "Velkar"); // not a search box: nothing done
}

TEST_F(OldPickList, NewOpensTheFormAsItIsAndEditHandsTheKeyOverItself) {
    goApp->lmasteruser = false;
    goApp->aForms = {{"PROJECTENTRYFORM", false}};
    button->Init();
    EXPECT_TRUE(button->lnewbutton); // no access check of its own
    goApp->aForms.clear();

    EXPECT_TRUE(button->New());
    CBaseForm* projects = opened();
    ASSERT_TRUE(projects);
    EXPECT_EQ(projects->datasession().cursor("v_Project")->fieldState("cname"), 1); // not a new row
    projects->release();

    cursor("v_Project").go(2);
    button->Edit();
    projects = opened();
    ASSERT_TRUE(projects);
    EXPECT_EQ(projects->datasession().cursor("v_Project")->value("cid").toString(), "000002");
    projects->release();

    button->cformtorun.clear();
    button->Edit();
    EXPECT_TRUE(goApp->cKeyFieldName.isEmpty());
    EXPECT_TRUE(goApp->cKeyFieldValue.isEmpty());
}

TEST_F(OldPickList, EscClosesAListKeptUnderAnotherNameToo) {
    dropOld();
    key(Qt::Key_Down);
    key(Qt::Key_Escape);
    EXPECT_FALSE(oldList()->isVisible());
    EXPECT_FALSE(f->isreleased());
    EXPECT_EQ(bugValue("project"), "Velkar");
}
