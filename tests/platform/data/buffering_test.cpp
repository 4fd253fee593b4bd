/*
 * Puts a cursor over the person rows through edits, additions, deletions, reverts and commits, and
 * compares the state it reports with what the database file holds. view() opens lv_person with row
 * or table buffering, where changes stay in the cursor until commit() or, with row buffering,
 * until the pointer moves. nameInFile() and rowsInFile() show whether anything was written.
 * state() gives one digit for the deletion mark and then one per field: 1 unchanged and 2 changed,
 * or 3 and 4 for the same in an added row.
 */
#include "datafixture.h"

using namespace datatest;
using rt::Cursor;
using rt::Scope;

namespace {

class Buffering : public PeopleTest {
protected:
    // The session keeps the cursor; callers get a reference to it that is good as long as the
    // session has it open.
    Cursor& view(rt::Buffering b = rt::Buffering::OptimisticRow) {
        const int area = session.open(Cursor::view(*db, "lv_person"));
        Cursor& c = *session.cursor(area);
        c.setBuffering(b);
        return c;
    }
    QString state(const Cursor& c) { return c.fieldStateText().value_or(QStringLiteral("<none>")); }
};

} // namespace

TEST_F(Buffering, FieldStatesThroughEditRevertAndCommit) {
    Cursor& c = view();
    EXPECT_EQ(state(c), "11111");
    c.setValue("cname", text("Ada"));
    // The third digit is cname: the deletion mark and cid come before it.
    EXPECT_EQ(state(c), "11211");
    EXPECT_EQ(c.oldValue("cname").toString(), "Person 1");
    EXPECT_EQ(nameInFile(file, "P00001"), "Person 1"); // nothing written yet
    EXPECT_EQ(c.revert(), 1);
    EXPECT_EQ(state(c), "11111");
    EXPECT_EQ(c.value("cname").toString(), "Person 1");

    c.setValue("cname", text("Ada"));
    c.setValue("cname", text("Ada")); // the same change twice is still one changed field
    EXPECT_EQ(state(c), "11211");
    c.commit();
    EXPECT_EQ(state(c), "11111");
    EXPECT_EQ(nameInFile(file, "P00001"), "Ada");
    EXPECT_EQ(c.oldValue("cname").toString(), "Ada");
}

TEST_F(Buffering, FieldStatesOfAnAddedRow) {
    Cursor& c = view();
    c.appendBlank();
    // The fixture has four rows, so the added one is the fifth.
    EXPECT_EQ(c.recNo(), 5);
    EXPECT_EQ(state(c), "33333");
    c.setValue("cid", text("N00001"));
    EXPECT_EQ(state(c), "34333");
    c.setFieldState("cid", 3); // a generated key that should not count as typed
    EXPECT_EQ(state(c), "33333");
    c.setValue("cname", text("Newcomer"));
    c.setValue("nage", rt::Value(40));
    EXPECT_EQ(state(c), "33434");
    c.deleteRow();
    EXPECT_EQ(state(c), "43434");
    c.recall();
    EXPECT_EQ(state(c), "33434");
    // The key is written although its state says untouched: the row is found under N00001
    // afterwards.
    c.commit();
    EXPECT_EQ(state(c), "11111");
    EXPECT_EQ(nameInFile(file, "N00001"), "Newcomer");

    c.appendBlank();
    EXPECT_EQ(c.revert(), 1); // an added row that is reverted goes away
    // The sixth row is gone again and the pointer stands behind the last one, where there is no
    // row whose state could be given.
    EXPECT_EQ(c.recCount(), 5);
    EXPECT_TRUE(c.eof());
    EXPECT_FALSE(c.bof());
    EXPECT_FALSE(c.fieldStateText().has_value());
}

TEST_F(Buffering, DeletionStateAndCommittedDeletion) {
    Cursor& c = view();
    c.go(2);
    c.deleteRow();
    EXPECT_EQ(state(c), "21111");
    // Field number 0 is the deletion mark; the table's fields start at 1.
    c.setFieldState(0, 1); // the mark set back to unchanged: nothing is sent
    EXPECT_FALSE(c.rowHasPendingChanges());
    c.commit();
    EXPECT_EQ(nameInFile(file, "P00002"), "Person 2");
    c.go(3);
    c.deleteRow();
    c.commit();
    EXPECT_EQ(nameInFile(file, "P00003"), "<none>");
    EXPECT_EQ(c.recCount(), 4); // still counted, marked deleted
    EXPECT_TRUE(c.isDeleted());
    EXPECT_EQ(state(c), "11111");
    // Setting the mark to 2 by hand is refused here, and so is a state of 5, which lies outside 1
    // to 4.
    EXPECT_EQ(errorOf([&] { c.setFieldState(0, 2); }), rt::errc::InvalidArgument);
    EXPECT_EQ(errorOf([&] { c.setFieldState(1, 5); }), rt::errc::InvalidArgument);
}

TEST_F(Buffering, RowBufferingCommitsWhenThePointerLeaves) {
    Cursor& c = view();
    c.setValue("cname", text("Moved on"));
    // Any change still pending is sent by the move itself, with no commit() call; goTop() below
    // does the same as skip().
    c.skip(1);
    EXPECT_EQ(nameInFile(file, "P00001"), "Moved on");
    c.setValue("cname", text("Topped"));
    c.goTop();
    EXPECT_EQ(nameInFile(file, "P00002"), "Topped");
}

