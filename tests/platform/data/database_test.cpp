/*
 * Checks the database layer from the file down to single values: who may hold a file or table at
 * the same time, how keys and defaults are drawn, what the catalogue accepts, how functions are
 * called by name, and how values and declared column types pass through SQLite. Several tests open
 * the same file twice, to play another user or to show that something is in the file and not just
 * in memory. The order of release matters there: an exclusive open succeeds only after the other
 * holders have let go.
 */
#include "datafixture.h"

#include "platform/data/sqlitestatement.h"

#include <QFile>
#include <sqlite3.h>
#include <thread>

using namespace datatest;
using rt::Cursor;
using rt::Database;

namespace {

class Databases : public PeopleTest {};

} // namespace

TEST_F(Databases, OpeningRefusesWhatIsMissingOrInUse) {
    EXPECT_EQ(errorOf([&] { Database::open(dir.path() + "/NONE.DBC"); }), rt::errc::FileNotFound);
    // An empty file exists, so the error differs from that for a missing one. SQLite itself would
    // take an empty file for a new database, so opening has to check more than that.
    QFile junk(dir.path() + "/JUNK.DBC");
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.close();
    EXPECT_EQ(errorOf([&] { Database::open(junk.fileName()); }), rt::errc::NotADatabase);

    // The fixture's session still has the file open; after closeAll() the same request succeeds.
    EXPECT_EQ(errorOf([&] { Database::open(file, Database::Exclusive); }), rt::errc::DatabaseInUse);
    session.closeAll();
    auto alone = Database::open(file, Database::Exclusive);
    EXPECT_TRUE(alone->isExclusive());
    // Exclusive use shuts out a shared open as well, even from the same process, until the holder
    // is reset.
    EXPECT_EQ(errorOf([&] { Database::open(file); }), rt::errc::DatabaseInUse);
    alone.reset();
    EXPECT_NO_THROW(Database::open(file));
}

