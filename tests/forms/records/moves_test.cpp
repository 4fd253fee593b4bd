/*
 * Drives first, bottom, next and prior over five rows and checks the answered code, the row
 * reached, the lbof and leof flags and the redraws. A move deals with unsaved data before it
 * leaves the row: an untouched new row is dropped silently, other changes raise the save question,
 * and a Cancel or a failed save keeps the form where it is. The flags, the policy and lallowsave
 * change parts of this path.
 */
#include "forms/records/bugrecords.h"

using namespace bugstest;
using namespace recordstatus;
using rt::ui::answer::Cancel;
using rt::ui::answer::No;
using rt::ui::answer::Yes;

namespace {

// One move and the state expected after it. The steps build on each other, since each starts on
// the row where the one before it ended.
struct Step {
    const char* op;
    int code;
    int recNo;
    bool lbof;
    bool leof;
};

// An unknown name is recorded as a failure without stopping the test; the 1 is there only because
// an int must be returned.
int run(BugRecords& f, const std::string& op) {
    if (op == "first") return f.first();
    if (op == "bottom") return f.bottom();
    if (op == "next") return f.next();
    if (op == "prior") return f.prior();
    ADD_FAILURE() << "no operation " << op;
    return 1;
}

class Moves : public BugRecordsTest {};

} // namespace

TEST_F(Moves, EachMoveAnswersItsCodeAndSetsTheEnds) {
    BugRecords f(session);
    // The two ends differ when there is nowhere to go: prior on row 1 answers NothingDone and
    // leaves lbof false, while next on row 5 answers AtLast and sets leof. A bottom that finds
    // itself on row 5 already clears leof again.
    const Step steps[] = {
        {"first", NothingDone, 1, false, false}, // already there: nothing redrawn
        {"prior", NothingDone, 1, false, false}, // on the first row
        {"next", Done, 2, false, false},
        {"next", Done, 3, false, false},
        {"next", Done, 4, false, false},
        {"next", AtLast, 5, false, true},        // onto the last row
        {"next", AtLast, 5, false, true},        // on the last row: stays
        {"bottom", NothingDone, 5, false, false},
        {"prior", Done, 4, false, false},
        {"prior", Done, 3, false, false},
        {"prior", Done, 2, false, false},
        {"prior", AtFirst, 1, true, false},      // onto the first row
        {"bottom", AtLast, 5, false, true},
        {"first", AtFirst, 1, true, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.op);
        EXPECT_EQ(run(f, s.op), s.code);
        EXPECT_EQ(bugs->recNo(), s.recNo);
        EXPECT_EQ(f.lbof, s.lbof);
        EXPECT_EQ(f.leof, s.leof);
    }
    EXPECT_TRUE(ui.messageBox.shown().isEmpty());
}

// The form starts on row 1, so first() has nothing to redraw; next() and bottom() each redraw
// once, with an empty condition.
TEST_F(Moves, OnlyAMoveThatDidSomethingRedraws) {
    BugRecords f(session);
    f.first();
    EXPECT_TRUE(f.redraws.isEmpty());
    f.next();
    f.bottom();
    EXPECT_EQ(f.redraws, (QStringList{"", ""}));
}

TEST_F(Moves, ACursorWithoutRows) {
    bugs->setFilter([](const rt::RowView&) { return false; });
    bugs->goTop();
    BugRecords f(session);
    EXPECT_EQ(f.first(), AtLast); // the end wins over "not moved"
    EXPECT_TRUE(f.leof);
    EXPECT_FALSE(f.lbof);
    EXPECT_EQ(f.bottom(), NothingDone);
    EXPECT_EQ(f.next(), AtLast);
    EXPECT_EQ(f.prior(), AtFirst);
}

// The new row gets the generated key 000006, yet still counts as empty. Leaving it brings the
// count back from 6 to 5 with no box shown.
TEST_F(Moves, AnUntouchedNewRowIsDroppedWithoutAQuestion) {
    BugRecords f(session);
    ASSERT_EQ(f.new_(), Done);
    EXPECT_EQ(bugs->value("cid").toString(), "000006");
    EXPECT_EQ(bugs->fieldStateText(), QString(11, '3'));
    EXPECT_TRUE(f.isnewandempty());
    EXPECT_EQ(f.redraws.last(), "EOF");
    EXPECT_EQ(f.first(), AtFirst);
    EXPECT_EQ(bugs->recCount(), 5);

    f.new_();
    EXPECT_EQ(f.prior(), NothingDone); // dropped, and the pointer goes no further
    EXPECT_EQ(bugs->recCount(), 5);
    EXPECT_EQ(bugs->recNo(), 5);
    EXPECT_TRUE(ui.messageBox.shown().isEmpty());
}

