/*
 * Saves buffered edits through save() and checks the answered code, the boxes, notices and beeps
 * shown, and whether the file and the pending changes agree with the outcome. A failure leaves the
 * edits in the cursor and the file as it was, so that the user can correct them and save again.
 * Update conflicts are settled by the user's answer, and two policy switches change the code and
 * the notice of a failed save. The last tests cover discard() and the difference between isnew()
 * and isnewandempty().
 */
#include "forms/records/bugrecords.h"

using namespace bugstest;
using namespace recordstatus;
using rt::ui::answer::No;
using rt::ui::answer::Yes;

namespace {

class Save : public BugRecordsTest {};

} // namespace

// The row becomes 000006, the key after the five existing ones. With both notice flags set, one
// success notice and one beep are expected.
TEST_F(Save, ANewRowIsCommittedWithItsKey) {
    BugRecords f(session);
    f.notices = {true, true};
    f.new_();
    bugs->setValue("section", rt::Value("Found today"));
    EXPECT_EQ(f.save(), Done);
    EXPECT_EQ(sectionInFile(file, "000006"), "Found today");
    EXPECT_EQ(notices(), QStringList{"Information Saved"});
    EXPECT_EQ(ui.beeper.beeps(), 1);
    EXPECT_FALSE(bugs->rowHasPendingChanges());
}

// The refusal comes before afterbeforesave(), so the counter stays at 0 and the edit never reaches
// the file, but the user is still told "NOT SAVED".
TEST_F(Save, ARefusingBeforesaveStopsEverything) {
    struct Refusing : BugRecords {
        using BugRecords::BugRecords;
        bool beforesave() override { return false; }
        bool afterbeforesave() override {
            ++validations;
            return true;
        }
        int validations = 0;
    } f(session);
    bugs->setValue("section", rt::Value("Not this"));
    EXPECT_EQ(f.save(), NothingDone);
    EXPECT_EQ(notices(), QStringList{"NOT SAVED"});
    EXPECT_EQ(f.validations, 0);
    EXPECT_EQ(sectionInFile(file, "000001"), "Belt use wizard");
}

// One edit that the database refuses: go to recNo, put value into field, save, and expect number
// in laerror and message in the single box shown.
struct FailureCase {
    const char* name;
    int recNo;
    const char* field;
    rt::Value value;
    int number;
    QString message; // what the user is shown
};

class SaveFailures : public BugRecordsTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SaveFailures, AreShownTheChangesStayAndNothingIsWritten) {
    const FailureCase& c = GetParam();
    BugRecords f(session);
    bugs->go(c.recNo);
    bugs->setValue(c.field, c.value);
    EXPECT_EQ(f.save(), NothingDone);
    EXPECT_EQ(f.laerror.number, c.number);
    EXPECT_EQ(boxes(), QStringList{c.message});
    EXPECT_EQ(ui.beeper.beeps(), 1); // the error message beeps
    EXPECT_EQ(notices(), QStringList{"NOT SAVED"});
    EXPECT_TRUE(bugs->rowHasPendingChanges());
    // Row 2 is the one to watch: two cases edit it, and the unique index case tries to give its
    // key to row 1.
    EXPECT_EQ(sectionInFile(file, "000002"), "Crash cost report");
}

// The lambda turns each case's name into the test's name, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Rules, SaveFailures,
    ::testing::Values(
        FailureCase{"FieldRule", 2, "section", rt::Value(""), 1582, kSectionMessage},
        FailureCase{"RecordRule", 2, "solved", rt::Value(true), 1583, kSolverMessage},
        FailureCase{"Trigger", 3, "section", rt::Value("x"), 1539,
                    "The update trigger has failed. Check refrential integrity."},
        FailureCase{"UniqueIndex", 1, "cid", rt::Value("000002"), 1884,
                    "Uniqueness of index is violated"}),
    [](const auto& info) { return std::string(info.param.name); });

// Two cursors over the same table are saved as one unit. The edit of row 1 is acceptable by
// itself, but row 3 is refused, so neither reaches the file and both stay pending for the next
// save().
TEST_F(Save, AFailureInTheSecondCursorRollsTheFirstBack) {
    rt::Database& db = *session.database("BUGS");
    session.open(rt::Cursor::view(db, "lv_Bugs"), "v_Locked");
    rt::Cursor& locked = *session.cursor("v_Locked");
    locked.setBuffering(rt::Buffering::OptimisticRow);
    locked.go(3); // skipped: the trigger refuses it
    locked.setValue("section", rt::Value("Unlock me"));
    bugs->setValue("section", rt::Value("First"));
    BugRecords f(session);
    // The acceptable cursor must come first; the other way round, nothing would have been written
    // yet that needed rolling back.
    f.saveList = {{"v_Bugs", false}, {"v_Locked", false}};
    EXPECT_EQ(f.save(), NothingDone);
    EXPECT_EQ(sectionInFile(file, "000001"), "Belt use wizard");
    EXPECT_TRUE(bugs->rowHasPendingChanges());
    EXPECT_TRUE(locked.rowHasPendingChanges());
    // Corrected, the same changes save together.
    locked.setValue("skipped", rt::Value(false));
    EXPECT_EQ(f.save(), Done);
    EXPECT_EQ(sectionInFile(file, "000003"), "Unlock me");
    EXPECT_EQ(sectionInFile(file, "000001"), "First");
}

// The empty section fails as in the FieldRule case above, but here the caller learns that an error
// was reported instead of getting NothingDone.
TEST_F(Save, APolicyAnswersTheHandledErrorInsteadOfNothingDone) {
    RecordPolicy policy;
    policy.failedSaveAnswersNothingDone = false;
    BugRecords f(session, policy);
    bugs->setValue("section", rt::Value(""));
    EXPECT_EQ(f.save(), ErrorReported);
}

