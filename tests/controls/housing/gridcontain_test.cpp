// The housing grid containers on the BUGS sample rows: what the Add, Delete and Edit buttons do to
// the record source when clicked, the order in which they call a holder's hooks, where the focus
// goes, and the housing grid's look.
#include "controls/agrid.h"
#include "controls/agridcontain.h"
#include "core/basecontrols/ccheckbox.h"
#include "core/basecontrols/cgridcolumn.h"
#include "forms/bugsfixture.h"
#include "forms/formsapp.h"
#include "platform/data/cursor.h"
#include "platform/ui/scriptedui.h"

#include <QApplication>
#include <QHeaderView>
#include <QTest>

namespace {

// A grid whose hooks note their calls, as a holder's grid fills them.
class NotingGrid : public a1tomanygrid {
public:
    // The list is held by reference and belongs to the test, so it must outlive the grid.
    explicit NotingGrid(QStringList& calls, QWidget* parent = nullptr) : a1tomanygrid(parent), m_calls(calls) {}
    // None of these overrides calls the base version, so a click leaves only its notes and
    // whatever the button itself does to the record source.
    void beforeadd() override { m_calls << "beforeadd"; }
    void afteradd() override { m_calls << "afteradd"; }
    void beforedelete() override { m_calls << "beforedelete"; }
    void afterdelete() override { m_calls << "afterdelete"; }
    void beforeedit() override { m_calls << "beforeedit"; }
    void editline() override { m_calls << "editline"; }
    void afteredit() override { m_calls << "afteredit"; }

private:
    QStringList& m_calls;
};

// Opens the sample rows as v_Bugs in the default data session for each test. A test then builds a
// container, ties its grid to the rows with bind(), and calls showForm() before it clicks or looks
// at the focus.
struct GridContain : ::testing::Test {
    QTemporaryDir dir;
    std::unique_ptr<FormsApp> env;
    rt::ui::ScriptedUi ui;
    rt::DataSession& s = rt::DataSession::defaultSession();
    rt::Cursor* bugs = nullptr;
    QWidget form;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        env = std::make_unique<FormsApp>(dir.filePath("QV.ini"));
        bugs = &bugstest::openBugs(s, bugstest::makeBugs(dir.path()));
        form.resize(500, 300);
    }
    // The default session outlives the test, so its cursors are closed here; otherwise the next
    // test would start with v_Bugs already open.
    void TearDown() override { s.closeAll(); }

    // Shows the grid of the container over v_Bugs, its columns the key and the section.
    void bind(cgrid* grid) {
        // The columns must exist before they are given their fields, and the fields and record
        // source must be set before the grid is bound. column() counts from 1, whereas the indexes
        // of the grid's model count from 0.
        grid->setColumnCount(2);
        grid->column(1)->ControlSource = "v_Bugs.cid";
        grid->column(2)->ControlSource = "v_Bugs.section";
        grid->RecordSource = "v_Bugs";
        grid->Init();
        grid->bindrecordsource(&s);
    }
    void showForm() {
        form.show();
        form.activateWindow();
        // Focus is only settled once the window is active; before that QApplication::focusWidget()
        // could not be relied on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
};

} // namespace

TEST_F(GridContain, TheButtonsCaptionsAndTheGridTheyDrive) {
    agridcontain box(&form);
    EXPECT_EQ(box.cmdAddGrid->text(), "&Add");
    EXPECT_EQ(box.cmdDeleteGrid->text(), "&Delete");
    EXPECT_EQ(box.Cmdeditgrid->text(), "&Edit");
    EXPECT_EQ(box.cmdAddGrid->cgridname, "this.parent.a1ToManyGrid");
    EXPECT_EQ(box.cmdDeleteGrid->cgridname, "this.parent.a1ToManyGrid");
    EXPECT_TRUE(box.Cmdeditgrid->cgridname.isEmpty());
    // Cmdeditgrid names no grid and still reaches the same one as cmdAddGrid, whose name for it
    // differs from the member's in the case of its first letter.
    for (cmdgridbutton* b : {static_cast<cmdgridbutton*>(box.cmdAddGrid), static_cast<cmdgridbutton*>(box.Cmdeditgrid)})
        EXPECT_EQ(b->grid(), box.A1ToManyGrid);
    EXPECT_EQ(box.A1ToManyGrid->RowHeight(), 19);
    EXPECT_FALSE(box.A1ToManyGrid->verticalHeader()->isVisible());
}

