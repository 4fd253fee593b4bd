#pragma once
// The cases of views and cursors that hold whichever connection a view runs on: written once
// over a backend, and run by the data tests on SQLite (Local) and by the remote tests on the
// PostgreSQL test server through ODBC (Remote). Include this header in one file of a test
// program and instantiate ViewCases there with the program's backend:
//   INSTANTIATE_TEST_SUITE_P(Local, ViewCases, ::testing::Values(&makeLocalBackend), engineName);
#include "platform/data/datasession.h"
#include "support/errorof.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace viewcases {

// Where the people of the cases live: the table person (cid CHAR(6) key, cname CHAR(30),
// cstate CHAR(2), nage NUMERIC(3,0), dborn DATE, lactive logical) with people "P00001".., odd
// ones in "OH", even ones in "TX", nage 20 + n, dborn 2000-01-n, lactive true; and PEOPLE.DBC
// with the views <prefix>v_person (every row by cid) and <prefix>v_personbystate (?vp_cstate).
class ViewBackend {
public:
    virtual ~ViewBackend() = default;
    // May GTEST_SKIP (the caller tests IsSkipped()).
    virtual void create(const QString& dir, int rows) = 0;
    virtual QString databaseFile() const = 0;
    virtual QString prefix() const = 0;   // "l" for local views, "r" for remote ones
    // Another user: a statement run by a connection of its own, and what the table holds now.
    virtual void execute(const QString& sql) = 0;
    virtual QString nameOf(const QString& cid) = 0;   // "<none>" when there is no such row
    virtual int rowCount() = 0;
};

using BackendFactory = std::unique_ptr<ViewBackend> (*)();

// Names the instance by the suite's prefix alone ("Local/ViewCases.Case/engine").
inline std::string engineName(const ::testing::TestParamInfo<BackendFactory>&) { return "engine"; }

inline rt::ViewDefinition personView(const QString& name, const QString& sql,
                                      const QString& connection) {
    rt::ViewDefinition v;
    v.name = name;
    v.sql = sql;
    v.tables = QStringList{"person"};
    v.keyFields = QStringList{"cid"};
    v.updatableFields = QStringList{"cid", "cname", "cstate", "nage", "dborn", "lactive"};
    v.whereType = rt::WhereType::KeyAndModified;
    v.connection = connection;
    return v;
}

// The two views of a backend, defined in db.
inline void definePersonViews(rt::Database& db, const QString& prefix, const QString& connection) {
    const QString fields = QStringLiteral("cid, cname, cstate, nage, dborn, lactive");
    db.catalog().defineView(personView(prefix + "v_person",
                                       "SELECT " + fields + " FROM person ORDER BY cid", connection));
    db.catalog().defineView(personView(
        prefix + "v_personbystate",
        "SELECT " + fields + " FROM person WHERE cstate = ?vp_cstate ORDER BY cid", connection));
}

// The rows of the people, as INSERT statements of standard SQL for either engine; logical is
// how the engine writes true.
inline QStringList personRows(int rows, const QString& logicalTrue) {
    QStringList out;
    for (int i = 1; i <= rows; ++i)
        out << QStringLiteral("INSERT INTO person VALUES ('P%1', 'Person %2', '%3', %4, '2000-01-%5', %6)")
                   .arg(i, 5, 10, QLatin1Char('0'))
                   .arg(i)
                   .arg(i % 2 ? "OH" : "TX")
                   .arg(20 + i % 50)
                   .arg(1 + (i - 1) % 28, 2, 10, QLatin1Char('0'))
                   .arg(logicalTrue);
    return out;
}

class ViewCases : public ::testing::TestWithParam<BackendFactory> {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        backend = GetParam()();
        backend->create(dir.path(), 4);
        if (IsSkipped() || HasFatalFailure()) return;
        db = &session.openDatabase(backend->databaseFile());
    }

    QString view(const char* base) const { return backend->prefix() + QLatin1String(base); }

    // The view opened under its bare name, as the program's cursors open it.
    rt::Cursor& open(rt::DataSession& s, rt::Database& d, const char* base,
                     const rt::Parameters& params = {}) {
        s.open(rt::Cursor::view(d, view(base), params), QLatin1String(base));
        return *s.cursor(QLatin1String(base));
    }
    rt::Cursor& open(const char* base, const rt::Parameters& params = {}) {
        return open(session, *db, base, params);
    }

    static rt::Value text(const char* s) { return rt::Value(QString::fromUtf8(s)); }

    QTemporaryDir dir;
    std::unique_ptr<ViewBackend> backend;
    rt::DataSession session;
    rt::Database* db = nullptr;
};

