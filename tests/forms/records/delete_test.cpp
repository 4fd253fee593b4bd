/*
 * Runs delete_() on a record form over the sample table of five bugs and checks the code it
 * answers, the row and state the cursor is left in, and the rows the database file then holds.
 * Replies are queued before the call that asks for them; with none queued, the deletion goes ahead
 * in these tests. A row deleted from the table counts in afterdeletes, a dropped new row or a
 * refused deletion does not.
 */
#include "forms/records/bugrecords.h"


using namespace bugstest;
using namespace recordstatus;
using rt::ui::answer::No;
using rt::ui::answer::Yes;

namespace {
class Delete : public BugRecordsTest {};
} // namespace

TEST_F(Delete, AnsweredNoDeletesNothing) {
    BugRecords f(session);
    answer(No);
    EXPECT_EQ(f.delete_(), NothingDone);
    EXPECT_EQ(ui.messageBox.last().text, "DELETEREC_LOC");
    EXPECT_EQ(ui.messageBox.last().style, 36);
    EXPECT_EQ(bugsInFile(file), 5);
}

// From row 2 the cursor goes on to 000003. Deleting 000005 at the bottom leaves no row after it,
// so the cursor steps back to 000004, and 5 - 2 = 3 rows remain in the file.
TEST_F(Delete, AMiddleRowMovesOnTheLastOfSeveralMovesBack) {
    BugRecords f(session);
    f.next();
    EXPECT_EQ(f.delete_(), Done);
    EXPECT_EQ(sectionInFile(file, "000002"), "<none>");
    EXPECT_EQ(bugs->value("cid").toString(), "000003");
    EXPECT_EQ(f.afterdeletes, 1);

    f.bottom();
    EXPECT_EQ(f.delete_(), Done);
    EXPECT_EQ(bugs->value("cid").toString(), "000004");
    EXPECT_EQ(bugsInFile(file), 3);
}

TEST_F(Delete, TheOnlyRowAsksToAddAndSetsBothEnds) {
    for (int reply : {Yes, No}) {
        SCOPED_TRACE(reply);
        QTemporaryDir other;
        rt::DataSession s;
        rt::Cursor& c = openBugs(s, makeBugs(other.path()));
        // One visible row of the five is enough for delete_() to take the last-row path.
        c.setFilter([](const rt::RowView& r) { return r.value("cid").toString() == "000001"; });
        c.goTop();
        BugRecords f(s);
        // Both passes share the scripted boxes; the exact list checked below must hold this pass's
        // two texts only.
        ui.messageBox.forget();
        answer(Yes);
        answer(reply);
        EXPECT_EQ(f.delete_(), LastDeleted);
        EXPECT_EQ(boxes(), (QStringList{"DELETEREC_LOC", "LASTREC_ASKTOADD_LOC"}));
        EXPECT_TRUE(f.lbof);
        EXPECT_TRUE(f.leof);
        EXPECT_EQ(f.isnewandempty(), reply == Yes); // Yes: a blank new row is shown
    }
}

TEST_F(Delete, AnAddedRowIsOnlyDiscarded) {
    BugRecords f(session);
    f.new_();
    bugs->setValue("section", rt::Value("Never saved"));
    EXPECT_EQ(f.delete_(), Done);
    EXPECT_EQ(bugs->recCount(), 5);
    EXPECT_EQ(f.afterdeletes, 0);
    EXPECT_EQ(bugsInFile(file), 5);
}

TEST_F(Delete, ARefusedDeletionIsReportedAndUndone) {
    BugRecords f(session);
    bugs->go(3); // the skipped bug
    EXPECT_EQ(f.delete_(), ErrorReported);
    EXPECT_EQ(ui.messageBox.last().text, f.cdeletetriggermsg);
    // The save tests expect 1539 for a refused update too, so the trigger kind is checked with it.
    EXPECT_EQ(f.laerror.number, 1539);
    EXPECT_EQ(f.laerror.triggerKind, 3);
    EXPECT_FALSE(bugs->isDeleted());
    EXPECT_FALSE(bugs->rowHasPendingChanges());
    EXPECT_EQ(bugsInFile(file), 5);
    EXPECT_EQ(f.afterdeletes, 0);
}

TEST_F(Delete, AnErrorNoHandlerKnowsIsShownAndTheProgramGoesOn) {
    // Another session holds the table's write lock until the delete has given up waiting.
    rt::DataSession other;
    rt::Cursor& theirs = openBugs(other, file);
    other.beginTransaction();
    theirs.setValue("section", rt::Value("Theirs"));
    theirs.commit();
    BugRecords f(session);
    // The result is kept so that the other session can roll back, giving up its lock and its own
    // change, before the file is read.
    const int result = f.delete_();
    other.rollback();
    EXPECT_EQ(result, rt::errc::RecordNotLocked);
    EXPECT_EQ(boxes(), (QStringList{"DELETEREC_LOC", "Record is in use by another user"}));
    EXPECT_FALSE(bugs->isDeleted());
    EXPECT_EQ(bugs->recNo(), 1);
    EXPECT_EQ(bugsInFile(file), 5);
}

// With the policy on, the file is down to 4 rows straight after delete_(); with it off it still
// holds 5 until save() runs. Both passes end at 4.
TEST_F(Delete, ByTableTheDeletionIsWrittenAtOnceOrByPolicyWaitsForTheSave) {
    for (bool commitAtOnce : {true, false}) {
        SCOPED_TRACE(commitAtOnce);
        QTemporaryDir other;
        const QString f2 = makeBugs(other.path());
        rt::DataSession s;
        rt::Cursor& c = openBugs(s, f2);
        c.setBuffering(rt::Buffering::OptimisticTable);
        RecordPolicy policy;
        policy.commitTableBufferedDelete = commitAtOnce;
        BugRecords f(s, policy);
        f.saveList = {{"v_Bugs", true}};
        EXPECT_EQ(f.delete_(), Done);
        EXPECT_EQ(bugsInFile(f2), commitAtOnce ? 4 : 5);
        EXPECT_EQ(f.save(), Done);
        EXPECT_EQ(bugsInFile(f2), 4);
    }
}
