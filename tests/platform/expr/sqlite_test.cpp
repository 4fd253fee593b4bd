// Compiled conditions run against a real SQLite database select exactly the rows the evaluator
// accepts, and exactly the rows the condition means.
#include "platform/expr/checker.h"
#include "platform/expr/evaluator.h"
#include "platform/expr/orderlist.h"
#include "platform/expr/parser.h"
#include "platform/expr/sqlcompiler.h"
#include "platform/expr/valuemap.h"

#include "support/qt_print.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace rt::expr;
using rt::Exact;
using rt::Type;
using rt::Value;

namespace {

const QList<SchemaField> kFields = {
    {"cid", Type::Character},    {"cname", Type::Character}, {"ccity", Type::Character},
    {"nrent", Type::Numeric},    {"lflag", Type::Logical},   {"dmovein", Type::Date},
    {"tstamp", Type::DateTime},  {"mnotes", Type::Memo},     {"nnull", Type::Numeric},
};

QDateTime stamp(int y, int m, int d, int h, int min, int s) { return QDateTime(QDate(y, m, d), QTime(h, min, s)); }

Value nul(Type t) { return Value::null(t); }

// The rows, field by field in the order of kFields.
const QList<QList<Value>> kRows = {
    {Value("1"), Value("Smith     "), Value("Boston"), Value(750.0), Value(true), Value(QDate(2026, 12, 27)),
     Value(stamp(2026, 12, 27, 15, 4, 5)), Value::memo("likes abc and x"), nul(Type::Numeric)},
    {Value("2"), Value("smithers"), Value("boston"), Value(500.0), Value(false), Value(QDate(2026, 1, 1)),
     Value(stamp(2026, 1, 1, 0, 0, 0)), Value::memo("ABC"), nul(Type::Numeric)},
    {Value("3"), Value("O'Neil"), Value("Bosnia"), Value(900.0), Value(false), Value(QDate()),
     Value(QDateTime()), Value::memo(""), nul(Type::Numeric)},
    {Value("4"), Value("Smi"), Value("Chicago"), Value(499.99), Value(true), Value(QDate(1999, 5, 1)),
     Value(stamp(1999, 5, 1, 8, 0, 0)), Value::memo("   "), Value(5.0)},
    {Value("5"), Value(""), nul(Type::Character), nul(Type::Numeric), nul(Type::Logical), nul(Type::Date),
     nul(Type::DateTime), nul(Type::Memo), nul(Type::Numeric)},
    {Value("6"), Value("B%x_y"), Value("Bo*ton"), Value(1000.0), Value(false), Value(QDate(2026, 12, 31)),
     Value(stamp(2026, 12, 31, 10, 0, 0)), Value::memo("a*b?c[d"), nul(Type::Numeric)},
};

// A value as the data layer stores it in SQLite: dates as yyyy-MM-dd text ('' when empty),
// date-times as yyyy-MM-dd HH:mm:ss, logicals as 0 and 1.
QVariant stored(const Value& v) {
    if (v.isNull()) return QVariant();
    switch (v.type()) {
    case Type::Date: return v.toDate().isValid() ? v.toDate().toString("yyyy-MM-dd") : QString("");
    case Type::DateTime:
        return v.toDateTime().isValid() ? v.toDateTime().toString("yyyy-MM-dd HH:mm:ss") : QString("");
    case Type::Logical: return qint64(v.toBool() ? 1 : 0);
    case Type::Integer: return v.toInt();
    case Type::Numeric:
    case Type::Double:
    case Type::Currency: return v.toDouble();
    default: return v.toString().isNull() ? QString("") : v.toString(); // a null QString binds NULL
    }
}

struct SelectCase {
    const char* condition;
    const char* ids; // the cids selected, in order
};

class ExpressionSqlite : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_db = QSqlDatabase::addDatabase("QSQLITE", m_connection);
        m_db.setDatabaseName(m_dir.filePath("owners.db"));
        ASSERT_TRUE(m_db.open());
        QSqlQuery q(m_db);
        ASSERT_TRUE(q.exec("CREATE TABLE owner (cid TEXT, cname TEXT, ccity TEXT, nrent REAL, lflag INTEGER, "
                           "dmovein TEXT, tstamp TEXT, mnotes TEXT, nnull REAL)"));
        for (const QList<Value>& row : kRows) {
            ASSERT_TRUE(q.prepare("INSERT INTO owner VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
            for (const Value& v : row) q.addBindValue(stored(v));
            ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        }
        m_schema.addTable("OWNER", kFields);
    }
    void TearDown() override {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connection);
    }