// A form whose policy shows no "NOT SAVED" still tells the database's reason for a failure no
// error method knows, and answers its number.
TEST_F(Save, AFailureOfNoKnownKindIsToldInTheDatabasesWords) {
    RecordPolicy policy;
    policy.failedSaveAnswersNothingDone = false;
    policy.noticeAfterFailedSave = false;
    BugRecords f(session, policy);
    auto other = rt::Database::open(file);
    other->connection().begin();
    // Setting section to itself changes no data; the statement only makes the other connection
    // hold the write lock until its rollback.
    other->connection().prepare("UPDATE BUGS SET section = section WHERE cid = '000005'")->execute();
    bugs->setValue("section", rt::Value("Mine"));
    EXPECT_EQ(f.save(), rt::errc::RecordNotLocked);
    EXPECT_EQ(boxes(), QStringList{"Record is in use by another user"});
    EXPECT_EQ(ui.beeper.beeps(), 1);
    EXPECT_TRUE(notices().isEmpty());
    EXPECT_TRUE(bugs->rowHasPendingChanges());
    other->connection().rollback();
}

// The row changes in the file after the form has read it, which makes the save a conflict. No
// keeps "Mine" in the cursor and "Theirs" in the file, so a later save would meet the same
// conflict.
TEST_F(Save, AnUpdateConflictAnsweredNoKeepsTheChanges) {
    BugRecords f(session);
    changeElsewhere(file, 1, "Theirs");
    bugs->setValue("section", rt::Value("Mine"));
    answer(No);
    EXPECT_EQ(f.save(), NothingDone);
    EXPECT_EQ(boxes(), QStringList{"UPDATECONFLICTNO_LOC"});
    EXPECT_EQ(ui.beeper.beeps(), 1);
    EXPECT_EQ(notices(), QStringList{"NOT SAVED"});
    EXPECT_EQ(title(), "Mine");
    EXPECT_EQ(sectionInFile(file, "000001"), "Theirs");
}

TEST_F(Save, AnUpdateConflictAnsweredYesShowsTheOtherUsersData) {
    BugRecords f(session);
    changeElsewhere(file, 1, "Theirs");
    bugs->setValue("section", rt::Value("Mine"));
    answer(Yes);
    // Yes gives up the user's own text for the other user's, so nothing was saved and the answer
    // is still NothingDone.
    EXPECT_EQ(f.save(), NothingDone);
    EXPECT_EQ(title(), "Theirs");
    EXPECT_FALSE(bugs->rowHasPendingChanges());
    EXPECT_EQ(f.save(), Done); // nothing left to conflict
}

// With forced updates allowed the question is a different one, and Yes now means overwrite: "Mine"
// replaces "Theirs" in the file. No writes nothing and keeps the typed text, as without the
// setting.
TEST_F(Save, AForcedSaveOverwritesAndIsNotReportedAsNotSaved) {
    BugRecords f(session);
    f.lallowforcedupdates = true;
    f.notices = {true, false};
    changeElsewhere(file, 1, "Theirs");
    bugs->setValue("section", rt::Value("Mine"));
    answer(Yes);
    EXPECT_EQ(f.save(), Done);
    EXPECT_EQ(boxes(), QStringList{"UPDATECONFLICTYES_LOC"});
    EXPECT_EQ(notices(), QStringList{"Information Saved"});
    EXPECT_EQ(sectionInFile(file, "000001"), "Mine");

    changeElsewhere(file, 1, "Theirs again");
    bugs->setValue("section", rt::Value("Mine again"));
    answer(No);
    EXPECT_EQ(f.save(), NothingDone);
    EXPECT_EQ(sectionInFile(file, "000001"), "Theirs again");
    EXPECT_EQ(title(), "Mine again");
}

// A new row has no earlier state to go back to, so reverting it removes it: the count returns to 5
// and nothing stays pending.
TEST_F(Save, DiscardRevertsEveryCursorOfTheSaveList) {
    BugRecords f(session);
    f.new_();
    bugs->setValue("section", rt::Value("Dropped"));
    EXPECT_EQ(f.discard(), Done);
    EXPECT_EQ(bugs->recCount(), 5);
    EXPECT_EQ(bugs->recNo(), 5); // back from past the last row
    EXPECT_FALSE(bugs->hasPendingChanges());
}

// Typing into the row ends isnewandempty() but not isnew(), which holds until the row is saved or
// discarded.
TEST_F(Save, IsNewWhileTheKeyOfTheRowIsAddedAndNotYetSaved) {
    BugRecords f(session);
    EXPECT_FALSE(f.isnew()); // a row read from the database
    f.new_();
    EXPECT_TRUE(f.isnew()); // only its generated key filled
    bugs->setValue("section", rt::Value("Typed"));
    EXPECT_TRUE(f.isnew());
    ASSERT_EQ(f.save(), Done);
    EXPECT_FALSE(f.isnew());
    f.new_();
    f.discard();
    EXPECT_FALSE(f.isnew());

    // A cursor without a key field list has no key to be new, although its row is added.
    rt::DataSession plain;
    auto c = rt::Cursor::create({rt::FieldInfo{"section", rt::Type::Character, 20, 0}});
    c->setBuffering(rt::Buffering::OptimisticRow);
    c->appendBlank();
    plain.open(std::move(c), "v_Bugs");
    BugRecords unkeyed(plain);
    // The two answers part here: an untouched added row is enough for isnewandempty(), while
    // isnew() also needs a key field.
    EXPECT_TRUE(unkeyed.isnewandempty());
    EXPECT_FALSE(unkeyed.isnew());
}
