// Keys drawn by the server's key procedure.
#include "pgserver.h"
#include "platform/data/serverkeys.h"
#include "support/errorof.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QTemporaryDir>
#include <functional>

namespace {

// Two connections work on the same schema: conn draws the keys, and the schema's admin connection
// sets up and changes the server's side from outside.
class ServerKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QString server = pgtest::serverString();
        if (server.isEmpty()) return;
        schema = std::make_unique<pgtest::Schema>(server);
        schema->installKeys();
        conn = std::make_unique<rt::OdbcConnection>(schema->connectionString());
        conn->execute("CREATE TABLE person (cid CHAR(6) PRIMARY KEY, cname CHAR(20))");
        conn->execute("CREATE TABLE project (cid CHAR(6) PRIMARY KEY)");
    }

    std::unique_ptr<pgtest::Schema> schema;
    std::unique_ptr<rt::OdbcConnection> conn;
};

} // namespace

// The other client, in a process of its own: this program run again for this test alone.
TEST(ServerKeysChild, Draw) {
    const QString out = qEnvironmentVariable("QV_KEYS_OUT");
    // The variable is set only by TwoClientsNeverDrawTheSameKey, so an ordinary run of the whole
    // program skips this test.
    if (out.isEmpty()) GTEST_SKIP() << "runs only as the other process of a key test";
    rt::OdbcConnection conn(qEnvironmentVariable("QV_KEYS_SERVER"));
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // One key to a line, as the parent splits them. An exception from draw() fails this test, and
    // the parent sees that in the exit code.
    for (int i = 0; i < 150; ++i) f.write((rt::ServerKeys::draw(conn, "person") + "\n").toUtf8());
}

TEST_F(ServerKeysTest, KeysCountUpPerTableInTheLocalFormAndSkipKeysInUse) {
    EXPECT_EQ(rt::ServerKeys::draw(*conn, "person"), "000001");
    // The table name is matched in any case and continues the same count, while project starts one
    // of its own.
    EXPECT_EQ(rt::ServerKeys::draw(*conn, "PERSON"), "000002");
    EXPECT_EQ(rt::ServerKeys::draw(*conn, "project"), "000001");
    conn->execute("INSERT INTO person VALUES ('000003', 'taken'), ('000004', 'taken')");
    // The count stood at 2, and 3 and 4 are in the table already, so the draw steps over them to
    // 5.
    EXPECT_EQ(rt::ServerKeys::draw(*conn, "person"), "000005");
    // Keys are numbers in base 36: after 35 comes 36, which is 1 times 36 plus 0 and so reads
    // 000010.
    conn->execute("UPDATE rt_keys SET lastkey = 35 WHERE tablename = 'person'");
    EXPECT_EQ(rt::ServerKeys::draw(*conn, "person"), "000010");
    // Outside a transaction a draw finishes its own work and leaves none open.
    EXPECT_EQ(conn->transactionLevel(), 0);
    EXPECT_EQ(errorOf([&] { rt::ServerKeys::draw(*conn, "nosuch"); }), rt::errc::FileNotFound);
    // a name is looked up, never run
    EXPECT_EQ(errorOf([&] { rt::ServerKeys::draw(*conn, "person; DROP TABLE person"); }),
              rt::errc::FileNotFound);
    // The table is still there, so the second statement in the name was not executed.
    EXPECT_EQ(conn->tableName("person"), "person");
}

TEST_F(ServerKeysTest, ARefusedCommitOfTheDrawIsAnErrorAndTheKeyIsNotTaken) {
    // SQLSTATE 40001 is PostgreSQL's serialization failure, a conflict that may pass on a new try.
    // It is expected as RecordNotLocked, not as a general connection error.
    schema->admin().execute(
        "CREATE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS "
        "'BEGIN RAISE EXCEPTION ''refused'' USING ERRCODE = ''40001''; END'");
    EXPECT_EQ(rt::ServerKeys::draw(*conn, "person"), "000001");
    // Deferred, so the update of rt_keys succeeds and the refusal comes at the commit, after the
    // new key has been worked out. draw() must not return that key.
    schema->admin().execute("CREATE CONSTRAINT TRIGGER refuse AFTER UPDATE ON rt_keys "
                            "DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION refuse()");
    EXPECT_EQ(errorOf([&] { rt::ServerKeys::draw(*conn, "person"); }), rt::errc::RecordNotLocked);
    EXPECT_EQ(conn->transactionLevel(), 0);
    schema->admin().execute("DROP TRIGGER refuse ON rt_keys");
    EXPECT_EQ(rt::ServerKeys::draw(*conn, "person"), "000002"); // the refused one was not drawn
}

TEST_F(ServerKeysTest, InsideATransactionTheDrawIsPartOfIt) {
    conn->begin();
    EXPECT_EQ(rt::ServerKeys::draw(*conn, "person"), "000001");
    // The draw must not commit the caller's transaction, so the level is still 1 and the rollback
    // takes the count back with it.
    EXPECT_EQ(conn->transactionLevel(), 1);
    conn->rollback();
    EXPECT_EQ(rt::ServerKeys::draw(*conn, "person"), "000001"); // given back
}

TEST_F(ServerKeysTest, TwoClientsNeverDrawTheSameKey) {
    // Declared before children, so the directory outlives the processes that write into it, also
    // when an ASSERT leaves the test early.
    QTemporaryDir dir;
    std::vector<std::unique_ptr<QProcess>> children;
    for (int i = 0; i < 2; ++i) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QV_KEYS_OUT", dir.filePath(QString::number(i)));
        env.insert("QV_KEYS_SERVER", schema->connectionString());
        p->setProcessEnvironment(env);
        // The filter makes the new process run the drawing test alone; without it the child would
        // run this test too and start children again.
        p->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=ServerKeysChild.Draw"});
        children.push_back(std::move(p));
    }
    QStringList mine;
    // Draws while the children do, so three processes compete for the same count.
    for (int i = 0; i < 150; ++i) mine << rt::ServerKeys::draw(*conn, "person");
    QSet<QString> all(mine.begin(), mine.end());
    for (size_t i = 0; i < children.size(); ++i) {
        ASSERT_TRUE(children[i]->waitForFinished(120000));
        // A child that skipped would also exit with 0; it is the missing output file that would
        // give it away below.
        ASSERT_EQ(children[i]->exitCode(), 0);
        QFile f(dir.filePath(QString::number(i)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QStringList keys = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
        // Checked before the keys go into the set, which would hide a short or doubled list.
        EXPECT_EQ(keys.size(), 150);
        for (const QString& k : keys) all.insert(k);
    }
    // Three times 150 keys, all different. A single key drawn twice would leave 449.
    EXPECT_EQ(all.size(), 450);
}