// Dropping the blank row puts the pointer on row 5. By default prior() ends there with
// NothingDone; with this policy off it takes its step as well and reaches row 4.
TEST_F(Moves, APolicyLetsPriorMoveOnAfterDroppingTheBlankRow) {
    RecordPolicy policy;
    policy.priorStaysAfterDroppingBlankRow = false;
    BugRecords f(session, policy);
    f.new_();
    EXPECT_EQ(f.prior(), Done);
    EXPECT_EQ(bugs->recNo(), 4);
}

// One typed field is enough to bring up the save question. The cursor is shared by all four
// passes, so the No that discards the row also gives the next pass its five rows back.
TEST_F(Moves, ANewRowWithAnyFieldTypedIsNotEmpty) {
    for (const char* field : {"project", "section", "solved", "cother"}) {
        SCOPED_TRACE(field);
        BugRecords f(session);
        f.new_();
        bugs->setValue(field, QString(field) == "solved" ? rt::Value(true) : rt::Value("x"));
        EXPECT_FALSE(f.isnewandempty());
        answer(No);
        EXPECT_EQ(f.next(), AtLast);
        EXPECT_EQ(ui.messageBox.last().text, "SAVECHANGES_LOC");
        EXPECT_EQ(ui.messageBox.last().style, 35);
        EXPECT_EQ(bugs->recCount(), 5); // No discarded it
    }
}

// Cancel leaves both the pointer on row 2 and the typed text, so the same edit serves three
// operations in turn. No drops the edit and then moves to row 5; Yes writes the edit of row 4
// first and then moves on.
TEST_F(Moves, TheUnsavedDataGuardByAnswer) {
    BugRecords f(session);
    f.next(); // on 2
    bugs->setValue("section", rt::Value("Changed"));

    answer(Cancel);
    EXPECT_EQ(f.first(), NothingDone);
    answer(Cancel);
    EXPECT_EQ(f.new_(), NothingDone);
    answer(Cancel);
    EXPECT_EQ(f.prior(), NothingDone);
    EXPECT_EQ(bugs->recNo(), 2);
    EXPECT_EQ(title(), "Changed");

    answer(No);
    EXPECT_EQ(f.bottom(), AtLast);
    EXPECT_EQ(sectionInFile(file, "000002"), "Crash cost report");

    f.prior(); // on 4
    bugs->setValue("section", rt::Value("Saved on the way"));
    answer(Yes);
    EXPECT_EQ(f.next(), AtLast);
    EXPECT_EQ(sectionInFile(file, "000004"), "Saved on the way");
}

// The empty section breaks the field rule, so the Yes leads to a second box with the rule's
// message, and the move is given up with the edit still on row 1.
TEST_F(Moves, AFailedSaveOnTheWayCountsAsCancel) {
    BugRecords f(session);
    bugs->setValue("section", rt::Value(""));
    answer(Yes);
    EXPECT_EQ(f.next(), NothingDone);
    EXPECT_EQ(bugs->recNo(), 1);
    EXPECT_TRUE(bugs->rowHasPendingChanges()); // still pending
    EXPECT_EQ(boxes(), (QStringList{"SAVECHANGES_LOC", kSectionMessage}));
}

TEST_F(Moves, WithoutSavingAllowedChangesGoWithoutAQuestion) {
    BugRecords f(session);
    f.lallowsave = false;
    bugs->setValue("section", rt::Value("Lost"));
    EXPECT_EQ(f.next(), Done);
    EXPECT_TRUE(ui.messageBox.shown().isEmpty());
    EXPECT_EQ(sectionInFile(file, "000001"), "Belt use wizard");
}

TEST_F(Moves, MovesHoldLaftersavenewAndPutItBack) {
    struct Watch : BugRecords {
        using BugRecords::BugRecords;
        // Notes the flag at the moment of the redraw, while the move is still under way.
        void refreshform(const QString& c) override {
            seen.append(laftersavenew);
            BugRecords::refreshform(c);
        }
        QList<bool> seen;
    } f(session);
    f.laftersavenew = true;
    f.next();
    bugs->setValue("section", rt::Value("x"));
    answer(Cancel);
    EXPECT_EQ(f.next(), NothingDone);
    EXPECT_TRUE(f.laftersavenew);
    // One entry only: the cancelled move did not redraw. The flag was false during the first move
    // and is true again after both.
    EXPECT_EQ(f.seen, QList<bool>{false});
}

// new_() and delete_() answer Done here although they do nothing, so the row count and the absence
// of boxes are what prove it.
TEST_F(Moves, APrototypeFormDoesNothing) {
    BugRecords f(session);
    f.lprototypeform = true;
    EXPECT_EQ(f.next(), NothingDone);
    EXPECT_EQ(f.prior(), NothingDone);
    EXPECT_EQ(f.new_(), Done);
    EXPECT_EQ(f.delete_(), Done);
    EXPECT_EQ(f.save(), NothingDone);
    EXPECT_EQ(bugs->recCount(), 5);
    EXPECT_TRUE(ui.messageBox.shown().isEmpty());
    EXPECT_TRUE(ui.waitWindow.shown().isEmpty());
}
