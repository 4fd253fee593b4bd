// The shared cases of views and cursors on remote views, run on the PostgreSQL test server.
#include "pgserver.h"
#include "platform/data/remoteconnections.h"
#include "platform/data/viewcases.h"

namespace {

using namespace viewcases;

// Gives the shared cases a person table on the server and a local database whose views reach it by
// the connection name cn_people. The cases change and read the table through the admin connection,
// apart from the one the views use.
class RemoteBackend : public ViewBackend {
public:
    // The destructor's body runs before the members are destroyed, so the views' connection is
    // closed before m_schema drops the schema.
    ~RemoteBackend() override { rt::RemoteConnections::close(m_handle); }

    void create(const QString& dir, int rows) override {
        const QString server = pgtest::serverString();
        // Leaves m_schema null and m_file empty; the skip or failure has been recorded by then.
        if (server.isEmpty()) return;
        m_schema = std::make_unique<pgtest::Schema>(server);
        rt::Connection& c = m_schema->admin();
        c.execute("CREATE TABLE person (cid CHAR(6) PRIMARY KEY, cname CHAR(30), cstate CHAR(2), "
                  "nage NUMERIC(3,0), dborn DATE, lactive BOOLEAN)");
        for (const QString& insert : personRows(rows, "TRUE")) c.execute(insert);
        m_handle = rt::RemoteConnections::open("cn_people", m_schema->connectionString());
        m_file = dir + QStringLiteral("/PEOPLE.DBC");
        auto db = rt::Database::create(m_file);
        // The same name as given to open() above, which is how the views find the connection
        // already open. db is local, so the file is closed again when create() returns.
        db->catalog().defineConnection({"cn_people", "PostgreSQL test server", QString(), QString()});
        definePersonViews(*db, prefix(), "cn_people");
    }
    QString databaseFile() const override { return m_file; }
    QString prefix() const override { return QStringLiteral("r"); }
    void execute(const QString& sql) override { m_schema->admin().execute(sql); }
    QString nameOf(const QString& cid) override {
        auto st = m_schema->admin().prepare("SELECT cname FROM person WHERE cid = ?");
        st->bind(1, rt::Value(cid));
        return st->next() ? st->value(0, rt::FieldInfo{QString(), rt::Type::Memo}).toString().trimmed()
                          : QStringLiteral("<none>");
    }
    int rowCount() override { return m_schema->count("SELECT COUNT(*) FROM person"); }

private:
    std::unique_ptr<pgtest::Schema> m_schema;
    int m_handle = 0;
    QString m_file;
};

std::unique_ptr<ViewBackend> makeRemote() { return std::make_unique<RemoteBackend>(); }

} // namespace

// Runs the shared cases with this backend. The case below is included although it is written
// later, because googletest expands the parameters when the run starts.
INSTANTIATE_TEST_SUITE_P(Remote, ViewCases, ::testing::Values(&makeRemote), engineName);

// Only a server can refuse a commit that every statement before it was allowed.
TEST_P(ViewCases, ARefusedServerCommitRollsTheSessionTransactionBackAndKeepsTheChanges) {
    // SQLSTATE 23505 is PostgreSQL's unique violation, so the refusal is expected as UniqueIndex
    // although no key is doubled.
    backend->execute("CREATE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS "
                     "'BEGIN RAISE EXCEPTION ''refused'' USING ERRCODE = ''23505''; END'");
    // Deferred to the commit, so the UPDATE itself passes and the failure comes only when the
    // transaction ends.
    backend->execute("CREATE CONSTRAINT TRIGGER refuse AFTER UPDATE ON person DEFERRABLE "
                     "INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION refuse()");
    rt::Cursor& c = open("v_person");
    // With table buffering the new name stays in the cursor until commit() sends it.
    c.setBuffering(rt::Buffering::OptimisticTable);
    c.setValue("cname", text("Refused"));
    session.beginTransaction();
    c.commit(rt::Scope::AllRows); // the update itself is allowed
    // The server's refusal must come out of endTransaction(), and the session must then stand at
    // level 0 instead of keeping a transaction the server has ended.
    EXPECT_EQ(errorOf([&] { session.endTransaction(); }), rt::errc::UniqueIndex);
    EXPECT_EQ(session.transactionLevel(), 0);
    EXPECT_EQ(backend->nameOf("P00001"), "Person 1");
    // The cursor's commit had succeeded, yet its change counts as pending again because the server
    // did not keep it. Otherwise the edit would be lost without a way to retry.
    EXPECT_TRUE(c.hasPendingChanges());
    // without a transaction of the session the cursor's own commit is refused the same way
    EXPECT_EQ(errorOf([&] { c.commit(rt::Scope::AllRows); }), rt::errc::UniqueIndex);
    EXPECT_TRUE(c.hasPendingChanges());
    EXPECT_EQ(backend->nameOf("P00001"), "Person 1");
}
