// Connecting the program to its remote data: the template of TARVO's LOCALDAT, the login of the
// credential provider, the lock, the named connection and RV_CONNECT.
#include "pgserver.h"
#include "platform/data/datasession.h"
#include "platform/data/environmentcredentials.h"
#include "platform/data/remoteconnections.h"
#include "platform/data/remotelogin.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

using rt::RemoteLogin;

// Builds the data folder that connect() expects: TARVO.DBC with a connection template in localdat,
// the definition of cn_SQL and the view RV_CONNECT. The server side has one row for that view to
// show.
class RemoteLoginTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QString server = pgtest::serverString();
        if (server.isEmpty()) return;
        schema = std::make_unique<pgtest::Schema>(server);
        schema->admin().execute("CREATE TABLE connect_check (cid CHAR(6) PRIMARY KEY, cname CHAR(20))");
        schema->admin().execute("INSERT INTO connect_check VALUES ('000001', 'server')");
        ASSERT_TRUE(QDir(dir.path()).mkpath("SQLDATA"));
        // Ends in a slash, since file names are appended to it directly.
        folder = dir.path() + "/SQLDATA/";
        auto db = rt::Database::create(folder + "TARVO.DBC");
        db->connection().execute("CREATE TABLE localdat (mstring MEMO)");
        auto st = db->connection().prepare("INSERT INTO localdat VALUES (?)");
        // The blanks around the template are deliberate: connect() has to cope with padding in the
        // stored text.
        st->bind(1, rt::Value("  " + schema->connectionTemplate() + "  "));
        st->execute();
        db->catalog().defineConnection({"cn_SQL", "the remote server", QString(), QString()});
        rt::ViewDefinition v;
        v.name = "RV_CONNECT";
        v.sql = "SELECT cid, cname FROM connect_check";
        v.tables = QStringList{"connect_check"};
        v.keyFields = QStringList{"cid"};
        v.connection = "cn_SQL";
        db->catalog().defineView(v);
        // The login is copied to variables of the test's own. A test can then spoil or remove them
        // without touching the QV_PG_ ones, which the schema still needs for its work.
        qputenv("QV_TEST_REMOTE_UID", qgetenv("QV_PG_USER"));
        qputenv("QV_TEST_REMOTE_PWD", qgetenv("QV_PG_PASSWORD"));
    }
    void TearDown() override {
        qunsetenv("QV_TEST_REMOTE_UID");
        qunsetenv("QV_TEST_REMOTE_PWD");
        // Runs before the members are destroyed, so the program's connections are closed when the
        // schema is dropped.
        rt::RemoteConnections::closeAll();
    }

    QTemporaryDir dir;
    QString folder;
    std::unique_ptr<pgtest::Schema> schema;
    rt::DataSession session;
    // Takes the names of the variables, not their values. It is made before SetUp sets them, so
    // they have to be read later, and a test may change them up to the connect.
    rt::EnvironmentCredentials credentials{"QV_TEST_REMOTE_UID", "QV_TEST_REMOTE_PWD"};
};

} // namespace