// A database in rollback mode that another program is writing: a read-only open waits for the
// writer's lock to go, as a read does, instead of failing at once.
TEST_F(Databases, AReadOnlyOpenWaitsForAnotherProgramsWriteLock) {
    // Another open connection could keep the writer from changing the journal mode and from taking
    // its exclusive lock.
    session.closeAll();
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &writer), SQLITE_OK);
    // In rollback mode an exclusive lock keeps readers out. In write-ahead mode a reader could go
    // on beside the writer, and there would be no wait to test.
    ASSERT_EQ(sqlite3_exec(writer, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(writer, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::thread release([writer] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(writer, "COMMIT", nullptr, nullptr, nullptr);
    });
    std::unique_ptr<Database> reader;
    // This must not be an assertion that returns at once: leaving the test before join() would
    // destroy a running thread object and end the program. The check that stops the test therefore
    // comes after the join.
    EXPECT_NO_THROW(reader = Database::open(file, Database::ReadOnly));
    release.join();
    // The thread uses this handle for its COMMIT, so it can be closed only after the join.
    sqlite3_close(writer);
    ASSERT_TRUE(reader);
    EXPECT_TRUE(reader->catalog().view("lv_person").has_value());
}

TEST_F(Databases, ExclusiveTableIsInUseForOthersAndNeededForMaintenance) {
    session.open(Cursor::table(*db, "person"));
    Cursor& shared = session.selected();
    EXPECT_EQ(errorOf([&] { shared.pack(); }), rt::errc::ExclusiveRequired);
    EXPECT_EQ(errorOf([&] { shared.zap(); }), rt::errc::ExclusiveRequired);

    rt::DataSession other;
    rt::Database& otherDb = other.openDatabase(file);
    EXPECT_EQ(errorOf([&] { Cursor::table(otherDb, "person", true); }), rt::errc::FileInUseByAnother);
    // The shared cursor was what kept the other session from exclusive use.
    session.close("person");
    auto mine = Cursor::table(otherDb, "PERSON", true);
    EXPECT_EQ(errorOf([&] { Cursor::table(*db, "person"); }), rt::errc::FileInUseByAnother);
    // A view reads its table, so it is refused like the table itself.
    EXPECT_EQ(errorOf([&] { Cursor::view(*db, "lv_person"); }), rt::errc::FileInUseByAnother);

    mine->setBuffering(rt::Buffering::OptimisticTable);
    mine->go(2);
    mine->deleteRow();
    // Packing removes rows for good, so it is refused while the deletion is only pending. After
    // the commit it takes the table from 4 rows to 3 and leaves the pointer on the first.
    EXPECT_EQ(errorOf([&] { mine->pack(); }), rt::errc::UncommittedChanges);
    mine->commit(rt::Scope::AllRows);
    mine->pack();
    EXPECT_EQ(mine->recCount(), 3);
    EXPECT_EQ(mine->value("cid").toString(), "P00001");
    mine->reindex();
    mine->zap();
    EXPECT_EQ(rowsInFile(file), 0);
    // This cursor is held outside any session, so resetting it is what gives up exclusive use of
    // the table.
    mine.reset();
    EXPECT_NO_THROW(Cursor::view(*db, "lv_person"));
}

TEST_F(Databases, KeysCountUpSkipKeysInUseAndFillDefaults) {
    rt::Connection& c = db->connection();
    c.execute("CREATE TABLE project (cid CHAR(6) PRIMARY KEY, cname CHAR(20))");
    c.execute("INSERT INTO project VALUES ('000002', 'Taken')");
    // The counter gives 1, then passes over 2 because a row has that key, and gives 3. Later draws
    // go on from there whatever the route: 4 by the function call and 5 by the field default.
    EXPECT_EQ(db->newId("project"), "000001");
    EXPECT_EQ(db->newId("PROJECT"), "000003");
    EXPECT_EQ(db->newId("person"), "000001"); // each table counts on its own
    EXPECT_EQ(errorOf([&] { db->newId("nosuch"); }), rt::errc::FileNotFound);
    EXPECT_EQ(db->call("NEWID", {text("project")}).toString(), "000004");

    // The default is the name of a function, called when a row is appended, not a fixed value.
    db->catalog().setFieldDefault("project", "cid", "NEWID");
    session.open(Cursor::table(*db, "project"));
    Cursor& p = session.selected();
    p.setBuffering(rt::Buffering::OptimisticRow);
    p.appendBlank();
    EXPECT_EQ(p.value("cid").toString(), "000005");
    // Three digits for a table of two columns, so one digit belongs to the row itself. An appended
    // row shows 3 where an edited one shows 2.
    EXPECT_EQ(p.fieldStateText().value(), "333");
    // A column without a default answers with the type Null, which can't be mistaken for a default
    // that is blank.
    EXPECT_EQ(db->fieldDefault("project", "cname").type(), rt::Type::Null);
}

TEST_F(Databases, CatalogueChecksEveryNameAndKeepsItsDefinitions) {
    rt::Catalog& cat = db->catalog();
    rt::ViewDefinition bad = personView("lv_bad", "SELECT cid FROM person", rt::WhereType::KeyOnly);
    bad.updatableFields << "nosuchfield";
    EXPECT_EQ(errorOf([&] { cat.defineView(bad); }), rt::errc::FieldNotFound);
    // Built afresh, so that the unknown table is the only thing wrong with it.
    bad = personView("lv_bad", "SELECT cid FROM person", rt::WhereType::KeyOnly);
    bad.tables = QStringList{"nosuchtable"};
    EXPECT_EQ(errorOf([&] { cat.defineView(bad); }), rt::errc::FileNotFound);
    // The name is looked up among the table's columns, so a text with a quote in it is simply a
    // field that does not exist.
    EXPECT_EQ(errorOf([&] { cat.setFieldRule("person", "x\" OR 1", "r", ""); }), rt::errc::FieldNotFound);
    EXPECT_FALSE(cat.view("lv_bad").has_value());

    cat.defineConnection({"cn_SQL", "tarvo", "qv", "Tarvo"});
    rt::ViewDefinition remote = personView("rv_person", "SELECT cid FROM person", rt::WhereType::KeyOnly);
    remote.connection = "cn_SQL";
    // Defining a remote view needs no reachable server; the connection is first tried when the
    // view is opened, and fails there.
    cat.defineView(remote);

    // A second database object loads its own catalogue, so what it shows was written to the file.
    auto again = Database::open(file); // read back from the file
    EXPECT_EQ(again->catalog().view("LV_PERSONBYSTATE")->whereType, rt::WhereType::KeyAndModified);
    EXPECT_EQ(again->catalog().view("lv_person")->keyFields, QStringList{"cid"});
    EXPECT_EQ(again->catalog().connectionDefinition("CN_sql")->dataSource, "tarvo");
    EXPECT_EQ(again->catalog().viewNames(), (QStringList{"lv_person", "lv_personbystate", "rv_person"}));
    EXPECT_EQ(errorOf([&] { Cursor::view(*again, "rv_person"); }), rt::errc::ConnectionFailed);
    EXPECT_EQ(errorOf([&] { Cursor::view(*again, "lv_nosuch"); }), rt::errc::FileNotFound);
}

TEST_F(Databases, StoredProceduresAreRegisteredFunctions) {
    rt::DataFunctions::registerProcedure("people", "Twice", [](const QList<rt::Value>& a) {
        return rt::Value(a.value(0).toDouble() * 2);
    });
    // Registering the function is not enough: the database must also list it as a procedure. Until
    // then the call fails in the same way as for a name nobody registered.
    EXPECT_EQ(errorOf([&] { db->call("Twice", {rt::Value(2)}); }), rt::errc::FileNotFound);
    db->catalog().addProcedure("Twice");
    EXPECT_EQ(db->call("TWICE", {rt::Value(2)}).toDouble(), 4.0);
    EXPECT_EQ(errorOf([&] { db->call("Other", {}); }), rt::errc::FileNotFound);
}

// A statement keeps the bytes of the texts bound to it: a shorter or longer text bound after a
// longer one, a text that is not ASCII and a date all reach SQLite whole; a bind while the
// statement runs is refused and leaves the running statement's value as it was; and a statement
// prepared again after its first holder went starts with nothing bound.
TEST_F(Databases, BoundTextsReachTheStatementWholeAndARunningOneKeepsItsOwn) {
    rt::Connection& c = db->connection();
    const rt::FieldInfo asText{QString(), rt::Type::Memo};
    auto echo = [&](const rt::Value& v) {
        auto st = c.prepare("SELECT ?1");
        st->bind(1, v);
        EXPECT_TRUE(st->next());
        return st->value(0, asText).toString();
    };
    {
        auto st = c.prepare("SELECT ?1 || '|' || ?2");
        // One statement is used for all five texts, of 17, 1, 8, 0 and 300 characters, so its
        // store must both shrink and grow. The third takes 11 bytes in UTF-8, so a length counted
        // in characters would cut it. The null QString must be bound as an empty text: joined with
        // a null, the whole SQL result would be null.
        for (const QString& first : {QString("a long first text"), QString("b"), QString("Müller €"),
                                     QString(), QString(300, QLatin1Char('x'))}) {
            SCOPED_TRACE(first.toStdString());
            // SQLite refuses a bind on a statement that has been stepped and not reset.
            st->reset();
            st->bind(1, rt::Value(first));
            st->bind(2, rt::Value(QDate(2004, 2, 29)));
            ASSERT_TRUE(st->next());
            EXPECT_EQ(st->value(0, asText).toString(), first + "|2004-02-29");
        }
    }
    EXPECT_EQ(echo(text("again")), "again");

    // Two rows, so the statement is still running after the first next().
    auto running = c.prepare("SELECT ?1 FROM (SELECT 1 UNION ALL SELECT 2)");
    running->bind(1, text("first value"));
    ASSERT_TRUE(running->next());
    // The new text has the same length as the old, so had it been copied over the old bytes, the
    // second row would show it.
    EXPECT_THROW(running->bind(1, text("FIRST VALUE")), rt::Error);
    ASSERT_TRUE(running->next());
    EXPECT_EQ(running->value(0, asText).toString(), "first value");
    running.reset();

    // SQLite keeps bound values when a statement is reset, so one that is handed out again must
    // have them cleared; otherwise this would read "first value".
    auto fresh = c.prepare("SELECT ?1 FROM (SELECT 1 UNION ALL SELECT 2)"); // the statement given back
    ASSERT_TRUE(fresh->next());
    EXPECT_TRUE(fresh->value(0, asText).isNull());
}

TEST(DataValues, EveryTypeGoesToTheFileAndComesBackTheSame) {
    QTemporaryDir dir;
    rt::DataSession s;
    {
        // The block closes the new file before the session opens it.
        auto db = Database::create(dir.path() + "/TYPES.DBC");
        db->connection().execute(
            "CREATE TABLE t (cid CHAR(6) PRIMARY KEY, cc CHAR(10), mm MEMO, nn NUMERIC(8,2), "
            "ii INTEGER, yy CURRENCY, ll LOGICAL, dd DATE, tt DATETIME, bb DOUBLE)");
    }
    rt::Database& db = s.openDatabase(dir.path() + "/TYPES.DBC");
    // In the order of the table's columns, because the loops below set and read the fields by
    // position.
    const QList<rt::Value> values{
        text("000001"), rt::Value::character("abc", 10), rt::Value::memo("long\ntext"),
        rt::Value(12.25, 2), rt::Value(7), rt::Value::currency(123456), rt::Value(true),
        rt::Value(QDate(2004, 2, 29)), rt::Value(QDateTime(QDate(2004, 2, 29), QTime(13, 5, 9))),
        rt::Value::doubleValue(0.1)};
    s.open(Cursor::table(db, "t"));
    Cursor& c = s.selected();
    c.setBuffering(rt::Buffering::OptimisticRow);
    c.appendBlank();
    for (int i = 0; i < values.size(); ++i) c.setValue(i, values[i]);
    c.commit();
    // The fields not set here keep their blank values, which must stay apart from the one explicit
    // null when read back.
    c.appendBlank(); // blanks and an empty date
    c.setValue("cid", text("000002"));
    c.setValue("nn", rt::Value::null(rt::Type::Numeric));
    c.commit();
    // Closed and opened again, so the values below come from the file and not from the cursor's
    // buffer.
    s.close("t");
    s.open(Cursor::table(db, "t"));
    Cursor& back = s.selected();
    for (int i = 0; i < values.size(); ++i)
        EXPECT_EQ(back.value(i).toString(), values[i].toString()) << i;
    EXPECT_EQ(back.value("yy").currencyUnits(), 123456);
    back.skip(1);
    EXPECT_TRUE(back.value("nn").isNull());
    // A null keeps the type of its column. The date two lines on is the opposite case: empty, so
    // not a valid date, but not null.
    EXPECT_EQ(back.value("nn").type(), rt::Type::Numeric);
    EXPECT_FALSE(back.value("dd").toDate().isValid());
    EXPECT_FALSE(back.value("dd").isNull());
    EXPECT_EQ(back.value("ll"), rt::Value(false));
}

// A column's declared type read as the program's type: the name, then the width and decimals in
// brackets, with blanks anywhere between the parts; an unknown name reads as a memo, a text of
// another shape as no type.
TEST(DeclaredTypes, ReadAsTheProgramsTypes) {
    struct Case {
        const char* declared;
        rt::Type type;
        int width, decimals;
    };
    // Leading zeros are dropped, so 0012 is 12. A width too large for an int becomes 0 but the
    // type stands, while a sign, a missing bracket or text after the bracket gives no type. A
    // space may stand inside a name, a tab or a digit may not. " (10)" reads as a memo because the
    // leading blank counts as an unknown name, whereas "(10)" has no name at all.
    const Case cases[] = {
        {"CHAR(30)", rt::Type::Character, 30, 0},
        {"  varchar ( 12 )  ", rt::Type::Character, 12, 0},
        {"NUMERIC ( 10 , 2 )", rt::Type::Numeric, 10, 2},
        {"decimal(8)", rt::Type::Numeric, 8, 0},
        {"Numeric(0012,03)", rt::Type::Numeric, 12, 3},
        {"INTEGER", rt::Type::Integer, 0, 0},
        {"DATE\t", rt::Type::Date, 0, 0},
        {"TIMESTAMP", rt::Type::DateTime, 0, 0},
        {"DOUBLE PRECISION", rt::Type::Memo, 0, 0},
        {"CHAR  (5)", rt::Type::Character, 5, 0},
        {"CHAR(99999999999)", rt::Type::Character, 0, 0},
        {"CHAR(+5)", rt::Type::Null, 0, 0},
        {"CHAR(5", rt::Type::Null, 0, 0},
        {"CHAR(5,)", rt::Type::Null, 0, 0},
        {"CHAR(5) x", rt::Type::Null, 0, 0},
        {"DOUBLE\tPRECISION", rt::Type::Null, 0, 0},
        {"INT8", rt::Type::Null, 0, 0},
        {"", rt::Type::Null, 0, 0},
        {"(10)", rt::Type::Null, 0, 0},
        {" (10)", rt::Type::Memo, 0, 0},
        {"   ", rt::Type::Memo, 0, 0},
        {"\t", rt::Type::Null, 0, 0},
    };
    for (const Case& c : cases) {
        const rt::FieldInfo f = rt::SqliteStatement::declaredField("f", QString::fromLatin1(c.declared));
        EXPECT_EQ(f.type, c.type) << c.declared;
        EXPECT_EQ(f.width, c.width) << c.declared;
        EXPECT_EQ(f.decimals, c.decimals) << c.declared;
        // The name is passed through even when the declared type can't be read.
        EXPECT_EQ(f.name, "f");
    }
}
