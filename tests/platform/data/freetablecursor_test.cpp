// Cursors over free tables: the same cursor engine, the rows read from and written to a .dbf file.
#include "platform/data/datafixture.h"
#include "platform/table/freetable.h"

using namespace datatest;

namespace {

// people.dbf: CID C(6), CNAME C(20), NAGE N(3); four rows, the third marked deleted.
class FreeTableCursor : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        file = dir.filePath("people.dbf");
        // The records are written through FreeTable itself, so what a cursor reads later is
        // checked against data that no cursor wrote. Ages run from 30 for Ada to 33 for Dee.
        rt::FreeTable t;
        t.create(file, {{"CID", 'C', 6}, {"CNAME", 'C', 20}, {"NAGE", 'N', 3}});
        const char* names[] = {"Ada", "Ben", "Cy", "Dee"};
        for (int i = 0; i < 4; ++i)
            t.append({{"CID", text(QString("P0000%1").arg(i + 1).toUtf8())},
                      {"CNAME", text(names[i])},
                      {"NAGE", rt::Value(double(30 + i), 0)}});
        t.go(3);
        t.deleteRecord();
        t.close();
    }

    // The name in record n of the file, read by a table of its own; "*" marks a deleted record.
    QString nameInFile(int n) const {
        // A table opened anew for each call shows what has reached the file, not what a cursor
        // still holds in its buffer.
        rt::FreeTable t;
        t.open(file, rt::FreeTable::Access::Shared, true);
        // A number past the end gets an answer of its own instead of a go() to a record that is
        // not there.
        if (n > t.recordCount()) return "<none>";
        t.go(n);
        return (t.deleted() ? "*" : "") + t.value("CNAME").toString().trimmed();
    }
    // Deleted records count too: the file has 4 at the start although Cy is marked, and only a
    // pack lowers the number.
    int recordsInFile() const {
        rt::FreeTable t;
        t.open(file, rt::FreeTable::Access::Shared, true);
        return int(t.recordCount());
    }

    QTemporaryDir dir;
    QString file;
};

} // namespace

TEST_F(FreeTableCursor, ReadsEveryRecordWithItsDeletionMark) {
    rt::DataSession session;
    session.open(rt::Cursor::freeTable(file));
    // The cursor was opened without an alias and is found under the file's base name.
    rt::Cursor& c = *session.cursor("people");
    EXPECT_EQ(c.kind(), rt::Cursor::Kind::Table);
    EXPECT_EQ(c.database(), nullptr);
    ASSERT_EQ(c.fields().size(), 3);
    EXPECT_EQ(c.fields()[2].type, rt::Type::Numeric);
    ASSERT_EQ(c.recCount(), 4);
    c.go(3);
    EXPECT_TRUE(c.isDeleted());
    EXPECT_EQ(c.value("cname").toString().trimmed(), "Cy");
    // The setting works on a cursor that is already open: go(3) reached Cy before, and now skip()
    // passes from record 2 to 4.
    session.settings().hideDeleted = true;
    QStringList visible;
    for (c.goTop(); !c.eof(); c.skip())
        visible << c.value("cname").toString().trimmed();
    EXPECT_EQ(visible, (QStringList{"Ada", "Ben", "Dee"}));
}

TEST_F(FreeTableCursor, WithoutBufferingEveryChangeIsWrittenAtOnce) {
    auto c = rt::Cursor::freeTable(file);
    c->go(2);
    c->setValue("cname", text("Benedict"));
    EXPECT_EQ(nameInFile(2), "Benedict");
    c->appendBlank();
    c->setValue("cname", text("Eve"));
    EXPECT_EQ(nameInFile(5), "Eve");
    c->go(1);
    c->deleteRow();
    EXPECT_EQ(nameInFile(1), "*Ada");
    c->go(5);
    c->setValue("nage", rt::Value(41.0, 0)); // the appended row is found again by its record
    EXPECT_EQ(nameInFile(5), "Eve");
    // Still five: the last change went to record 5 and did not append a sixth.
    EXPECT_EQ(recordsInFile(), 5);
}

TEST_F(FreeTableCursor, TableBufferingKeepsChangesUntilTheCommit) {
    auto c = rt::Cursor::freeTable(file);
    c->setBuffering(rt::Buffering::OptimisticTable);
    c->go(1);
    c->setValue("cname", text("Adaline"));
    // Under table buffering, leaving row 1 does not write it, so an edit, a deletion and an append
    // are pending together.
    c->go(4);
    c->deleteRow();
    c->appendBlank();
    c->setValue("cname", text("Eve"));
    EXPECT_EQ(nameInFile(1), "Ada");
    EXPECT_EQ(recordsInFile(), 4);
    // AllRows takes in rows 1 and 4 as well as the appended row, which is the current one.
    c->commit(rt::Scope::AllRows);
    EXPECT_EQ(nameInFile(1), "Adaline");
    EXPECT_EQ(nameInFile(4), "*Dee");
    EXPECT_EQ(nameInFile(5), "Eve");
    EXPECT_FALSE(c->hasPendingChanges());
    c->go(2);
    c->setValue("cname", text("Bo"));
    // The answer is the number of rows given up, here just row 2.
    EXPECT_EQ(c->revert(rt::Scope::AllRows), 1);
    EXPECT_EQ(nameInFile(2), "Ben");
}