TEST_P(ViewCases, RowsInTheViewsOrderWithTheirTypes) {
    rt::Cursor& c = open("v_person");
    ASSERT_EQ(c.recCount(), 4);
    const QList<rt::FieldInfo>& f = c.fields();
    ASSERT_EQ(f.size(), 6);
    EXPECT_EQ(f[0].type, rt::Type::Character);
    EXPECT_EQ(f[0].width, 6);
    EXPECT_EQ(f[1].width, 30);
    EXPECT_EQ(f[3].type, rt::Type::Numeric);
    EXPECT_EQ(f[4].type, rt::Type::Date);
    EXPECT_EQ(f[5].type, rt::Type::Logical);
    QStringList seen;
    for (; !c.eof(); c.skip(1)) seen << c.value("cid").toString();
    EXPECT_EQ(seen, (QStringList{"P00001", "P00002", "P00003", "P00004"}));
    c.go(2);
    EXPECT_EQ(c.value("cname").toString().trimmed(), "Person 2");
    EXPECT_EQ(c.value("nage").toDouble(), 22.0);
    EXPECT_EQ(c.value("dborn").toDate(), QDate(2000, 1, 2));
    EXPECT_TRUE(c.value("lactive").toBool());
}

TEST_P(ViewCases, ParametersChooseTheRowsAndAMissingOneIsAnError) {
    rt::Cursor& c = open("v_personbystate", {{"vp_cstate", text("OH")}});
    EXPECT_EQ(c.recCount(), 2);
    EXPECT_EQ(c.value("cid").toString(), "P00001");
    c.requery({{"vp_cstate", text("TX")}});
    EXPECT_EQ(c.recCount(), 2);
    EXPECT_EQ(c.value("cid").toString(), "P00002");
    c.requery({{"vp_cstate", text("NY")}});
    EXPECT_TRUE(c.bof() && c.eof());
    EXPECT_EQ(errorOf([&] { c.requery({}); }), rt::errc::VariableNotFound);
    // a parameter value is bound, never read as SQL
    c.requery({{"vp_cstate", text("OH' OR '1'='1")}});
    EXPECT_EQ(c.recCount(), 0);
}

// The catalogue's text of a view, written by anyone who can write the database file, runs only
// when it is one SELECT that only reads; the view is refused by name and the rows stay.
TEST_P(ViewCases, AViewWhoseTextDoesMoreThanReadIsRefusedByNameAndNothingOfItRuns) {
    for (const char* sql : {"SELECT cid FROM person; DELETE FROM person",
                            "DELETE FROM person RETURNING cid",
                            "UPDATE person SET cname = 'gone' RETURNING cid"}) {
        SCOPED_TRACE(sql);
        {
            auto file = rt::Database::open(backend->databaseFile());
            auto st = file->connection().prepare("UPDATE rt_views SET sql = ? WHERE name = ?");
            st->bind(1, text(sql));
            st->bind(2, rt::Value(view("v_person")));
            st->execute();
        }
        db->catalog().reload();
        try {
            rt::Cursor::view(*db, view("v_person"));
            ADD_FAILURE() << "opened";
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number(), rt::errc::SyntaxError) << e.what();
            EXPECT_TRUE(e.message().contains(view("v_person"))) << e.what();
        }
        EXPECT_EQ(backend->rowCount(), 4);
    }
}

TEST_P(ViewCases, RowBufferingCommitsWhenThePointerLeaves) {
    rt::Cursor& c = open("v_person");
    c.setValue("cname", text("Ada"));
    EXPECT_EQ(c.fieldStateText().value(), "1121111");
    EXPECT_EQ(backend->nameOf("P00001"), "Person 1"); // nothing written yet
    c.skip(1);
    EXPECT_EQ(backend->nameOf("P00001"), "Ada");
    c.skip(-1);
    EXPECT_EQ(c.fieldStateText().value(), "1111111");
}