    QString selectSql(const QString& condition, Exact exact, QString* evaluated) {
        auto tree = Parser::parse(condition);
        Checker(m_schema).checkCondition(*tree);
        // the evaluator's choice over the same rows
        QStringList byEvaluator;
        for (const QList<Value>& row : kRows) {
            ValueMap values;
            for (int i = 0; i < kFields.size(); ++i) values.set(kFields[i].name, row[i]);
            if (Evaluator(exact).matches(*tree, values)) byEvaluator.append(row[0].toString());
        }
        *evaluated = byEvaluator.join(QLatin1Char(','));
        const SqlFragment where = SqlCompiler(Dialect::SQLite, exact).compile(*tree);
        QSqlQuery q(m_db);
        if (!q.prepare("SELECT cid FROM owner AS \"OWNER\" WHERE " + where.sql + " ORDER BY cid"))
            return "prepare failed: " + q.lastError().text() + " in " + where.sql;
        for (const Value& p : where.params) q.addBindValue(stored(p));
        if (!q.exec()) return "failed: " + q.lastError().text() + " in " + where.sql;
        QStringList ids;
        while (q.next()) ids.append(q.value(0).toString());
        return ids.join(QLatin1Char(','));
    }

    void expectSelections(const SelectCase* cases, size_t count, Exact exact) {
        for (size_t i = 0; i < count; ++i) {
            const SelectCase& c = cases[i];
            QString evaluated;
            const QString selected = selectSql(QString::fromUtf8(c.condition), exact, &evaluated);
            EXPECT_EQ(selected, QString::fromUtf8(c.ids)) << "SQL of " << c.condition;
            EXPECT_EQ(evaluated, QString::fromUtf8(c.ids)) << "evaluator on " << c.condition;
        }
    }

    QTemporaryDir m_dir;
    QString m_connection = "expr_sqlite_test";
    QSqlDatabase m_db;
    Schema m_schema;
};

const SelectCase kInexactCases[] = {
    // filter containers
    {"( OWNER.CCITY LIKE 'Bos%' )", "1,3"},
    {"(! UPPER(OWNER.CCITY) LIKE 'BOS%' )", "4,6"},
    {"( NRENT BETWEEN 500.00 AND 900.00 )", "1,2,3"},
    {"(! NRENT BETWEEN 500.00 AND 900.00 )", "4,6"},
    {"( OWNER.CCITY LIKE 'Bos%' ) AND ( NRENT BETWEEN 500.00 AND 900.00 )", "1,3"},
    {"( CNAME = 'Smi' )", "1,4"},           // begins with
    {"( CNAME = 'Smith' )", "1"},
    {"( CNAME = 'Smith  ' )", "1"},         // a padded right side is compared in full
    {"( CNAME == 'Smith' )", "1"},          // whole text, trailing blanks aside
    {"( CNAME == 'Smi' )", "4"},
    {"( CNAME = '' )", "1,2,3,4,5,6"},      // every text equals the empty text
    {"( CNAME != 'Smi' )", "2,3,5,6"},
    {"( CNAME > 'Smi' )", "2"},             // an equal text is not greater
    {"( CNAME >= 'Smi' )", "1,2,4"},
    {"( CNAME < 'Smi' )", "3,5,6"},
    {"( CNAME <= 'Smi' )", "1,3,4,5,6"},
    {"( CNAME = 'O''Neil' )", "3"},
    {"CNAME = 'x'' OR ''1''=''1'", ""},
    {"( CNAME LIKE 'B%x_y' )", "6"},
    {"( CCITY LIKE 'Bo*ton' )", "6"},       // "*" is no wildcard of LIKE
    {"( LFLAG = .T. )", "1,4"},
    {"( LFLAG != .T. )", "2,3,6"},
    {"( LFLAG IS NULL )", "5"},
    {"( DMOVEIN = {^2026/12/27} )", "1"},
    {"( DMOVEIN BETWEEN {^2026/01/01} AND {^2026/12/31} )", "1,2,6"},
    {"( DMOVEIN < {^2000/01/01} )", "3,4"}, // the empty date comes first
    {"( DMOVEIN = {/} )", "3"},
    {"( TSTAMP > {12/27/2026 03:00:00 PM} )", "1,6"},
    {"( TSTAMP >= {^2026/12/27} )", "1,6"},
    {"( DMOVEIN = CONVERT(datetime, '2026/01/01', 120) )", "2"},
    // search builder
    {"UPPER(ALLT(CNAME))=UPPER([smith])", "1,2"},
    {"CNAME=[Smith]", "1"},
    {"CNAME<>[Smith]", "2,3,4,5,6"},
    {"BETWEEN(NRENT,500.0000,900.0000)", "1,2,3"},
    {"NRENT=500.0000", "2"},
    {"INLIST(CCITY,[Boston],[Chicago])", "1,4"},
    {"CCITY IN ('Boston', 'Chicago')", "1,4"},
    {"ISNULL(CCITY)", "5"},
    {"xEMPTY(CNAME)", "5"},
    {"xEMPTY(MNOTES)", "3,4,5"},
    {"xEMPTY(NRENT)", "5"},
    {"xEMPTY(LFLAG)", "2,3,5,6"},
    {"xEMPTY(DMOVEIN)", "3,5"},
    {"AT(UPPER([abc]),UPPER(ALLT(MNOTES)))>0", "1,2"},
    {"AT([],MNOTES)>0", ""},
    {"!LFLAG", "2,3,6"},
    {"LFLAG", "1,4"},
    {"LFLAG=.F.", "2,3,6"},
    {"CNAME=[Smith] OR !LFLAG", "1,2,3,6"},
    // expression form and functions
    {"( BETWEEN(NRENT, 500.00, 900.00 )  )", "1,2,3"},
    {"( LIKE('Bo*ton', CCITY )  )", "1,6"},
    {"LIKE('a?b*', MNOTES)", "6"},
    {"LIKE('*c[d', MNOTES)", "6"},
    {"NRENT * 2 > 1500", "3,6"},
    {"NRENT / 4 = 125", "2"},
    {"ROUND(NRENT, 0) = 500", "2,4"},
    {"INT(NRENT) = 499", "4"},
    {"NRENT ^ 0.5 > 30", "6"},
    {"IIF(LFLAG, NRENT, 0) > 600", "1"},
    {"DTOC(DMOVEIN) = '12/27/26'", "1"},
    {"TRIM(CNAME) + CCITY == 'SmithBoston'", "1"},
    {"LTRIM(MNOTES) == ''", "3,4"},
    // nulls: unknown is not true, and its negation is not true either
    {"NNULL = 5", "4"},
    {"NNULL > 1 OR LFLAG", "1,4"},
    {"NOT (NNULL = 5)", ""},
    {"!(NNULL = 5) OR .T.", "1,2,3,4,5,6"},
    // the list forms' fixed conditions
    {".T.", "1,2,3,4,5,6"},
    {" ( 1 = 0 )", ""},
};

