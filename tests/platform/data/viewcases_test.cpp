// The shared cases of views and cursors on the local engine.
#include "platform/data/viewcases.h"

namespace {

using namespace viewcases;

// Runs the shared view cases on a database file of the local engine. create makes the file with
// its person table, rows and views; execute, nameOf and rowCount then open the stored path again
// on each call, so create has to come first.
class LocalBackend : public ViewBackend {
public:
    void create(const QString& dir, int rows) override {
        m_file = dir + QStringLiteral("/PEOPLE.DBC");
        auto db = rt::Database::create(m_file);
        rt::Connection& c = db->connection();
        c.execute("CREATE TABLE person (cid CHAR(6) PRIMARY KEY, cname CHAR(30), cstate CHAR(2), "
                  "nage NUMERIC(3,0), dborn DATE, lactive LOGICAL)");
        for (const QString& insert : personRows(rows, "1")) c.execute(insert);
        definePersonViews(*db, prefix(), QString());
    }
    QString databaseFile() const override { return m_file; }
    QString prefix() const override { return QStringLiteral("l"); }
    void execute(const QString& sql) override { rt::Database::open(m_file)->connection().execute(sql); }
    QString nameOf(const QString& cid) override {
        auto db = rt::Database::open(m_file);
        auto st = db->connection().prepare("SELECT cname FROM person WHERE cid = ?");
        st->bind(1, rt::Value(cid));
        return st->next() ? st->value(0, rt::FieldInfo{QString(), rt::Type::Memo}).toString()
                          : QStringLiteral("<none>");
    }
    int rowCount() override {
        auto db = rt::Database::open(m_file);
        auto st = db->connection().prepare("SELECT COUNT(*) FROM person");
        // COUNT(*) without GROUP BY yields one row even for an empty table, so the result of next
        // is not tested.
        st->next();
        return int(st->value(0, rt::FieldInfo{QString(), rt::Type::Integer}).toInt());
    }

private:
    QString m_file;
};

std::unique_ptr<ViewBackend> makeLocal() { return std::make_unique<LocalBackend>(); }

} // namespace

// The parameter is the factory's address, so no backend exists until that function is called.
INSTANTIATE_TEST_SUITE_P(Local, ViewCases, ::testing::Values(&makeLocal), engineName);