TEST_P(ViewCases, TableBufferingWritesAllRowsAtCommitAndRevertDropsThem) {
    rt::Cursor& c = open("v_person");
    c.setBuffering(rt::Buffering::OptimisticTable);
    c.setValue("cname", text("One"));
    c.go(3);
    c.setValue("cname", text("Three"));
    c.goTop();
    EXPECT_EQ(backend->nameOf("P00003"), "Person 3");
    EXPECT_EQ(c.revert(rt::Scope::AllRows), 2);
    EXPECT_EQ(c.value("cname").toString().trimmed(), "Person 1");
    c.setValue("cname", text("One"));
    c.go(3);
    c.setValue("cname", text("Three"));
    c.commit(rt::Scope::AllRows);
    EXPECT_EQ(backend->nameOf("P00001"), "One");
    EXPECT_EQ(backend->nameOf("P00003"), "Three");
    EXPECT_FALSE(c.hasPendingChanges());
}

TEST_P(ViewCases, AddedAndDeletedRowsReachTheSource) {
    rt::Cursor& c = open("v_person");
    c.setBuffering(rt::Buffering::OptimisticTable);
    c.appendBlank();
    c.setValue("cid", text("P00099"));
    c.setValue("cname", text("New"));
    c.setValue("dborn", rt::Value(QDate(1999, 12, 31)));
    c.setValue("lactive", rt::Value(false));
    c.go(2);
    c.deleteRow();
    c.commit(rt::Scope::AllRows);
    EXPECT_EQ(backend->rowCount(), 4);
    EXPECT_EQ(backend->nameOf("P00099"), "New");
    EXPECT_EQ(backend->nameOf("P00002"), "<none>");
    c.requery();
    ASSERT_TRUE(c.locate([](const rt::RowView& r) { return r.value("cid").toString() == "P00099"; }));
    EXPECT_EQ(c.value("dborn").toDate(), QDate(1999, 12, 31));
    EXPECT_FALSE(c.value("lactive").toBool());
    EXPECT_TRUE(c.value("nage").isNull() || c.value("nage").toDouble() == 0.0);
}

TEST_P(ViewCases, AnotherUsersChangeGives1585AndIsNotOverwritten) {
    rt::DataSession other;
    rt::Cursor& mine = open("v_person");
    rt::Cursor& theirs = open(other, other.openDatabase(backend->databaseFile()), "v_person");
    mine.setValue("cname", text("Mine"));
    theirs.setValue("cname", text("Theirs"));
    theirs.commit();
    try {
        mine.commit();
        FAIL() << "the commit overwrote another user's change";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), rt::errc::UpdateConflict);
    }
    EXPECT_EQ(backend->nameOf("P00001"), "Theirs");
    EXPECT_EQ(mine.fieldStateText().value(), "1121111"); // still pending
    EXPECT_EQ(mine.sourceValue("cname").toString().trimmed(), "Theirs");
    mine.commit(rt::Scope::CurrentRow, /*force*/ true);
    EXPECT_EQ(backend->nameOf("P00001"), "Mine");
}

TEST_P(ViewCases, OnlyTheFieldsThisUserChangedAreCompared) {
    rt::Cursor& c = open("v_person");
    backend->execute("UPDATE person SET nage = 77 WHERE cid = 'P00001'");
    c.setValue("cname", text("Ada"));
    c.commit(); // the other user changed nage only
    EXPECT_EQ(backend->nameOf("P00001"), "Ada");
    backend->execute("UPDATE person SET cname = 'Bob' WHERE cid = 'P00002'");
    c.go(2);
    c.setValue("cname", text("Cy"));
    EXPECT_EQ(errorOf([&] { c.commit(); }), rt::errc::UpdateConflict);
    EXPECT_EQ(backend->nameOf("P00002"), "Bob");
    c.revert();
    backend->execute("DELETE FROM person WHERE cid = 'P00003'");
    c.go(3);
    c.deleteRow();
    EXPECT_EQ(errorOf([&] { c.commit(); }), rt::errc::UpdateConflict);
}