TEST_F(Buffering, NoBufferingWritesAtOnce) {
    session.open(Cursor::table(*db, "person"));
    Cursor& c = *session.cursor("person");
    EXPECT_EQ(c.buffering(), rt::Buffering::None);
    c.go(3);
    c.setValue("cname", text("Direct"));
    EXPECT_EQ(nameInFile(file, "P00003"), "Direct");
    EXPECT_EQ(state(c), "11111");
    c.appendBlank();
    c.setValue("cid", text("D00001"));
    // The added row is already in the file, giving 5 rows, and deleting it takes it out at once.
    EXPECT_EQ(rowsInFile(file), 5);
    c.deleteRow();
    EXPECT_EQ(rowsInFile(file), 4);
}

TEST_F(Buffering, ReloadTakesTheSourceValuesAndKeepsPendingFields) {
    Cursor& c = view();
    c.setValue("nage", rt::Value(77));
    {
        // A second session without buffering writes to the same file, then closes at the end of
        // the block, while the view still holds its pending age.
        rt::DataSession other;
        other.open(Cursor::table(other.openDatabase(file), "person"));
        other.selected().setValue("cname", text("Elsewhere"));
    }
    // sourceValue() looks at the file now, whereas oldValue() is what the view read earlier; the
    // reload makes the two agree.
    EXPECT_EQ(c.sourceValue("cname").toString(), "Elsewhere");
    EXPECT_EQ(c.oldValue("cname").toString(), "Person 1");
    c.reloadRow();
    EXPECT_EQ(c.value("cname").toString(), "Elsewhere");
    EXPECT_EQ(c.value("nage").toInt(), 77);
    // cname counts as unchanged after taking the source's value; the age, changed here, keeps both
    // its value and its 2.
    EXPECT_EQ(state(c), "11112");
    c.commit(); // no conflict: the original values are the source's now
    EXPECT_EQ(c.sourceValue("nage").toInt(), 77);
}

TEST_F(Buffering, PendingRowsAreReadWithoutMovingThePointer) {
    Cursor& c = view(rt::Buffering::OptimisticTable);
    c.go(2);
    c.setValue("cname", text("Changed"));
    c.go(3);
    c.deleteRow();
    c.appendBlank();
    c.setValue("cid", text("N00001"));
    c.appendBlank();
    c.deleteRow(); // added and dropped again: a commit writes nothing of it
    c.go(1);
    // Row 4 was never touched and row 6 was added and dropped, so three rows remain. Asking for
    // them must leave the pointer on row 1.
    const QList<rt::PendingRow> rows = c.pendingRows();
    EXPECT_EQ(c.recNo(), 1);
    const struct {
        int recNo;
        bool added, deleted;
        const char* changed; // per field, cid cname cstate nage
        const char* oldName;
        const char* newName;
    } expected[] = {{2, false, false, "0100", "Person 2", "Changed"},
                    {3, false, true, "0000", "Person 3", "Person 3"},
                    {5, true, false, "1000", "", ""}};
    ASSERT_EQ(rows.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].recNo);
        const rt::PendingRow& r = rows[qsizetype(i)];
        EXPECT_EQ(r.recNo, expected[i].recNo);
        EXPECT_EQ(r.added, expected[i].added);
        EXPECT_EQ(r.deleted, expected[i].deleted);
        QString changed;
        for (bool f : r.changed) changed += f ? QLatin1Char('1') : QLatin1Char('0');
        EXPECT_EQ(changed, expected[i].changed);
        // Index 1 is cname here, because these lists hold the fields alone, without the deletion
        // mark. Trimming removes padding blanks.
        EXPECT_EQ(r.original[1].toString().trimmed(), expected[i].oldName);
        EXPECT_EQ(r.current[1].toString().trimmed(), expected[i].newName);
    }
    EXPECT_EQ(rows[2].current[0].toString(), "N00001");
    c.commit(Scope::AllRows);
    EXPECT_TRUE(c.pendingRows().isEmpty());
}

class TableBuffering : public Buffering {
protected:
    int rowCount() const override { return 300; }
};

TEST_F(TableBuffering, ManyRowsStayPendingUntilCommitOfAllRows) {
    Cursor& c = view(rt::Buffering::OptimisticTable);
    // Starting at row 1 in steps of two changes the odd rows, 1 to 299; row 300 keeps its name.
    // Row 5 is changed and then also deleted.
    for (c.goTop(); !c.eof(); c.skip(2)) c.setValue("cname", text("Changed"));
    c.go(5);
    c.deleteRow();
    for (int i = 0; i < 3; ++i) {
        c.appendBlank();
        c.setValue("cid", rt::Value(QStringLiteral("N%1").arg(i, 5, 10, QLatin1Char('0'))));
    }
    EXPECT_EQ(nameInFile(file, "P00001"), "Person 1"); // moving on did not write
    EXPECT_EQ(rowsInFile(file), 300);
    EXPECT_TRUE(c.hasPendingChanges());
    c.commit(Scope::CurrentRow); // just the last added row
    EXPECT_EQ(rowsInFile(file), 301);
    // The other two added rows come in and row 5 goes out: 301 + 2 - 1 = 302.
    c.commit(Scope::AllRows);
    EXPECT_FALSE(c.hasPendingChanges());
    EXPECT_EQ(rowsInFile(file), 302);
    EXPECT_EQ(nameInFile(file, "P00299"), "Changed");
    EXPECT_EQ(nameInFile(file, "P00300"), "Person 300");
    EXPECT_EQ(nameInFile(file, "P00005"), "<none>");

    for (c.goTop(); !c.eof(); c.skip(1)) c.setValue("nage", rt::Value(1));
    c.appendBlank();
    // The cursor still counts the deleted row 5, so the loop changed 303 rows, and the blank one
    // makes 304. Reverting drops that one and leaves 303.
    EXPECT_EQ(c.revert(Scope::AllRows), 304);
    EXPECT_FALSE(c.hasPendingChanges());
    EXPECT_EQ(c.recCount(), 303);
    c.goTop();
    EXPECT_EQ(c.value("nage").toInt(), 21);
}
