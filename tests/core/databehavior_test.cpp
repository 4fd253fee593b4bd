/*
 * Drives the data behaviors against a small people database and checks the status number each
 * action answers, where the row pointer ends up and what reaches the file. The behaviors are
 * handed no cursor: they work on whichever one is selected in the active session, so a test first
 * opens and selects a view or table through use(). A second fixture adds a main window and records
 * its status line while table maintenance runs. The last test makes the behavior classes by name
 * from the class registry.
 */
#include "core/data/cremoteviewbehavior.h"
#include "core/data/ctablebehavior.h"
#include "core/strings/stringtables.h"
#include "platform/data/datafixture.h"
#include "platform/object/classregistry.h"
#include "platform/fs/searchpath.h"
#include "platform/object/modulelist.h"
#include "platform/ui/mainwindow.h"
#include "platform/ui/scriptedui.h"
#include "support/paths.h"

#include <QStatusBar>

using namespace datatest;
using rt::Cursor;

namespace {

// A form's session over PEOPLE.DBC, current while the test runs, with deleted rows hidden.
class DataBehaviors : public PeopleTest {
protected:
    void SetUp() override {
        PeopleTest::SetUp();
        session.settings().hideDeleted = true;
    }
    // The session takes ownership of the cursor, so callers keep only the reference. Selecting it
    // is what points the behaviors at it.
    Cursor& use(std::unique_ptr<Cursor> c, const QString& alias) {
        session.open(std::move(c), alias);
        session.select(alias);
        return session.selected();
    }
    Cursor& people() { return use(Cursor::view(*db, "lv_person"), "lv_person"); }
    // The view's parameter asks for the state NY, which leaves it without rows.
    Cursor& nobody() {
        return use(Cursor::view(*db, "lv_personbystate", {{"vp_cstate", text("NY")}}), "nobody");
    }

    rt::DataSession::Activation current{session};
    cdatabehavior b;
};

} // namespace

TEST_F(DataBehaviors, MovesAnswerTheStatusCodes) {
    nobody();
    EXPECT_EQ(b.first(), -3);
    EXPECT_EQ(b.last(), -3);

    Cursor& c = people();
    // The codes tell where a move ended: 0 on a row in between, -1 on the first row, -2 on the
    // last, -3 when there was nowhere to go. first() on row 1 therefore answers -3, while prior()
    // from the same row answers -1.
    EXPECT_EQ(b.first(), -3); // already there
    EXPECT_EQ(b.prior(), -1);
    EXPECT_EQ(c.recNo(), 1);
    EXPECT_EQ(b.next(), 0);
    EXPECT_EQ(c.recNo(), 2);
    EXPECT_EQ(b.next(), 0);
    EXPECT_EQ(b.next(), -2); // onto the last row
    EXPECT_EQ(c.recNo(), 4);
    EXPECT_EQ(b.next(), -2); // on the last row: stays
    EXPECT_EQ(c.recNo(), 4);
    EXPECT_EQ(b.prior(), 0);
    EXPECT_EQ(b.prior(), 0);
    EXPECT_EQ(b.prior(), -1); // onto the first row
    EXPECT_EQ(c.recNo(), 1);
    EXPECT_EQ(b.last(), -2);
    EXPECT_EQ(b.last(), -3);
    EXPECT_EQ(b.first(), -1);
}

TEST_F(DataBehaviors, DeleteMovesOnAndTellsTheLastRowWentAway) {
    Cursor& c = people();
    c.go(2);
    EXPECT_EQ(b.delete_(), 0); // a middle row: on the next one
    EXPECT_EQ(c.recNo(), 3);
    EXPECT_EQ(nameInFile(file, "P00002"), "<none>");
    b.last();
    // Rows 1, 3 and 4 are left and the pointer is on 4, so it falls back to 3. The next delete
    // takes row 3 and lands on 1, and the one after that finds no row to move to.
    EXPECT_EQ(b.delete_(), 0); // the last of several: on the previous one
    EXPECT_EQ(c.recNo(), 3);
    EXPECT_EQ(b.delete_(), 0);
    EXPECT_EQ(b.delete_(), -4); // the only remaining row
    EXPECT_EQ(rowsInFile(file), 0);
}

TEST_F(DataBehaviors, TableBufferedDeleteStaysPendingUntilCancel) {
    Cursor& c = people();
    c.setBuffering(rt::Buffering::OptimisticTable);
    EXPECT_EQ(b.delete_(), 0);
    // The file keeps its four rows because table buffering holds the deletion back.
    EXPECT_EQ(rowsInFile(file), 4);
    EXPECT_TRUE(c.hasPendingChanges());
    EXPECT_EQ(b.cancel(true), 0);
    EXPECT_FALSE(c.hasPendingChanges());
    // An answer of -1 rather than -3 shows that the pointer was not on the first row after the
    // cancel.
    EXPECT_EQ(b.first(), -1);
    EXPECT_EQ(c.value("cid").toString(), "P00001");
}