TEST_P(ViewCases, NullOriginalsTakePartInTheConflictCheck) {
    backend->execute("UPDATE person SET nage = NULL, dborn = NULL WHERE cid = 'P00001'");
    rt::DataSession other;
    rt::Cursor& c = open("v_person");
    db->catalog().defineView([&] {
        rt::ViewDefinition v = *db->catalog().view(view("v_person"));
        v.name = view("v_personall");
        v.whereType = rt::WhereType::KeyAndUpdatable;
        return v;
    }());
    session.open(rt::Cursor::view(*db, view("v_personall")), "all");
    rt::Cursor& all = *session.cursor("all");
    EXPECT_TRUE(all.value("nage").isNull());
    all.setValue("cname", text("Ada"));
    all.commit(); // nage and dborn are null on both sides: no conflict
    EXPECT_EQ(backend->nameOf("P00001"), "Ada");
    backend->execute("UPDATE person SET nage = 5 WHERE cid = 'P00001'");
    all.setValue("cname", text("Bea"));
    EXPECT_EQ(errorOf([&] { all.commit(); }), rt::errc::UpdateConflict);
    c.reloadRow();
    EXPECT_EQ(c.value("nage").toDouble(), 5.0);
}

TEST_P(ViewCases, EmptyTextIsATextAndDuplicateKeysGive1884) {
    rt::Cursor& c = open("v_person");
    c.setValue("cname", text(""));
    c.commit();
    EXPECT_EQ(backend->nameOf("P00001").trimmed(), ""); // not NULL: a row with an empty name
    c.setBuffering(rt::Buffering::OptimisticTable);
    c.appendBlank();
    c.setValue("cid", text("P00002"));
    EXPECT_EQ(errorOf([&] { c.commit(rt::Scope::AllRows); }), rt::errc::UniqueIndex);
    EXPECT_TRUE(c.hasPendingChanges());
    EXPECT_EQ(backend->rowCount(), 4);
}

TEST_P(ViewCases, NestedLevelsOfTheViewsConnectionUndoOnlyTheirOwnWork) {
    rt::Connection& conn = db->connectionFor(*db->catalog().view(view("v_person")));
    conn.begin();
    conn.execute("UPDATE person SET cname = 'Outer' WHERE cid = 'P00001'");
    conn.begin();
    conn.execute("UPDATE person SET cname = 'Inner' WHERE cid = 'P00002'");
    conn.rollback();
    // a failure inside a level, which its caller rolls back: the levels around it go on
    conn.begin();
    EXPECT_EQ(errorOf([&] { conn.execute("INSERT INTO person (cid) VALUES ('P00003')"); }),
              rt::errc::UniqueIndex);
    conn.rollback();
    conn.execute("UPDATE person SET cname = 'After' WHERE cid = 'P00004'");
    conn.commit();
    EXPECT_EQ(conn.transactionLevel(), 0);
    EXPECT_EQ(backend->nameOf("P00001"), "Outer");
    EXPECT_EQ(backend->nameOf("P00002"), "Person 2");
    EXPECT_EQ(backend->nameOf("P00004"), "After");
}

TEST_P(ViewCases, ASessionTransactionTakesInTheViewsAndItsRollbackWritesNothing) {
    rt::Cursor& a = open("v_person");
    session.open(rt::Cursor::view(*db, view("v_person")), "second");
    rt::Cursor& b = *session.cursor("second");
    a.setBuffering(rt::Buffering::OptimisticTable);
    b.setBuffering(rt::Buffering::OptimisticTable);
    a.setValue("cname", text("First"));
    b.appendBlank();
    b.setValue("cid", text("P00002")); // taken
    session.beginTransaction();
    a.commit(rt::Scope::AllRows);
    EXPECT_EQ(errorOf([&] { b.commit(rt::Scope::AllRows); }), rt::errc::UniqueIndex);
    session.rollback();
    EXPECT_EQ(backend->nameOf("P00001"), "Person 1");
    EXPECT_TRUE(a.hasPendingChanges()); // given back, to be saved again
    b.revert(rt::Scope::AllRows);
    session.beginTransaction();
    a.commit(rt::Scope::AllRows);
    session.endTransaction();
    EXPECT_EQ(backend->nameOf("P00001"), "First");
    EXPECT_FALSE(a.hasPendingChanges());
}

TEST_P(ViewCases, AViewOpenedInsideATransactionTakesPartInIt) {
    session.beginTransaction();
    rt::Cursor& c = open("v_person");
    c.setValue("cname", text("Inside"));
    c.commit();
    session.rollback();
    EXPECT_EQ(backend->nameOf("P00001"), "Person 1");
    EXPECT_TRUE(c.hasPendingChanges());
}

} // namespace viewcases
