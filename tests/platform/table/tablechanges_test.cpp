// Changes of a free table made all or none (beginChanges .. commitChanges): what a rollback puts
// back, byte for byte, what a commit leaves, and what may not run while changes are begun.
#include "platform/error.h"
#include "platform/table/freetable.h"
#include "support/errorof.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using rt::FreeTable;
using rt::Value;

namespace {

// A file that cannot be opened gives "<missing>", so it is not mistaken for an empty one.
QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Even this read-only open undoes a journal left beside the table, so a call can change the files;
// take raw bytes before it where they matter.
QStringList rows(const QString& path) {
    FreeTable t;
    t.open(path, FreeTable::Access::Shared, true);
    QStringList out;
    for (qint64 n = 1; n <= t.recordCount(); ++n) {
        t.go(n);
        out << (t.deleted() ? "*" : "") + t.value("KEY").toString().trimmed() + "=" + t.value("NOTE").toString();
    }
    return out;
}

// t.dbf: KEY C(10), NOTE M; rows a, b, c with memos.
class TableChanges : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        dbf = dir.filePath("t.dbf");
        fpt = dir.filePath("t.fpt");
        FreeTable t;
        t.create(dbf, {{"KEY", 'C', 10}, {"NOTE", 'M'}});
        for (const char* key : {"a", "b", "c"}) t.append({{"KEY", key}, {"NOTE", Value::memo(QString(key).repeated(100))}});
    }
    // Changes every kind of write: a listed record with a new memo, a deletion, a record that
    // was not listed, and two appended rows.
    static void change(FreeTable& t) {
        // The appends at the end leave t on row 5, on which the end-of-file check after a rollback
        // depends.
        t.go(1);
        t.update({{"KEY", "A"}, {"NOTE", Value::memo("new memo of A")}});
        t.go(2);
        t.deleteRecord();
        t.go(3);
        t.update({{"KEY", "C"}});
        t.append({{"KEY", "d"}, {"NOTE", Value::memo("memo of d")}});
        t.append({{"KEY", "e"}});
    }
    QTemporaryDir dir;
    QString dbf, fpt;
};

const QStringList kBefore = {"a=" + QString("a").repeated(100), "b=" + QString("b").repeated(100),
                             "c=" + QString("c").repeated(100)};
// Row b keeps its key and memo under the deletion mark, c keeps its memo because the update did
// not name it, and e, appended without one, reads as empty.
const QStringList kAfter = {"A=new memo of A", "*b=" + QString("b").repeated(100), "C=" + QString("c").repeated(100),
                            "d=memo of d", "e="};

} // namespace

TEST_F(TableChanges, ARollbackPutsBothFilesBackByteForByte) {
    // Both rounds use the same files, so the second starts from what the first rollback restored.
    for (auto access : {FreeTable::Access::Shared, FreeTable::Access::Exclusive}) {
        SCOPED_TRACE(access == FreeTable::Access::Shared ? "shared" : "exclusive");
        const QByteArray table = bytesOf(dbf), memo = bytesOf(fpt);
        FreeTable t;
        t.open(dbf, access);
        t.beginChanges({1, 2});
        EXPECT_TRUE(t.inChanges());
        change(t);
        EXPECT_TRUE(QFile::exists(dbf + "-journal"));
        if (access == FreeTable::Access::Shared) {
            // Another opener waits for the changes to end, rather than read half of them.
            FreeTable other;
            // The table stays closed to others for as long as the changes last, so a short wait
            // just brings the refusal sooner.
            other.setLockWaitMsecs(50);
            EXPECT_EQ(errorOf([&] { other.open(dbf, FreeTable::Access::Shared, true); }), rt::errc::FileInUseByAnother);
        }
        EXPECT_TRUE(t.rollbackChanges());
        EXPECT_FALSE(t.inChanges());
        EXPECT_EQ(bytesOf(dbf), table);
        EXPECT_EQ(bytesOf(fpt), memo);
        EXPECT_FALSE(QFile::exists(dbf + "-journal"));
        // the object reads what the files hold again
        EXPECT_EQ(t.recordCount(), 3);
        EXPECT_TRUE(t.eof()); // it was on row 5, which is gone
        // Past the end the record number is one more than the count, so 4 for three rows.
        EXPECT_EQ(t.recno(), 4);
        t.go(1);
        EXPECT_EQ(t.value("NOTE").toString(), QString("a").repeated(100));
    }
}

TEST_F(TableChanges, ACommitLeavesTheChangesAndNoJournal) {
    FreeTable t;
    t.open(dbf);
    // The tag exists before the changes, so the appended row has to reach the index as well: seek
    // finds "d" under UPPER(KEY) as "D" on row 4.
    t.addTag("KEY", "UPPER(KEY)");
    t.beginChanges({1, 2});
    change(t);
    t.commitChanges();
    EXPECT_FALSE(t.inChanges());
    EXPECT_FALSE(QFile::exists(dbf + "-journal"));
    EXPECT_EQ(rows(dbf), kAfter);
    EXPECT_TRUE(t.seek("KEY", Value("D")));
    EXPECT_EQ(t.recno(), 4);
    // and a rollback after it has nothing left to undo
    EXPECT_TRUE(t.rollbackChanges());
    EXPECT_EQ(rows(dbf), kAfter);
}

