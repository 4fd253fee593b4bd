// The SQL compiled for the remote server, run on a real PostgreSQL server through its ODBC
// driver, selects the rows the condition means. The server comes from the environment
// (QV_PG_DSN, QV_PG_USER, QV_PG_PASSWORD); without one the test is skipped, and fails under CI.
#include "platform/expr/checker.h"
#include "platform/expr/orderlist.h"
#include "platform/expr/parser.h"
#include "platform/expr/sqlcompiler.h"

#include "../expr/selectcases.h"
#include "../remote/pgserver.h"

#include "support/qt_print.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace rt::expr;
using namespace exprcases;
using rt::Exact;

namespace {

// A value as the server keeps it: the empty date and date-time are nulls.
QVariant stored(const Value& v) {
    // Both the inserted rows and the bound parameters go through here, so the two sides of a
    // comparison turn empty values into nulls by the same rule. A null still carries a column
    // type, so the driver is not left to bind an untyped value.
    switch (v.type()) {
    case Type::Date:
        return v.isNull() || !v.toDate().isValid() ? QVariant(QMetaType(QMetaType::QDate)) : QVariant(v.toDate());
    case Type::DateTime:
        return v.isNull() || !v.toDateTime().isValid() ? QVariant(QMetaType(QMetaType::QDateTime))
                                                       : QVariant(v.toDateTime());
    case Type::Logical: return v.isNull() ? QVariant(QMetaType(QMetaType::Bool)) : QVariant(v.toBool());
    case Type::Integer:
    case Type::Numeric:
    case Type::Double:
    // Four numeric types share one binding as double, whatever their own precision is.
    case Type::Currency: return v.isNull() ? QVariant(QMetaType(QMetaType::Double)) : QVariant(v.toDouble());
    default:
        // Qt binds a null QString as an SQL NULL. A value that is not null but whose text is a
        // null QString is therefore swapped for QString(""), which is empty yet not null.
        return v.isNull() ? QVariant(QMetaType(QMetaType::QString))
                          : QVariant(v.toString().isNull() ? QString("") : v.toString());
    }
}

class ExpressionPostgres : public ::testing::Test {
protected:
    void SetUp() override {
        const QString dsn = qEnvironmentVariable("QV_PG_DSN");
        if (dsn.isEmpty()) {
            // The return is needed because a skip or failure raised inside a called function
            // leaves that function alone; without it the set-up would go on with an empty DSN.
            pgtest::requireServer(); // skips, or fails under CI
            return;
        }
        m_db = QSqlDatabase::addDatabase("QODBC", m_connection);
        m_db.setDatabaseName(dsn);
        m_db.setUserName(qEnvironmentVariable("QV_PG_USER"));
        m_db.setPassword(qEnvironmentVariable("QV_PG_PASSWORD"));
        ASSERT_TRUE(m_db.open()) << m_db.lastError().text().toStdString();
        // The process number keeps parallel runs on one server apart: process 4711 works in
        // expr_owner_4711. A table left by an ended run with the same number is dropped first.
        m_table = QStringLiteral("expr_owner_%1").arg(QCoreApplication::applicationPid());
        QSqlQuery q(m_db);
        q.exec("DROP TABLE IF EXISTS " + m_table);
        ASSERT_TRUE(q.exec("CREATE TABLE " + m_table +
                           " (cid text, cname text, ccity text, nrent numeric, lflag boolean, dmovein date, "
                           "tstamp timestamp, mnotes text, nnull numeric)"))
            << q.lastError().text().toStdString();
        // Values are bound by position, so each row of kRows must hold nine values in the column
        // order of the CREATE TABLE above.
        for (const QList<Value>& row : kRows) {
            ASSERT_TRUE(q.prepare("INSERT INTO " + m_table + " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
            for (const Value& v : row) q.addBindValue(stored(v));
            ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        }
        m_schema.addTable("OWNER", kFields);
    }
    // This also runs after a skip, when the connection was never opened. The m_db handle has to be
    // let go before removeDatabase, or Qt warns that the connection is still in use.
    void TearDown() override {
        if (m_db.isOpen()) {
            QSqlQuery(m_db).exec("DROP TABLE IF EXISTS " + m_table);
            m_db.close();
        }
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connection);
    }

    // Failures of the server come back as text in place of the ids, so they show up as a mismatch
    // in the caller's comparison along with the server's message.
    QString select(const QString& condition, Exact exact) {
        auto tree = Parser::parse(condition);
        Checker(m_schema).checkCondition(*tree);
        const SqlFragment where = SqlCompiler(Dialect::PostgreSQL, exact).compile(*tree);
        QSqlQuery q(m_db);
        // The alias is quoted because PostgreSQL folds unquoted names to lower case, and the
        // schema knows the table as OWNER. Sorting by cid makes the joined list comparable with a
        // fixed string.
        if (!q.prepare("SELECT cid FROM " + m_table + " AS \"OWNER\" WHERE " + where.sql + " ORDER BY cid"))
            return "prepare failed: " + q.lastError().text();
        for (const Value& p : where.params) q.addBindValue(stored(p));
        if (!q.exec()) return "failed: " + q.lastError().text() + " in " + where.sql;
        QStringList ids;
        while (q.next()) ids.append(q.value(0).toString());
        return ids.join(',');
    }

    void expectSelections(const SelectCase* cases, size_t count, Exact exact) {
        for (size_t i = 0; i < count; ++i) {
            const SelectCase& c = cases[i];
            // A case whose answer differs on the server gives serverIds. The test is on the
            // pointer, so an empty serverIds still counts and means that no row is expected.
            const char* expected = c.serverIds ? c.serverIds : c.ids;
            EXPECT_EQ(select(QString::fromUtf8(c.condition), exact), QString::fromUtf8(expected)) << c.condition;
        }
    }

    QString m_connection = "expr_postgres_test";
    QSqlDatabase m_db;
    QString m_table;
    Schema m_schema;
};

} // namespace

TEST_F(ExpressionPostgres, InexactComparisonSelectsTheRowsMeant) {
    expectSelections(kInexactCases, std::size(kInexactCases), Exact::Off);
}

TEST_F(ExpressionPostgres, ExactComparisonSelectsTheRowsMeant) {
    expectSelections(kExactCases, std::size(kExactCases), Exact::On);
}

TEST_F(ExpressionPostgres, OrderListsSortTheRows) {
    // Like a condition, the list is checked against the schema before it is compiled. The first
    // key names its table and the second does not; both have to work under the OWNER alias. Rows
    // with equal lflag are ordered by nrent, highest first.
    OrderList order = OrderList::parse("OWNER.lflag,nrent DESC");
    order.check(m_schema);
    QSqlQuery q(m_db);
    ASSERT_TRUE(q.exec("SELECT cid FROM " + m_table + " AS \"OWNER\" ORDER BY " + order.compile()))
        << q.lastError().text().toStdString();
    QStringList ids;
    while (q.next()) ids.append(q.value(0).toString());
    // the server sorts nulls last where SQLite sorts them first
    EXPECT_EQ(ids.join(','), "6,3,2,1,4,5");
}
