// The key of a new row of a remote view, drawn by the server's key procedure.
#include "core/data/recordprocs.h"
#include "pgserver.h"
#include "platform/data/cursor.h"
#include "platform/data/database.h"
#include "platform/data/datasession.h"
#include "platform/data/remoteconnections.h"
#include "platform/ui/scriptedui.h"

#include <QTemporaryDir>

namespace {

// Joins a local database, which holds only the definition of the view, to a person table on the
// server. The name cn_SQL ties the view to the open connection.
class RemoteKey : public ::testing::Test {
protected:
    void SetUp() override {
        const QString server = pgtest::serverString();
        if (server.isEmpty()) return;
        schema = std::make_unique<pgtest::Schema>(server);
        schema->installKeys();
        schema->admin().execute("CREATE TABLE person (cid CHAR(6) PRIMARY KEY, cname CHAR(20))");
        auto db = rt::Database::create(dir.filePath("LOCAL.DBC"));
        db->catalog().defineConnection({"cn_SQL", "the remote server", QString(), QString()});
        rt::ViewDefinition v;
        v.name = "rv_person";
        v.sql = "SELECT cid, cname FROM person";
        v.tables = QStringList{"person"};
        v.keyFields = QStringList{"cid"};
        v.updatableFields = QStringList{"cid", "cname"};
        v.connection = "cn_SQL";
        db->catalog().defineView(v);
        // The creating handle is let go before the session opens the same file.
        db.reset();
        // Opened before the view, whose definition names this connection.
        handle = rt::RemoteConnections::open("cn_SQL", schema->connectionString());
        rt::Database& local = session.openDatabase(dir.filePath("LOCAL.DBC"));
        session.open(rt::Cursor::view(local, "rv_person", {}), "v_person");
        session.select("v_person");
    }
    void TearDown() override {
        // The handle is still 0 when SetUp returned early, and then there is nothing to close.
        if (handle > 0) rt::RemoteConnections::close(handle);
    }

    QTemporaryDir dir;
    std::unique_ptr<pgtest::Schema> schema;
    rt::DataSession session;
    // GetNewPrimaryKeyValue is given no session, so the test makes its own the active one. It is
    // declared after session because it is built from it.
    rt::DataSession::Activation active{session};
    rt::ui::ScriptedUi ui;
    int handle = 0;
};

} // namespace

TEST_F(RemoteKey, ANewRowOfARemoteViewTakesTheServersKey) {
    if (!schema) return; // skipped (or failed, under CI) in SetUp
    rt::Cursor& c = session.selected();
    c.appendBlank();
    GetNewPrimaryKeyValue(false);
    // CHAR(6) keys are compared trimmed, so padding does not count.
    EXPECT_EQ(c.value("cid").toString().trimmed(), "000001");
    // A key already there stays, though the server drew one.
    GetNewPrimaryKeyValue(false);
    EXPECT_EQ(c.value("cid").toString().trimmed(), "000001");
    c.appendBlank();
    GetNewPrimaryKeyValue(false);
    // The second call drew 000002 and threw it away because the row had its key, so the next row
    // gets 000003. Gaps in the keys are normal.
    EXPECT_EQ(c.value("cid").toString().trimmed(), "000003");
    // Drawing from the server must not have raised a message to the user.
    EXPECT_TRUE(ui.messageBox.shown().isEmpty());
}
