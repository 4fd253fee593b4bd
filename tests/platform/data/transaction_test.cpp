/*
 * Checks transactions that span several cursors, nested levels and two databases. A cursor's
 * commit inside a transaction writes its rows and clears its pending state, but other connections
 * see nothing until the outermost level ends. A rollback undoes the writes and gives the cursors
 * their pending changes back, so the same work can be committed again. The last fixture makes the
 * database itself refuse at the very end, after both cursor commits have succeeded.
 */
#include "datafixture.h"

using namespace datatest;
using rt::Cursor;
using rt::Scope;

namespace {

class Transactions : public PeopleTest {
protected:
    void SetUp() override {
        PeopleTest::SetUp();
        rt::DataFunctions::registerRule("people", "Adults", [](const rt::RowView& r) {
            return r.value("nage").toDouble() >= 18;
        });
        db->catalog().setRecordRule("person", "Adults", QString());
        session.open(Cursor::view(*db, "lv_person"), "first");
        // This view holds only the people of TX, so its first row is P00002 and the two cursors
        // change different rows.
        session.open(Cursor::view(*db, "lv_personbystate", {{"vp_cstate", text("TX")}}), "second");
        first = session.cursor("first");
        second = session.cursor("second");
        // Lets first keep changes in several rows while its pointer moves; second has only one
        // changed row and needs no such setting.
        first->setBuffering(rt::Buffering::OptimisticTable);
    }
    Cursor* first = nullptr;
    Cursor* second = nullptr;
};

} // namespace

TEST_F(Transactions, FailureInTheSecondCursorRollsBackTheFirstAndKeepsBothPending) {
    first->go(1);
    first->setValue("cname", text("Saved?"));
    first->appendBlank();
    first->setValue("cid", text("N00001"));
    first->setValue("nage", rt::Value(40));
    // 5 breaks the Adults rule, so second fails after first has already written its rows.
    second->setValue("nage", rt::Value(5));

    session.beginTransaction();
    first->commit(Scope::AllRows);
    EXPECT_FALSE(first->hasPendingChanges());
    EXPECT_EQ(errorOf([&] { second->commit(); }), rt::errc::RecordRule);
    session.rollback();

    EXPECT_EQ(nameInFile(file, "P00001"), "Person 1");
    EXPECT_EQ(rowsInFile(file), 4);
    EXPECT_TRUE(first->hasPendingChanges());
    first->go(1);
    EXPECT_EQ(first->fieldStateText().value(), "11211");
    first->go(5);
    // In an appended row 3 marks a field not yet set and 4 one that was: here cid and nage, the
    // first and last fields.
    EXPECT_EQ(first->fieldStateText().value(), "34334");
    EXPECT_EQ(second->fieldStateText().value(), "11112");

    // Only the refused value is corrected; what first commits next is the work the rollback gave
    // back.
    second->setValue("nage", rt::Value(50));
    session.beginTransaction();
    first->commit(Scope::AllRows);
    second->commit();
    EXPECT_EQ(nameInFile(file, "P00001"), "Person 1"); // others see nothing before the end
    session.endTransaction();
    EXPECT_EQ(nameInFile(file, "P00001"), "Saved?");
    EXPECT_EQ(rowsInFile(file), 5);
    session.rollback(); // no transaction: nothing happens
    EXPECT_FALSE(first->hasPendingChanges());
}

TEST_F(Transactions, NestedLevelRollsBackOnlyItsOwnWork) {
    session.beginTransaction();
    first->go(1);
    first->setValue("cname", text("Outer"));
    first->commit();
    session.beginTransaction();
    first->go(3);
    first->setValue("cname", text("Inner"));
    first->commit();
    session.rollback();
    EXPECT_TRUE(first->rowHasPendingChanges()); // row 3 has its change back
    // Drops the restored change to row 3, so that only the outer level's work is left when the
    // transaction ends.
    first->revert();
    session.endTransaction();
    EXPECT_EQ(session.transactionLevel(), 0);
    EXPECT_EQ(nameInFile(file, "P00001"), "Outer");
    EXPECT_EQ(nameInFile(file, "P00003"), "Person 3");
}

TEST_F(Transactions, KeysDrawnInsideARolledBackTransactionAreDrawnAgain) {
    session.beginTransaction();
    const QString key = db->newId("person");
    session.rollback();
    // The rollback also undoes the step of the key counter, so the same key comes out again; the
    // draw after it moves on.
    EXPECT_EQ(db->newId("person"), key);
    EXPECT_NE(db->newId("person"), key);
}

namespace {

// A second people database whose commit is refused: every change to a person adds a row that a
// deferred foreign key refuses at the end of the transaction.
class RefusedCommit : public PeopleTest {
protected:
    void SetUp() override {
        PeopleTest::SetUp();
        ASSERT_TRUE(otherDir.isValid());
        otherFile = makePeople(otherDir.path(), 2);
        {
            // The block closes this connection before the session opens the same file.
            auto raw = rt::Database::open(otherFile);
            raw->connection().execute(QStringLiteral("CREATE TABLE anchor (cid CHAR(6) PRIMARY KEY)"));
            // The anchor table stays empty, so a guard row can never find its parent. Because the
            // check is deferred, the update that fires the trigger succeeds and the refusal comes
            // only when the transaction is committed.
            raw->connection().execute(QStringLiteral(
                "CREATE TABLE guard (cid CHAR(6) REFERENCES anchor(cid) DEFERRABLE INITIALLY DEFERRED)"));
            raw->connection().execute(QStringLiteral(
                "CREATE TRIGGER refuse AFTER UPDATE ON person BEGIN INSERT INTO guard VALUES ('none'); END"));
        }
        // Both databases belong to one session, so a single transaction covers them.
        other = &session.openDatabase(otherFile);
        session.open(Cursor::view(*db, "lv_person"), "first");
        session.open(Cursor::view(*other, "lv_person"), "second");
        first = session.cursor("first");
        second = session.cursor("second");
    }
    QTemporaryDir otherDir;
    QString otherFile;
    rt::Database* other = nullptr;
    Cursor* first = nullptr;
    Cursor* second = nullptr;
};

} // namespace

TEST_F(RefusedCommit, EndsTheTransactionAndLeavesTheRefusedDatabaseUnlockedAndItsChangesPending) {
    first->setValue("cname", text("Written"));
    second->setValue("cname", text("Refused"));
    session.beginTransaction();
    first->commit();
    second->commit();
    EXPECT_NE(errorOf([&] { session.endTransaction(); }), 0);

    // The level drops to 0 although endTransaction threw, so no rollback is needed before going
    // on.
    EXPECT_EQ(session.transactionLevel(), 0);
    EXPECT_EQ(nameInFile(file, "P00001"), "Written"); // committed before the refusal
    EXPECT_FALSE(first->hasPendingChanges());
    EXPECT_EQ(nameInFile(otherFile, "P00001"), "Person 1");
    EXPECT_TRUE(second->hasPendingChanges());

    // Nothing holds the refused database: another connection can change it, and the kept
    // change is written once the cause is gone.
    rt::Database::open(otherFile)->connection().execute(QStringLiteral("DROP TRIGGER refuse"));
    // Commits the value set before the transaction, without setting it again.
    second->commit();
    EXPECT_EQ(nameInFile(otherFile, "P00001"), "Refused");
}