TEST_F(DataBehaviors, FailedRowBufferedDeleteIsUndoneAndAnswersTheNumber) {
    // The trigger refuses deletions only, so other changes to the table would still go through.
    rt::DataFunctions::registerTrigger("people", "NoDeletes",
                                       [](const rt::RowView&, rt::TriggerKind k) { return k != rt::TriggerKind::Delete; });
    db->catalog().setTrigger("person", rt::TriggerKind::Delete, "NoDeletes");
    Cursor& c = people();
    EXPECT_EQ(b.delete_(), rt::errc::TriggerFailed);
    EXPECT_FALSE(c.isDeleted());
    EXPECT_FALSE(c.rowHasPendingChanges());
}

TEST_F(DataBehaviors, NewSaveCancelAndRequery) {
    db->catalog().setFieldDefault("person", "cid", "NEWID");
    Cursor& c = people();
    EXPECT_EQ(b.new_(), 0);
    // One character for the row's deletion state and one for each field; 3 marks an added row's
    // value not yet edited. Setting cid below turns the second character into 4, and the refused
    // save leaves it so, which lets the user correct the key and save again.
    EXPECT_EQ(c.fieldStateText().value(), "33333");
    EXPECT_EQ(b.cancel(), 0); // the added row goes; the pointer is back on the last row
    EXPECT_EQ(c.recNo(), 4);
    EXPECT_EQ(b.new_(), 0);
    c.setValue("cid", text("P00001"));
    EXPECT_EQ(b.save(), rt::errc::UniqueIndex);
    EXPECT_EQ(c.fieldStateText().value(), "34333");
    c.setValue("cid", text("N00001"));
    EXPECT_EQ(b.save(), 0);
    EXPECT_EQ(rowsInFile(file), 5);
    // The answer is 1 on success, unlike the 0 of the other actions.
    EXPECT_EQ(b.requery(), 1);
    EXPECT_EQ(c.recCount(), 5);

    use(Cursor::table(*db, "person"), "person");
    EXPECT_EQ(b.requery(), -3);
    EXPECT_EQ(b.new_(), -3); // unbuffered: the row is written at once, nothing is pending
    EXPECT_EQ(rowsInFile(file), 6);
}

// The maintenance of a table, with what the status line says while it runs.
class TableMaintenance : public DataBehaviors {
protected:
    void SetUp() override {
        DataBehaviors::SetUp();
        rt::fs::setSearchPath(rt::fs::SearchPath(testpaths::runDir())); // the string tables
        // Set before the signal is connected, so this first "Ready" is not recorded. Later ones
        // are the text being put back after a step.
        window.setStatusMessage("Ready");
        QObject::connect(window.statusBar(), &QStatusBar::messageChanged,
                         [this](const QString& text) { shown << text; });
    }
    void TearDown() override {
        releaseStringTables();
        rt::fs::setSearchPath(savedPath);
        DataBehaviors::TearDown();
    }
    // Read while the fixture is constructed, before SetUp replaces the search path.
    const rt::fs::SearchPath savedPath = rt::fs::searchPath();
    rt::ui::ScriptedUi ui;
    rt::ui::MainWindow window;
    QStringList shown;
    ctablebehavior t;
};

TEST_F(TableMaintenance, EachStepSaysWhatItDoesToWhichTableAndNeedsTheTableExclusive) {
    use(Cursor::table(*db, "person"), "shared");
    // The table is open shared, so packing is refused.
    EXPECT_THROW(t.pack(), rt::Error);
    EXPECT_EQ(shown, (QStringList{"Packing shared", "Ready"})); // also when the work fails
    session.close("shared");
    Cursor& c = use(Cursor::table(*db, "person", true), "person");
    // Gives pack a row to remove: four rows become three, and the two later steps keep that count.
    c.go(1);
    c.deleteRow();
    const struct {
        const char* name;
        void (ctablebehavior::*step)();
        const char* message;
    } steps[] = {
        {"pack", &ctablebehavior::pack, "Packing person"},
        {"packmemo", &ctablebehavior::packmemo, "Packing the memo file of person"},
        {"reindex", &ctablebehavior::reindex, "Reindexing person"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        shown.clear();
        // Shown without waiting, otherwise the call would hold up the test.
        ui.waitWindow.show("left on screen", {.noWait = true});
        (t.*s.step)();
        EXPECT_EQ(shown, (QStringList{s.message, "Ready"}));
        EXPECT_TRUE(ui.waitWindow.current().isEmpty()); // the wait window was cleared
    }
    EXPECT_EQ(c.recCount(), 3);
    EXPECT_EQ(rowsInFile(file), 3);
}

TEST(DataBehaviorClasses, AreCreatedByNameWithTheirAncestry) {
    rt::ModuleList& libs = rt::loadedModules(rt::ModuleKind::ClassLibrary);
    // The list of loaded libraries is shared by the whole process, so it is saved here and put
    // back at the end for the tests that follow.
    const QString saved = libs.text();
    ASSERT_TRUE(libs.load("LIBS\\CORE.VCX"));
    auto& reg = rt::ClassRegistry::instance();
    EXPECT_TRUE(reg.isA("clocalviewbehavior", "CDATABEHAVIOR"));
    EXPECT_TRUE(reg.isA("cremoteviewbehavior", "cviewbehavior"));
    EXPECT_TRUE(reg.isA("ctablebehavior", "ccustom"));
    EXPECT_NE(dynamic_cast<cviewbehavior*>(reg.create("CREMOTEVIEWBEHAVIOR").get()), nullptr);
    libs.assign(saved);
}
