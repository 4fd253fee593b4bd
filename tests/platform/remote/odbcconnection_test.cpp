// What the server connection does where the server is not the local engine: logins, refused
// commits, and failures inside a transaction.
#include "pgserver.h"
#include "support/errorof.h"

namespace {

// conn is declared after schema and so is destroyed first. A transaction still open on it could
// hold locks that the dropping of the schema would wait for.
class OdbcConnections : public ::testing::Test {
protected:
    void SetUp() override {
        server = pgtest::serverString();
        // The skip or failure is already recorded here, and googletest then leaves out the test
        // body, so the bodies use schema and conn without a check.
        if (server.isEmpty()) return;
        schema = std::make_unique<pgtest::Schema>(server);
        conn = std::make_unique<rt::OdbcConnection>(schema->connectionString());
        conn->execute("CREATE TABLE item (cid CHAR(6) PRIMARY KEY, cname CHAR(20))");
    }
    // Counts over the schema's own connection, not over conn, so rows that conn has not committed
    // are not counted.
    int items() { return schema->count("SELECT COUNT(*) FROM item"); }

    QString server;
    std::unique_ptr<pgtest::Schema> schema;
    std::unique_ptr<rt::OdbcConnection> conn;
};

} // namespace

TEST_F(OdbcConnections, ALoginTheServerRefusesIs1526AndNoTextShowsThePassword) {
    const QString password = QStringLiteral("wrong-Pa55word");
    // The empty clauses are the places that fill() puts the user and the password into. Only the
    // password is wrong, so the refusal comes from the login.
    const QString bad = rt::ConnectionString::fill(qEnvironmentVariable("QV_PG_DSN") + "UID=;PWD=;",
                                                   qEnvironmentVariable("QV_PG_USER"), password);
    try {
        rt::OdbcConnection refused(bad);
        // FAIL() returns from the test and throws no rt::Error, so the handler below does not take
        // it for the refusal.
        FAIL() << "the server took a wrong password";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), rt::errc::ConnectionFailed);
        EXPECT_FALSE(e.message().contains(password));
        EXPECT_FALSE(e.parameter().contains(password));
    }
    // This connection did log in with the real password, so what it tells about itself afterwards
    // must have the password taken out.
    EXPECT_FALSE(conn->location().contains(qEnvironmentVariable("QV_PG_PASSWORD")));
    EXPECT_TRUE(conn->location().contains("PWD=;"));
    EXPECT_FALSE(conn->database().databaseName().contains(qEnvironmentVariable("QV_PG_PASSWORD")));
}

TEST_F(OdbcConnections, ACommitTheServerRefusesIsAnErrorAndWritesNothing) {
    // A deferred constraint is checked at the commit and not at each statement. That is how two
    // equal rows get as far as commit().
    conn->execute("CREATE TABLE pair (k INTEGER, CONSTRAINT pair_k UNIQUE (k) DEFERRABLE INITIALLY DEFERRED)");
    conn->begin();
    conn->execute("INSERT INTO item VALUES ('A00001', 'kept?')");
    conn->execute("INSERT INTO pair VALUES (1)");
    conn->execute("INSERT INTO pair VALUES (1)"); // accepted until the commit
    // The server rolls the whole transaction back, so the valid row in item goes with the
    // duplicates in pair, and the level must fall to 0 although commit() threw.
    EXPECT_EQ(errorOf([&] { conn->commit(); }), rt::errc::UniqueIndex);
    EXPECT_EQ(conn->transactionLevel(), 0);
    EXPECT_EQ(items(), 0);
    EXPECT_EQ(schema->count("SELECT COUNT(*) FROM pair"), 0);
    // the connection writes at once again
    conn->execute("INSERT INTO item VALUES ('A00002', 'after')");
    EXPECT_EQ(items(), 1);
}

// PostgreSQL answers COMMIT in a failed transaction with a rollback and no error. Unless the
// connection notices this itself, the caller would believe that 'two' was stored.
TEST_F(OdbcConnections, CommittingAfterAFailedStatementIsRefusedNotTakenForSuccess) {
    conn->execute("INSERT INTO item VALUES ('A00001', 'one')");
    conn->begin();
    conn->execute("INSERT INTO item VALUES ('A00002', 'two')");
    EXPECT_EQ(errorOf([&] { conn->execute("INSERT INTO item VALUES ('A00001', 'dup')"); }),
              rt::errc::UniqueIndex);
    EXPECT_EQ(errorOf([&] { conn->commit(); }), rt::errc::ConnectionFailed);
    EXPECT_EQ(conn->transactionLevel(), 0);
    EXPECT_EQ(items(), 1); // 'two' was not written
    // a failure in an inner level that is rolled back leaves the outer one usable
    conn->begin();
    conn->execute("INSERT INTO item VALUES ('A00003', 'three')");
    // A second level inside the first. PostgreSQL can go on after a failed statement only by
    // returning to a savepoint, so the inner rollback must undo this level alone.
    conn->begin();
    EXPECT_EQ(errorOf([&] { conn->execute("INSERT INTO item VALUES ('A00001', 'dup')"); }),
              rt::errc::UniqueIndex);
    conn->rollback();
    conn->commit();
    // 'one' from the start and 'three' from the outer level; the duplicate was undone with the
    // inner one.
    EXPECT_EQ(items(), 2);
}

TEST_F(OdbcConnections, TheCatalogueOfTheServerAsTheCursorReadsIt) {
    // Lookup ignores case and returns the server's own spelling; an unknown table gives an empty
    // name, not an error.
    EXPECT_EQ(conn->tableName("ITEM"), "item");
    EXPECT_EQ(conn->tableName("nosuch"), "");
    EXPECT_EQ(conn->primaryKey("Item"), QStringList{"cid"});
    const QList<rt::FieldInfo> f = conn->tableFields("item");
    // An ASSERT, because f[1] is read next.
    ASSERT_EQ(f.size(), 2);
    EXPECT_EQ(f[1].name, "cname");
    EXPECT_EQ(f[1].type, rt::Type::Character);
    EXPECT_EQ(f[1].width, 20);
    EXPECT_EQ(errorOf([&] { conn->execute("SELECT * FROM nosuch"); }), rt::errc::FileNotFound);
    // Bad syntax has no number of its own here and comes out as ConnectionFailed, while a missing
    // table is told apart as FileNotFound.
    EXPECT_EQ(errorOf([&] { conn->execute("SELEC 1"); }), rt::errc::ConnectionFailed);
}

TEST_F(OdbcConnections, ANamedParameterFillsEveryPlaceItStands) {
    conn->execute("INSERT INTO item VALUES ('A00001', 'one'), ('A00002', 'two')");
    // No cname equals 'A00002', so the row can be found only through the second place. One bind,
    // in another letter case, must therefore reach both, and the name is listed once.
    auto st = conn->prepare("SELECT cid FROM item WHERE cname = ?vp_name OR cid = ?vp_name ORDER BY cid");
    EXPECT_EQ(st->parameterNames(), QStringList{"vp_name"});
    st->bind("VP_NAME", rt::Value(QStringLiteral("A00002")));
    ASSERT_TRUE(st->next());
    EXPECT_EQ(st->value(0, rt::FieldInfo{QString(), rt::Type::Character, 6}).toString(), "A00002");
    EXPECT_FALSE(st->next());
    // A name that the statement does not hold is refused at the bind, before anything runs.
    EXPECT_EQ(errorOf([&] { st->bind("vp_other", rt::Value(1)); }), rt::errc::VariableNotFound);
}
