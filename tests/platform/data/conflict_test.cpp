/*
 * Sets two users to work on the same rows of one database file and checks whose commit is written,
 * whose fails with an update conflict, and what the file holds afterwards. The second user is
 * either another data session in this process or this same program started again, which takes its
 * orders from environment variables. In the conflict tests the losing side must have read its row
 * before the other side commits, for only then are its old values out of date. The last fixture
 * widens this to a commit of many rows, which must be written whole or not at all.
 */
#include "datafixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

using namespace datatest;
using rt::Cursor;
using rt::Scope;
using rt::WhereType;

// The other user, in a process of its own: this test program run again for this test alone, told
// what to do through its environment. Run directly it does nothing.
TEST(DataChild, Run) {
    const QString action = qEnvironmentVariable("QV_DATA_CHILD");
    // A skip is not a failure, so an ordinary run of the whole program can still exit with 0.
    if (action.isEmpty()) GTEST_SKIP() << "runs only as the other process of a data test";
    const QString file = qEnvironmentVariable("QV_DATA_FILE");
    rt::DataSession s;
    rt::Database& db = s.openDatabase(file);
    if (action == "keys") {
        QFile out(qEnvironmentVariable("QV_DATA_OUT"));
        // A failed assertion makes the process exit with a code other than 0, which is how the
        // parent learns of it.
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // One key to a line, since the parent splits the file at the line ends. The return closes
        // the file, and so flushes it, before the process ends.
        for (int i = 0; i < 200; ++i) out.write((db.newId("person") + "\n").toUtf8());
        return;
    }
    s.open(Cursor::view(db, "lv_person"));
    Cursor& c = s.selected();
    // The edit below acts on the current row, so the pointer must first stand on P00002, the row
    // the parent is editing too.
    ASSERT_TRUE(c.locate([](const rt::RowView& r) { return r.value("cid").toString() == "P00002"; }));
    if (action == "rename") c.setValue("cname", text("Child"));
    if (action == "delete") c.deleteRow();
    c.commit();
}

namespace {

// Blocks until the child has ended, so its change is in the file before the caller goes on.
// Returns the child's exit code, or -1 when it did not start or did not end within 60 seconds.
int runChild(const QString& action, const QString& file, const QString& out = QString()) {
    QProcess p;
    // The new environment replaces the inherited one, so it starts as a copy; otherwise the child
    // would lose the paths it may need to find its libraries.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QV_DATA_CHILD", action);
    env.insert("QV_DATA_FILE", file);
    env.insert("QV_DATA_OUT", out);
    p.setProcessEnvironment(env);
    // Without the filter the child would run the whole program, including the tests that start
    // children.
    p.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=DataChild.Run"});
    if (!p.waitForFinished(60000)) return -1;
    return p.exitCode();
}

class Conflicts : public PeopleTest {
protected:
    // Table buffering lets edits to several rows wait together until a commit of all rows. The
    // cursor belongs to the session, so the reference is good only while that session keeps it
    // open.
    Cursor& openView(rt::DataSession& s, rt::Database& d, const QString& alias) {
        s.open(Cursor::view(d, "lv_person"), alias);
        Cursor& c = *s.cursor(alias);
        c.setBuffering(rt::Buffering::OptimisticTable);
        return c;
    }
};

} // namespace

TEST_F(Conflicts, AnotherSessionsChangeGives1585AndIsNotOverwritten) {
    rt::DataSession other;
    // Both cursors read P00001 before either writes, so each holds "Person 1" as the old value.
    Cursor& mine = openView(session, *db, "mine");
    Cursor& theirs = openView(other, other.openDatabase(file), "theirs");
    mine.setValue("cname", text("Mine"));
    theirs.setValue("cname", text("Theirs"));
    theirs.commit(Scope::AllRows);

    try {
        mine.commit(Scope::AllRows);
        // Reached only when the commit does not throw.
        FAIL() << "the commit overwrote another user's change";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), rt::errc::UpdateConflict);
        EXPECT_EQ(e.workArea(), session.areaOf("mine"));
    }
    EXPECT_EQ(nameInFile(file, "P00001"), "Theirs");
    EXPECT_EQ(mine.fieldStateText().value(), "11211"); // my change is still pending
    EXPECT_EQ(mine.value("cname").toString(), "Mine");
    // value() gives the buffered edit and sourceValue() what the file holds now, so a program can
    // show both sides of the conflict.
    EXPECT_EQ(mine.sourceValue("cname").toString(), "Theirs");

    // Nothing was reloaded or edited since the failed commit, so the still pending "Mine" is what
    // the forced commit writes over "Theirs".
    mine.commit(Scope::AllRows, /*force*/ true);
    EXPECT_EQ(nameInFile(file, "P00001"), "Mine");
}