TEST_F(GridContain, AddKeysTheCurrentRowOnlyWhenItHasNoKeyAndAppendsNothing) {
    agridcontain box(&form);
    bind(box.A1ToManyGrid);
    showForm();
    // Record 2 already has its key, so the click must leave both the key and the five rows as they
    // are.
    bugs->go(2);
    QTest::mouseClick(box.cmdAddGrid, Qt::LeftButton);
    EXPECT_EQ(bugs->value("cid").toString(), "000002");
    EXPECT_EQ(bugs->visibleRecNos().size(), 5);
    bugs->appendBlank(); // what a holder's beforeadd does
    QTest::mouseClick(box.cmdAddGrid, Qt::LeftButton);
    // The appended row has a blank key, and the button fills in the next one after the five
    // samples: 000006. The sixth row comes from appendBlank, not from the button.
    EXPECT_EQ(bugs->value("cid").toString(), "000006");
    EXPECT_EQ(bugs->visibleRecNos().size(), 6);
    // The focus is in the grid's first column, on the new row.
    EXPECT_EQ(QApplication::focusWidget(), box.A1ToManyGrid);
    EXPECT_EQ(box.A1ToManyGrid->currentIndex().column(), 0);
    EXPECT_EQ(box.A1ToManyGrid->model()->data(box.A1ToManyGrid->currentIndex()).toString().trimmed(), "000006");
}

TEST_F(GridContain, DeleteDeletesTheCurrentRowOfTheRecordSource) {
    agridcontain box(&form);
    bind(box.A1ToManyGrid);
    showForm();
    bugs->go(2);
    // The cursor was moved by code and not through the grid, so the grid is refreshed before the
    // click.
    box.A1ToManyGrid->Refresh();
    QTest::mouseClick(box.cmdDeleteGrid, Qt::LeftButton);
    EXPECT_EQ(bugs->visibleRecNos().size(), 4);
    // With record 2 gone the cursor stands on the row that followed it, not on the deleted one or
    // back at the top.
    EXPECT_EQ(bugs->value("cid").toString(), "000003");
    EXPECT_EQ(box.A1ToManyGrid->model()->rowCount(), 4);
    EXPECT_EQ(QApplication::focusWidget(), box.A1ToManyGrid);
    EXPECT_EQ(box.A1ToManyGrid->currentIndex().column(), 0);
}

TEST_F(GridContain, EachButtonCallsTheHooksInItsOrder) {
    QStringList calls;
    // This container brings the buttons without a grid, so the test puts in its own. calls is
    // declared first and so is destroyed after the box, which owns the grid as its parent.
    agridcontainnew box(&form);
    auto* grid = new NotingGrid(calls, &box);
    // The buttons find their grid by this object name among the children of the container, so it
    // has to be set before the first click.
    grid->setObjectName("A1ToManyGrid");
    bind(grid);
    showForm();
    const struct {
        QPushButton* button;
        QStringList hooks;
    } cases[] = {
        {box.cmdAddGrid, {"beforeadd", "afteradd"}},
        {box.cmdDeleteGrid, {"beforedelete", "afterdelete"}},
        {box.Cmdeditgrid, {"beforeedit", "editline", "afteredit"}},
    };
    // The cases share one cursor and run in order, so calls is emptied before each click and the
    // effect on the rows adds up.
    for (const auto& c : cases) {
        calls.clear();
        QTest::mouseClick(c.button, Qt::LeftButton);
        EXPECT_EQ(calls, c.hooks) << c.button->objectName().toStdString();
        EXPECT_EQ(QApplication::focusWidget(), grid);
    }
    // Five rows less one: the add appended nothing, because the noting beforeadd does not, and the
    // edit removed nothing.
    EXPECT_EQ(bugs->visibleRecNos().size(), 4); // the delete between the hooks
}