TEST_F(TableChanges, ClosingHalfwayUndoesTheChanges) {
    const QByteArray table = bytesOf(dbf), memo = bytesOf(fpt);
    {
        FreeTable t;
        t.open(dbf);
        // No rows are listed this time, and t goes out of scope without a commit, so closing has
        // to undo everything.
        t.beginChanges();
        change(t);
    }
    EXPECT_EQ(bytesOf(dbf), table);
    EXPECT_EQ(bytesOf(fpt), memo);
    EXPECT_EQ(rows(dbf), kBefore);
}

TEST_F(TableChanges, WhatCannotRunWhileChangesAreBegun) {
    FreeTable t;
    // Exclusive access rules out ExclusiveRequired, so pack and zap are refused here because of
    // the begun changes alone.
    t.open(dbf, FreeTable::Access::Exclusive);
    t.beginChanges();
    EXPECT_EQ(errorOf([&] { t.beginChanges(); }), rt::errc::InvalidArgument);
    EXPECT_EQ(errorOf([&] { t.pack(); }), rt::errc::InvalidArgument);
    EXPECT_EQ(errorOf([&] { t.zap(); }), rt::errc::InvalidArgument);
    t.commitChanges();
    t.close();
    FreeTable reader;
    reader.open(dbf, FreeTable::Access::Shared, true);
    EXPECT_EQ(errorOf([&] { reader.beginChanges(); }), rt::errc::ReadOnly);
}

TEST_F(TableChanges, AJournalLeftBehindIsUndoneByTheNextOpenerEvenReadOnly) {
    const QByteArray table = bytesOf(dbf), memo = bytesOf(fpt);
    // What a kill leaves: the changes half written and the journal beside them.
    {
        FreeTable t;
        t.open(dbf);
        t.beginChanges({1, 2});
        change(t);
        // Copied between the change and the commit, while the journal can still undo what the
        // table and memo files hold. The three copies must belong to the same moment, or undoing
        // them would not give back the original bytes.
        QFile::copy(dbf + "-journal", dir.filePath("kept-journal"));
        QFile::copy(dbf, dir.filePath("kept.dbf"));
        QFile::copy(fpt, dir.filePath("kept.fpt"));
        t.commitChanges();
    }
    for (bool readOnly : {true, false}) {
        SCOPED_TRACE(readOnly ? "read-only" : "read-write");
        // QFile::copy does not overwrite, so the table and memo files are removed first; the
        // journal needs no removal because the commit or the previous round's open deleted it.
        QFile::remove(dbf);
        QFile::remove(fpt);
        ASSERT_TRUE(QFile::copy(dir.filePath("kept.dbf"), dbf));
        ASSERT_TRUE(QFile::copy(dir.filePath("kept.fpt"), fpt));
        ASSERT_TRUE(QFile::copy(dir.filePath("kept-journal"), dbf + "-journal"));
        FreeTable t;
        t.open(dbf, FreeTable::Access::Shared, readOnly);
        EXPECT_EQ(t.recordCount(), 3);
        EXPECT_FALSE(QFile::exists(dbf + "-journal"));
        EXPECT_EQ(bytesOf(dbf), table);
        EXPECT_EQ(bytesOf(fpt), memo);
    }
}

TEST_F(TableChanges, ATableCreatedInPlaceOfOneWithAJournalLeftIsNotUndoneLater) {
    {
        FreeTable t;
        t.open(dbf);
        t.beginChanges({1, 2});
        change(t);
        QFile::copy(dbf + "-journal", dir.filePath("kept-journal"));
    }
    // Closing without a commit rolled back and deleted the journal, so the copy can be put back
    // under its name.
    ASSERT_TRUE(QFile::copy(dir.filePath("kept-journal"), dbf + "-journal")); // as a kill leaves it
    {
        FreeTable t;
        // The create has to get rid of the old journal: the open in rows would otherwise write the
        // old table's bytes over the new one.
        t.create(dbf, {{"KEY", 'C', 10}, {"NOTE", 'M'}});
        t.append({{"KEY", "new"}, {"NOTE", Value::memo("of the new table")}});
    }
    EXPECT_FALSE(QFile::exists(dbf + "-journal"));
    EXPECT_EQ(rows(dbf), QStringList{"new=of the new table"});
}

TEST_F(TableChanges, AJournalCutShortBeforeItsFirstEntryIsDropped) {
    const QByteArray table = bytesOf(dbf);
    QFile journal(dbf + "-journal");
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
    journal.write("QVJRNL1\n\x40\x00\x00\x00");
    journal.close();
    // rows opens the table, and that open is what drops the journal, so it has to come before the
    // two checks below.
    EXPECT_EQ(rows(dbf), kBefore);
    EXPECT_FALSE(QFile::exists(dbf + "-journal"));
    EXPECT_EQ(bytesOf(dbf), table);
}