TEST_F(FreeTableCursor, AnotherUsersChangeIsNotOverwrittenAndNothingOfTheCommitIsWritten) {
    auto mine = rt::Cursor::freeTable(file);
    // A second cursor with its own hold on the file plays the other user. It is left unbuffered,
    // so its change is in the file before mine commits.
    auto theirs = rt::Cursor::freeTable(file);
    mine->setBuffering(rt::Buffering::OptimisticTable);
    mine->go(1);
    mine->setValue("cname", text("Adaline"));
    mine->go(2);
    mine->setValue("cname", text("Benedict"));
    theirs->go(2);
    theirs->setValue("cname", text("Bert")); // written at once
    // Row 2 was read as Ben and the file now says Bert, so the commit is refused as a whole.
    EXPECT_EQ(errorOf([&] { mine->commit(rt::Scope::AllRows); }), rt::errc::UpdateConflict);
    EXPECT_EQ(nameInFile(1), "Ada"); // row 1 was fine, and is not written either
    EXPECT_EQ(nameInFile(2), "Bert");
    // The refused changes stay in the buffer, which is what lets the forced commit below write
    // them without setting them again.
    EXPECT_TRUE(mine->hasPendingChanges());
    EXPECT_EQ(mine->sourceValue("cname").toString().trimmed(), "Bert");
    mine->commit(rt::Scope::AllRows, /*force*/ true);
    EXPECT_EQ(nameInFile(1), "Adaline");
    EXPECT_EQ(nameInFile(2), "Benedict");
}

TEST_F(FreeTableCursor, AChangeOfAnotherFieldIsNoConflictAndReloadReadsIt) {
    auto mine = rt::Cursor::freeTable(file);
    auto theirs = rt::Cursor::freeTable(file);
    mine->setBuffering(rt::Buffering::OptimisticRow);
    theirs->go(1);
    theirs->setValue("nage", rt::Value(99.0, 0));
    mine->go(1);
    mine->setValue("cname", text("Adaline"));
    // Reloading refreshes the fields not changed here, so the age goes from 30 to 99 while the new
    // name is kept.
    mine->reloadRow();
    EXPECT_EQ(mine->value("nage").toDouble(), 99);
    EXPECT_EQ(mine->value("cname").toString().trimmed(), "Adaline"); // the pending change stays
    // The file still has Ada in the one field changed here, so the other user's new age does not
    // stand in the way.
    EXPECT_EQ(errorOf([&] { mine->commit(); }), 0);
    EXPECT_EQ(nameInFile(1), "Adaline");
}

TEST_F(FreeTableCursor, ARecordAnotherHoldsLockedIsReported) {
    rt::FreeTable other;
    other.open(file);
    // The lock belongs to this table object, so the cursor meets it as a stranger's even within
    // one process.
    ASSERT_TRUE(other.lockRecord(2));
    auto c = rt::Cursor::freeTable(file);
    c->setBuffering(rt::Buffering::OptimisticRow);
    c->go(2);
    c->setValue("cname", text("Benedict"));
    EXPECT_EQ(errorOf([&] { c->commit(); }), rt::errc::RecordNotLocked);
    other.unlock();
    // The failed commit kept the change pending, so the same call succeeds once the lock is gone.
    EXPECT_EQ(errorOf([&] { c->commit(); }), 0);
    EXPECT_EQ(nameInFile(2), "Benedict");
}

TEST_F(FreeTableCursor, PackOfAnExclusiveTableRenumbersTheRows) {
    // The cursor is a temporary and is gone when the call ends, so it does not block the exclusive
    // open that follows.
    EXPECT_EQ(errorOf([&] { rt::Cursor::freeTable(file)->pack(); }), rt::errc::ExclusiveRequired);
    auto c = rt::Cursor::freeTable(file, true);
    EXPECT_EQ(errorOf([&] { rt::Cursor::freeTable(file); }), rt::errc::FileInUseByAnother);
    c->pack();
    ASSERT_EQ(c->recCount(), 3);
    // Cy, marked deleted, is dropped and Dee moves from record 4 to 3. The change below must go to
    // the new number.
    c->go(3);
    EXPECT_EQ(c->value("cname").toString().trimmed(), "Dee");
    c->setValue("cname", text("Delia"));
    // The exclusive hold has to end before the helpers can open the file shared.
    c.reset();
    EXPECT_EQ(recordsInFile(), 3);
    EXPECT_EQ(nameInFile(3), "Delia");
}