TEST_F(RemoteLoginTest, ConnectsKeepingTheStringWithoutItsPasswordAndDisconnects) {
    const QString password = qEnvironmentVariable("QV_PG_PASSWORD");
    const RemoteLogin::Outcome r = RemoteLogin::connect(session, folder, credentials);
    ASSERT_EQ(r.status, RemoteLogin::Connected) << r.error.toStdString();
    EXPECT_GT(r.handle, 0);
    // The handle and the name, in any letter case, lead to the same connection object.
    EXPECT_EQ(rt::RemoteConnections::byHandle(r.handle), rt::RemoteConnections::find("CN_SQL"));
    // The user name stays in the string handed back, while the password clause is kept but
    // emptied.
    EXPECT_TRUE(r.connectionString.contains("UID=" + qEnvironmentVariable("QV_PG_USER") + ";PWD=;"));
    EXPECT_FALSE(r.connectionString.contains(password));
    // A successful connect leaves the view open in the session; its one row is the one SetUp
    // inserted on the server.
    rt::Cursor* view = session.cursor("RV_CONNECT");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->recCount(), 1);
    EXPECT_EQ(view->value("cname").toString().trimmed(), "server");

    // the stored definitions are as they were, and LOCALDAT is free again
    auto other = rt::Database::open(folder + "TARVO.DBC");
    EXPECT_EQ(other->catalog().connectionDefinition("cn_SQL")->dataSource, "the remote server");
    auto localdat = rt::Cursor::table(*other, "LOCALDAT", true);
    // The filled-in login must not have been written back: the memo still holds the template with
    // both clauses empty.
    EXPECT_EQ(localdat->value("mstring").toString().trimmed(), schema->connectionTemplate());
    // The cursor goes before the database it was opened on, and both before the disconnect.
    localdat.reset();
    other.reset();

    RemoteLogin::disconnect(session, r.handle);
    // Disconnecting undoes all that the connect left: the connection, the view and the session's
    // open database.
    EXPECT_EQ(rt::RemoteConnections::byHandle(r.handle), nullptr);
    EXPECT_EQ(session.cursor("RV_CONNECT"), nullptr);
    EXPECT_EQ(session.database("TARVO"), nullptr);
}

TEST_F(RemoteLoginTest, ARefusedLoginFailsWithoutShowingThePassword) {
    // Changed after SetUp, so connect() gets as far as the server and is turned away there.
    qputenv("QV_TEST_REMOTE_PWD", "not-the-Pa55word");
    const RemoteLogin::Outcome r = RemoteLogin::connect(session, folder, credentials);
    EXPECT_EQ(r.status, RemoteLogin::Failed);
    EXPECT_EQ(r.handle, 0);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_FALSE(r.error.contains("not-the-Pa55word"));
    // A refused login leaves no connection registered under the name, which a later find() would
    // otherwise return.
    EXPECT_EQ(rt::RemoteConnections::find("cn_SQL"), nullptr);

    qunsetenv("QV_TEST_REMOTE_PWD");
    const RemoteLogin::Outcome missing = RemoteLogin::connect(session, folder, credentials);
    EXPECT_EQ(missing.status, RemoteLogin::Failed);
    // Without the variable there is no password to try, and the error names the variable so that
    // the user knows what to set.
    EXPECT_TRUE(missing.error.contains("QV_TEST_REMOTE_PWD"));
}

TEST_F(RemoteLoginTest, WhileAnotherUserHoldsLocalDatTheLoginIsNotLocked) {
    auto other = rt::Database::open(folder + "TARVO.DBC");
    // Opened with the same flag as in the first test; while this cursor lives, connect() cannot
    // get LOCALDAT for itself.
    auto held = rt::Cursor::table(*other, "LOCALDAT", true);
    const RemoteLogin::Outcome r = RemoteLogin::connect(session, folder, credentials, 300);
    EXPECT_EQ(r.status, RemoteLogin::NotLocked);
    EXPECT_EQ(rt::RemoteConnections::find("cn_SQL"), nullptr);
    held.reset();
    // The same session connects once the table is released, so the failed attempt left nothing
    // behind that blocks a new one.
    EXPECT_EQ(RemoteLogin::connect(session, folder, credentials, 300).status, RemoteLogin::Connected);
}

TEST_F(RemoteLoginTest, NoRemoteViewMeansNoLogin) {
    {
        auto db = rt::Database::open(folder + "TARVO.DBC");
        // Empties the catalogue of views but leaves the connection definition and LOCALDAT as they
        // were. The missing view alone must stop the login, and the error must name it. The block
        // closes the database before connect() opens it.
        db->connection().execute("DELETE FROM rt_views");
    }
    const RemoteLogin::Outcome r = RemoteLogin::connect(session, folder, credentials);
    EXPECT_EQ(r.status, RemoteLogin::Failed);
    EXPECT_TRUE(r.error.contains("RV_CONNECT"));
}