TEST(ConflictWhereTypes, TheWhereTypeDecidesWhatCountsAsAConflict) {
    // theirField is what session b changes; session a always changes cname. With KeyAndModified a
    // change to nage passes, as a did not touch that field, while KeyAndUpdatable compares nage as
    // well and so reports a conflict.
    struct Case { WhereType where; const char* theirField; bool conflict; };
    const Case cases[] = {
        {WhereType::KeyOnly, "cname", false},
        {WhereType::KeyAndModified, "nage", false},
        {WhereType::KeyAndModified, "cname", true},
        {WhereType::KeyAndUpdatable, "nage", true},
    };
    for (const Case& k : cases) {
        QTemporaryDir dir;
        const QString file = makePeople(dir.path(), 2, k.where);
        // The sessions are declared after the directory and so are destroyed first, which closes
        // the file before its directory is removed. Each case needs a new file because the where
        // type is part of the view made with it.
        rt::DataSession a, b;
        a.open(Cursor::view(a.openDatabase(file), "lv_person"));
        b.open(Cursor::view(b.openDatabase(file), "lv_person"));
        b.selected().setValue(k.theirField, k.theirField == QLatin1String("nage") ? rt::Value(99)
                                                                                 : text("Theirs"));
        b.selected().commit();
        a.selected().setValue("cname", text("Mine"));
        const int error = errorOf([&] { a.selected().commit(); });
        EXPECT_EQ(error, k.conflict ? rt::errc::UpdateConflict : 0)
            << int(k.where) << " " << k.theirField;
        // A refused commit leaves what b left: "Theirs" if b changed the name, or the first
        // "Person 1" if b changed only the age.
        const bool theirName = QLatin1String(k.theirField) == "cname";
        EXPECT_EQ(nameInFile(file, "P00001"),
                  !k.conflict ? "Mine" : (theirName ? "Theirs" : "Person 1"));
    }
}

TEST_F(Conflicts, AnotherProcessChangesOrDeletesTheRow) {
    Cursor& mine = openView(session, *db, "mine");
    mine.go(2);
    mine.setValue("cname", text("Mine"));
    ASSERT_EQ(runChild("rename", file), 0);
    EXPECT_EQ(errorOf([&] { mine.commit(Scope::AllRows); }), rt::errc::UpdateConflict);
    EXPECT_EQ(nameInFile(file, "P00002"), "Child");
    EXPECT_TRUE(mine.rowHasPendingChanges());

    // The user takes the other's data: reload, then drop the own change.
    mine.reloadRow();
    mine.revert();
    EXPECT_EQ(mine.value("cname").toString(), "Child");
    // A second round with a new pending edit: now the row to update is gone, and that must be
    // reported as a conflict too, not pass as an update of no rows.
    mine.setValue("nage", rt::Value(50));
    ASSERT_EQ(runChild("delete", file), 0);
    EXPECT_EQ(errorOf([&] { mine.commit(Scope::AllRows); }), rt::errc::UpdateConflict);
    EXPECT_EQ(nameInFile(file, "P00002"), "<none>");
    EXPECT_EQ(rowsInFile(file), 3); // nothing came back and nothing else went
}

TEST_F(Conflicts, TwoProcessesNeverDrawTheSameKey) {
    const QString out = dir.path() + "/keys.txt";
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QV_DATA_CHILD", "keys");
    env.insert("QV_DATA_FILE", file);
    env.insert("QV_DATA_OUT", out);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=DataChild.Run"});
    // runChild() would wait for the child to end; here the parent only waits for the start, so
    // that both processes can draw keys during the same time.
    ASSERT_TRUE(child.waitForStarted());
    QStringList keys;
    for (int i = 0; i < 200; ++i) keys << db->newId("person");
    ASSERT_TRUE(child.waitForFinished(60000));
    ASSERT_EQ(child.exitCode(), 0);
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The child has ended, so its file is complete. The last line end would leave an empty piece,
    // which would make 401 entries instead of 400.
    keys << QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(keys.size(), 400);
    for (const QString& k : keys) EXPECT_EQ(k.size(), 6) << k.toStdString();
    keys.removeDuplicates();
    // The size stays at 400 only if no key was drawn twice, within one process or across both.
    EXPECT_EQ(keys.size(), 400);
}