TEST_F(GridContain, AButtonWithoutAGridSaysSoAndDoesNothing) {
    agridcontainnew box(&form);
    showForm();
    QTest::mouseClick(box.cmdDeleteGrid, Qt::LeftButton);
    // Stops the test here if no message came, since last() needs at least one.
    ASSERT_EQ(ui.messageBox.shown().size(), 1);
    EXPECT_TRUE(ui.messageBox.last().text.contains("this.parent.a1ToManyGrid"));
    EXPECT_EQ(bugs->visibleRecNos().size(), 5);
}

TEST_F(GridContain, TheContainersOpenWholeAtTheirSizeHint) {
    // Both containers are made without a parent, so each is a window of its own and takes exactly
    // the size it asks for, with no layout around it to stretch it.
    agridcontain full;
    agridcontainnew buttons;
    for (QWidget* w : {static_cast<QWidget*>(&full), static_cast<QWidget*>(&buttons)}) {
        w->resize(w->sizeHint());
        w->show();
        // Only direct children are checked, because geometry() is relative to the parent and can
        // be compared with the container's own rectangle only at that level.
        for (QWidget* child : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!child->isVisible()) continue;
            EXPECT_TRUE(w->rect().contains(child->geometry())) << child->objectName().toStdString();
            EXPECT_GE(child->width(), child->minimumSizeHint().width()) << child->objectName().toStdString();
        }
    }
}

TEST_F(GridContain, TheHousingGridShowsItsTextColumnsBoldOnNavyAndLeavesOtherCellsAlone) {
    agrid grid(&form);
    bind(&grid);
    // bind() sets up two columns, so the third is added afterwards and Init runs again to take it
    // in. Its check box must keep its plain font while the text cells turn bold.
    grid.setColumnCount(3);
    grid.setcell(3, new cCheckBox);
    grid.Init();
    auto* text = qobject_cast<ctextbox*>(grid.cell(1));
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->font().bold());
    EXPECT_EQ(text->height(), 19);
    EXPECT_EQ(text->textMargins(), QMargins(1, 1, 1, 1));
    EXPECT_EQ(text->palette().color(QPalette::Disabled, QPalette::Text), QColor(255, 255, 255));
    EXPECT_FALSE(grid.cell(3)->font().bold());
    // What the user sees: the selected cell of a text column on navy.
    grid.resize(400, 150);
    showForm();
    grid.setFocus();
    grid.setCurrentIndex(grid.model()->index(0, 0));
    grid.selectionModel()->select(grid.model()->index(0, 0), QItemSelectionModel::ClearAndSelect);
    const QRect cell = grid.visualRect(grid.model()->index(0, 0));
    const QImage shot = grid.viewport()->grab().toImage();
    // The point lies near the right edge of the cell, at half its height, to hit the background
    // and not the text at the left. Navy is 0, 0, 128, and the limits allow a little drift: red
    // and green together up to 8, blue from 122 to 134.
    const QColor shown(shot.pixel(cell.right() - 2, cell.center().y()));
    EXPECT_LE(shown.red() + shown.green(), 8) << shown.name().toStdString();
    EXPECT_NEAR(shown.blue(), 128, 6) << shown.name().toStdString();
    // A plain grid selects in the style's own colour.
    cgrid plain(&form);
    bind(&plain);
    plain.resize(400, 150);
    plain.show();
    plain.selectionModel()->select(plain.model()->index(0, 0), QItemSelectionModel::ClearAndSelect);
    // The same point serves for the plain grid, which has the same size and columns.
    const QColor plainShown(plain.viewport()->grab().toImage().pixel(cell.right() - 2, cell.center().y()));
    // Navy would score 0 here, blue being 128 and red 0. A selection colour such as 48, 140, 198
    // scores 70 + 48 = 118, well over the 20 asked for.
    EXPECT_GT(std::abs(plainShown.blue() - 128) + plainShown.red(), 20) << plainShown.name().toStdString();
}
