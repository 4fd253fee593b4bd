// A view's SQL runs only when it is one SELECT that only reads: local views as SQLite judges them,
// whether defined through the catalogue or written into its table by anyone who can write the
// file; remote views as their text shows (the checker's table of cases, since the server is not
// asked before the text runs).
#include "datafixture.h"

#include "platform/data/cursor.h"
#include "platform/data/database.h"
#include "platform/data/selectcheck.h"

#include <QFile>

using namespace datatest;
using rt::Cursor;

namespace {

struct ViewSql : PeopleTest {
    // Writes the text into the catalogue's table, as another program might, and reads it anew.
    void rewrite(const QString& view, const QString& sql) {
        auto st = db->connection().prepare(QStringLiteral("UPDATE rt_views SET sql = ? WHERE name = ?"));
        st->bind(1, rt::Value(sql));
        st->bind(2, rt::Value(view));
        st->execute();
        db->catalog().reload();
    }
    // The error opening the view raised; its number 0 when none.
    rt::Error openError(const QString& view) {
        try {
            Cursor::view(*db, view, {{QStringLiteral("vp_cstate"), rt::Value("OH")}});
        } catch (const rt::Error& e) {
            return e;
        }
        return rt::Error(0, QString());
    }
};

// Texts that do something besides reading rows, each with what would show that it ran.
struct Refused {
    const char* what;
    QString sql;
};

QList<Refused> refusedTexts(const QString& dir) {
    return {
        {"a copy of the file", "VACUUM INTO '" + dir + "/copy.dbc'"},
        {"a deletion that returns rows", "DELETE FROM person RETURNING *"},
        {"a second statement", "SELECT cid, cname FROM person; DELETE FROM person"},
        {"a second statement after a comment", "SELECT cid FROM person /* x */ ; DELETE FROM person"},
        {"a deletion under WITH", "WITH x AS (SELECT 1) DELETE FROM person RETURNING cid"},
        {"a file attached", "ATTACH DATABASE '" + dir + "/copy.dbc' AS other"},
        {"a pragma", "PRAGMA journal_mode = DELETE"},
        {"an insertion that returns rows", "INSERT INTO person (cid) VALUES ('X') RETURNING cid"},
        {"an update that returns rows", "UPDATE person SET cname = 'gone' RETURNING cid"},
        {"an explanation", "EXPLAIN DELETE FROM person"},
    };
}

TEST_F(ViewSql, ALocalViewThatDoesMoreThanReadIsRefusedByNameAndNothingOfItRuns) {
    for (const Refused& c : refusedTexts(dir.path())) {
        SCOPED_TRACE(c.what);
        rewrite("lv_personbystate", c.sql);
        const rt::Error e = openError("lv_personbystate");
        EXPECT_EQ(e.number(), rt::errc::SyntaxError) << e.what();
        EXPECT_TRUE(e.message().contains("lv_personbystate")) << e.what();
        EXPECT_FALSE(QFile::exists(dir.filePath("copy.dbc")));
        EXPECT_EQ(rowsInFile(file), 4);
        EXPECT_EQ(nameInFile(file, "P00001").trimmed(), "Person 1");
        EXPECT_EQ(errorOf([&] { db->catalog().defineView(personView("lv_other", c.sql, rt::WhereType::KeyOnly)); }),
                  rt::errc::SyntaxError);
        EXPECT_FALSE(db->catalog().view("lv_other"));
    }
}

TEST_F(ViewSql, AReadingSelectRunsWithCommentsAndParametersAroundIt) {
    for (const char* sql : {"-- the people of a state\nSELECT cid, cname FROM person WHERE cstate = ?vp_cstate ;",
                            "  /* rows */ with s AS (SELECT * FROM person) SELECT cid FROM s WHERE cstate = ?vp_cstate",
                            "SELECT cid FROM person WHERE cname <> 'a; DELETE FROM person' AND cstate = ?vp_cstate -- end"}) {
        SCOPED_TRACE(sql);
        rewrite("lv_personbystate", sql);
        std::unique_ptr<Cursor> c;
        ASSERT_NO_THROW(c = Cursor::view(*db, "lv_personbystate", {{QStringLiteral("vp_cstate"), rt::Value("OH")}}));
        EXPECT_EQ(c->recCount(), 2);
        EXPECT_EQ(rowsInFile(file), 4);
    }
}

TEST(RemoteViewSql, OneSelectAfterCommentsAndNothingThatWritesIsTheOnlyTextThatRuns) {
    const struct {
        const char* sql;
        bool runs;
    } cases[] = {
        {"SELECT cid, cname FROM person WHERE cstate = ?vp_cstate", true},
        {"  -- the people\n /* of a state */ select cid FROM person;  -- done", true},
        {"WITH s AS (SELECT cid FROM person) SELECT * FROM s", true},
        {"SELECT 'DELETE; UPDATE' AS \"INTO\", $1::int FROM person", true},
        {"SELECT cid FROM person WHERE cname = 'O''Neil'", true},
        {"", false},
        {"-- only a comment", false},
        {"DELETE FROM useracc", false},
        {"SELECT 1; DELETE FROM useracc", false},
        {"SELECT 1 ; ; ", false},
        {"WITH d AS (DELETE FROM useracc RETURNING *) SELECT * FROM d", false},
        {"WITH u AS (UPDATE useracc SET cuserid = '' RETURNING *) SELECT 1", false},
        {"SELECT * INTO copy FROM usermast", false},
        {"SELECT * FROM usermast FOR UPDATE", false},
        {"/* unclosed SELECT 1", false},
        {"SELECT 'unclosed", false},
        {"SELECT \"unclosed", false},
        {"EXPLAIN ANALYZE DELETE FROM useracc", false},
        {"CALL wipe()", false},
        {"VACUUM", false},
        // what one server takes for a literal or a comment, another may take for code
        {"SELECT E'\\'' ; DELETE FROM useracc; --'", false},
        {"SELECT 'a\\' ; DELETE FROM useracc; --'", false},
        {"SELECT $$ ' $$ ; DELETE FROM useracc; -- '", false},
        {"SELECT $q$ ; DELETE FROM useracc $q$", false},
        {"SELECT /* /* */ ; DELETE FROM useracc; -- */ 1", false},
        {"SELECT ['] ; DELETE FROM useracc --']", false},
        {"SELECT 1 # '\n; DELETE FROM useracc; -- '", false},
        {"SELECT 1 /*! ; DELETE FROM useracc */", false},
        {"SELECT `'` ; DELETE FROM useracc -- `", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(rt::selectcheck::isOneSelect(QString::fromUtf8(c.sql)), c.runs);
    }
}

TEST_F(ViewSql, ARemoteViewThatDoesMoreThanReadCannotBeDefined) {
    db->catalog().defineConnection({"cn_SQL", "tarvo", "qv", "Tarvo"});
    rt::ViewDefinition remote = personView("rv_person", "SELECT cid FROM person; DROP TABLE person", rt::WhereType::KeyOnly);
    remote.connection = "cn_SQL";
    EXPECT_EQ(errorOf([&] { db->catalog().defineView(remote); }), rt::errc::SyntaxError);
    EXPECT_FALSE(db->catalog().view("rv_person"));
}

} // namespace