namespace {

class ManyRowConflicts : public Conflicts {
protected:
    int rowCount() const override { return 8; }

    // "name|age" of the row as the file holds it now; "<none>" when it is gone.
    QString rowInFile(const QString& cid) const {
        // A connection of its own sees what has been committed, not the edits still waiting in a
        // cursor.
        auto d = rt::Database::open(file);
        auto st = d->connection().prepare("SELECT cname, nage FROM person WHERE cid = ?");
        st->bind(1, rt::Value(cid));
        if (!st->next()) return "<none>";
        const rt::Value name = st->value(0, rt::FieldInfo{QString(), rt::Type::Memo});
        return (name.isNull() ? QString("<null>") : name.toString()) + "|" +
               QString::number(st->value(1, rt::FieldInfo{QString(), rt::Type::Integer}).toInt());
    }
};

} // namespace

// Rows of one commit changed alike, in other fields, from a null, or deleted: each reaches the
// file as its own change; a conflict met late in the commit leaves every row of it unwritten.
TEST_F(ManyRowConflicts, OneCommitWritesRowsChangedInEveryWayAndAConflictInItWritesNone) {
    // Done before the view is opened, so row 3 has a null as its old value. In SQL a comparison
    // with = is never true for a null, so the conflict check has to treat this row differently to
    // find it unchanged.
    db->connection().execute("UPDATE person SET cname = NULL WHERE cid = 'P00003'");
    Cursor& mine = openView(session, *db, "mine");
    struct Change {
        int row;
        const char* name; // nullptr: the name stays
        int age;          // -1: the age stays
        bool remove;
    };
    const Change changes[] = {
        {1, "One", -1, false}, {2, nullptr, 77, false}, {3, "From null", -1, false},
        {4, "Four", 44, false}, {5, "Five", -1, false}, {6, nullptr, -1, true},
    };
    for (const Change& k : changes) {
        mine.go(k.row);
        if (k.name) mine.setValue("cname", text(k.name));
        if (k.age >= 0) mine.setValue("nage", rt::Value(k.age));
        if (k.remove) mine.deleteRow();
    }
    mine.commit(Scope::AllRows);
    const QStringList expected = {"One|21", "Person 2|77", "From null|23", "Four|44",
                                  "Five|25", "<none>", "Person 7|27", "Person 8|28"};
    // The row number is padded to five digits, so 3 gives P00003, whose expected text is at index
    // 2.
    for (int row = 1; row <= 8; ++row)
        EXPECT_EQ(rowInFile(QString("P%1").arg(row, 5, 10, QLatin1Char('0'))), expected[row - 1]) << row;

    rt::DataSession other;
    Cursor& theirs = openView(other, other.openDatabase(file), "theirs");
    theirs.go(6); // P00007: the deleted row is no longer in the view
    theirs.setValue("cname", text("Theirs"));
    theirs.commit(Scope::AllRows);
    for (int row : {1, 4, 6, 7}) { // P00001, P00004, P00007 alike, then P00008
        mine.go(row);
        mine.setValue("cname", text("Again"));
    }
    // P00007 is the row in conflict. P00001 and P00004 come before it and P00008 after it, and the
    // checks below show that none of the three was written.
    EXPECT_EQ(errorOf([&] { mine.commit(Scope::AllRows); }), rt::errc::UpdateConflict);
    EXPECT_EQ(rowInFile("P00001"), "One|21");
    EXPECT_EQ(rowInFile("P00005"), "Five|25");
    EXPECT_EQ(rowInFile("P00007"), "Theirs|27");
    EXPECT_EQ(rowInFile("P00008"), "Person 8|28");
    // The rows without a conflict stay pending as well, so the whole commit can be tried again.
    EXPECT_EQ(mine.pendingRows().size(), 4);
}
