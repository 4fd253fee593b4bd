/*
 * Checks how a commit answers when a field rule, a record rule, a trigger or a unique index
 * refuses it. Rules are C++ functions registered under a database and a name, and the catalog ties
 * those names to the person table. Each test buffers a change, lets the commit fail, and then
 * looks at the error, the buffered row and the file. The refused change has to stay buffered so
 * that it can be corrected or reverted.
 */
#include "datafixture.h"

using namespace datatest;
using rt::Cursor;
using rt::Scope;

namespace {

// PEOPLE.DBC with the rules and triggers of the person table.
class Rules : public PeopleTest {
protected:
    void SetUp() override {
        PeopleTest::SetUp();
        rt::DataFunctions::registerRule("people", "NameGiven", [](const rt::RowView& r) {
            return !r.value("cname").toString().trimmed().isEmpty();
        });
        rt::DataFunctions::registerRule("people", "Adults", [](const rt::RowView& r) {
            return r.value("nage").toDouble() >= 18;
        });
        // Answering false refuses the operation, so any insert, update or delete of P00003 fails
        // while other people pass.
        rt::DataFunctions::registerTrigger("people", "KeepP3", [](const rt::RowView& r, rt::TriggerKind) {
            return r.value("cid").toString() != "P00003";
        });
        rt::Catalog& cat = db->catalog();
        cat.setFieldRule("person", "cname", "NameGiven", "A person needs a name.");
        cat.setRecordRule("person", "Adults", "Only adults are listed.");
        for (auto kind : {rt::TriggerKind::Insert, rt::TriggerKind::Update, rt::TriggerKind::Delete})
            cat.setTrigger("person", kind, "KeepP3");
        area = session.open(Cursor::view(*db, "lv_person"));
        c = session.cursor(area);
    }

    // Commits and answers the error, which must leave the row as it was before the commit.
    rt::Error failedCommit(Scope scope = Scope::CurrentRow) {
        // The state text is optional, and the placeholder lets a missing one be compared too.
        const QString before = c->fieldStateText().value_or("<none>");
        try {
            c->commit(scope);
        } catch (const rt::Error& e) {
            EXPECT_EQ(c->fieldStateText().value_or("<none>"), before);
            return e;
        }
        // ADD_FAILURE records the failure without leaving the function, so an error numbered 0 is
        // still returned.
        ADD_FAILURE() << "the commit succeeded";
        return rt::Error(0, QString());
    }

    int area = 0;
    Cursor* c = nullptr;
};

} // namespace

TEST_F(Rules, FieldRuleFailureNamesTheFieldAndKeepsTheRowBuffered) {
    c->setValue("cname", text("   "));
    const rt::Error e = failedCommit();
    EXPECT_EQ(e.number(), rt::errc::FieldRule);
    EXPECT_EQ(e.parameter(), "cname");
    EXPECT_EQ(e.message(), "A person needs a name.");
    EXPECT_EQ(e.workArea(), area);
    EXPECT_EQ(nameInFile(file, "P00001"), "Person 1");
    // The pointer cannot leave a row-buffered row whose commit fails.
    EXPECT_EQ(errorOf([&] { c->skip(1); }), rt::errc::FieldRule);
    EXPECT_EQ(c->recNo(), 1);
    c->setValue("cname", text("Fixed"));
    c->skip(1);
    EXPECT_EQ(nameInFile(file, "P00001"), "Fixed");
}

TEST_F(Rules, RecordRuleTriggerAndUniqueIndexGiveTheirNumbers) {
    c->setValue("nage", rt::Value(12));
    rt::Error e = failedCommit();
    EXPECT_EQ(e.number(), rt::errc::RecordRule);
    EXPECT_EQ(e.message(), "Only adults are listed.");
    EXPECT_EQ(e.workArea(), area);
    // Without this, go(3) would try to commit the refused row again and fail on it.
    c->revert();

    c->go(3);
    c->deleteRow();
    e = failedCommit();
    EXPECT_EQ(e.number(), rt::errc::TriggerFailed);
    EXPECT_EQ(e.triggerKind(), 3);
    EXPECT_EQ(nameInFile(file, "P00003"), "Person 3"); // the deletion was undone in the file
    c->revert();
    // 60 satisfies the record rule, so only the trigger can refuse this update; it reports kind 2,
    // where the deletion gave 3.
    c->setValue("nage", rt::Value(60));
    e = failedCommit();
    EXPECT_EQ(e.triggerKind(), 2);
    c->revert();

    c->appendBlank();
    c->setValue("cid", text("P00001"));
    // Name and age satisfy both rules, which leaves the duplicate key as the only reason to refuse
    // the row.
    c->setValue("cname", text("Twin"));
    c->setValue("nage", rt::Value(30));
    e = failedCommit();
    EXPECT_EQ(e.number(), rt::errc::UniqueIndex);
    EXPECT_EQ(rowsInFile(file), 4);
}

TEST_F(Rules, AFailureInOneRowOfACommitWritesNoneOfIt) {
    // Under table buffering go() does not commit the row it leaves, so three changed rows can wait
    // for one commit.
    c->setBuffering(rt::Buffering::OptimisticTable);
    c->go(1);
    c->setValue("cname", text("First"));
    c->go(2);
    c->setValue("cname", text("Second"));
    c->go(4);
    c->setValue("nage", rt::Value(3)); // refused by the record rule
    const rt::Error e = failedCommit(Scope::AllRows);
    EXPECT_EQ(e.number(), rt::errc::RecordRule);
    EXPECT_EQ(nameInFile(file, "P00001"), "Person 1");
    EXPECT_EQ(nameInFile(file, "P00002"), "Person 2");
    c->go(1);
    // The first digit is for the row itself and the rest for its fields in order: 2 in third place
    // marks cname as changed, 1 means unchanged.
    EXPECT_EQ(c->fieldStateText().value(), "11211");
    c->go(4);
    c->setValue("nage", rt::Value(30));
    c->commit(Scope::AllRows);
    EXPECT_EQ(nameInFile(file, "P00002"), "Second");
}

TEST_F(Rules, UnregisteredRuleIsReportedNotPassed) {
    // The catalog accepts a name nobody registered; the error only comes when a commit needs the
    // rule.
    db->catalog().setFieldRule("person", "cstate", "NoSuchRule", QString());
    c->setValue("cstate", text("NY"));
    EXPECT_EQ(failedCommit().number(), rt::errc::FileNotFound);
}