const SelectCase kExactCases[] = {
    {"( CNAME = 'Smi' )", "4"},
    {"( CNAME = 'Smith' )", "1"},
    {"( CNAME = '' )", "5"},
    {"( CNAME != 'Smi' )", "1,2,3,5,6"},
    {"( CNAME > 'Smi' )", "1,2"},
    {"( CNAME >= 'Smi' )", "1,2,4"},
    {"( CNAME <= 'Smi' )", "3,4,5,6"},
    {"UPPER(ALLT(CNAME))=UPPER([smith])", "1"},
    {"INLIST(CNAME,[Smi],[O'Neil])", "3,4"},
};

} // namespace

TEST_F(ExpressionSqlite, InexactComparisonSelectsWhatTheEvaluatorAccepts) {
    expectSelections(kInexactCases, std::size(kInexactCases), Exact::Off);
}

TEST_F(ExpressionSqlite, ExactComparisonSelectsWhatTheEvaluatorAccepts) {
    expectSelections(kExactCases, std::size(kExactCases), Exact::On);
}

TEST_F(ExpressionSqlite, EveryValueIsABoundParameter) {
    auto tree = Parser::parse("( CNAME = 'x'' OR 1=1' ) AND ( NRENT BETWEEN 500.00 AND 900.00 )");
    Checker(m_schema).checkCondition(*tree);
    const SqlFragment where = SqlCompiler(Dialect::SQLite).compile(*tree);
    EXPECT_FALSE(where.sql.contains("OR 1=1"));
    EXPECT_FALSE(where.sql.contains("500"));
    EXPECT_EQ(where.sql.count('?'), where.params.size());
    EXPECT_TRUE(where.params.contains(Value("x' OR 1=1")));
    EXPECT_TRUE(where.sql.contains("\"OWNER\".\"cname\"")); // the schema's spelling, quoted
}

TEST_F(ExpressionSqlite, OrderListsSortTheRows) {
    struct Case {
        const char* order;
        const char* ids;
    };
    const Case cases[] = {
        {"nrent DESC", "6,3,1,2,4,5"},
        {"lflag DESC,cid", "1,4,2,3,6,5"},
        {"OWNER.lflag,nrent DESC", "5,6,3,2,1,4"},
        {"1", "1,2,3,4,5,6"},
    };
    for (const Case& c : cases) {
        OrderList order = OrderList::parse(QString::fromUtf8(c.order));
        EXPECT_EQ(order.print(), QString::fromUtf8(c.order));
        order.check(m_schema);
        QSqlQuery q(m_db);
        ASSERT_TRUE(q.exec("SELECT cid FROM owner AS \"OWNER\" ORDER BY " + order.compile() +
                           (order.column() ? "" : ", cid")))
            << q.lastError().text().toStdString();
        QStringList ids;
        while (q.next()) ids.append(q.value(0).toString());
        EXPECT_EQ(ids.join(','), QString::fromUtf8(c.ids)) << c.order;
    }
}
