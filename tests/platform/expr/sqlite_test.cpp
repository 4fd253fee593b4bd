// Compiled conditions run against a real SQLite database select exactly the rows the evaluator
// accepts, and exactly the rows the condition means.
#include "platform/error.h"
#include "platform/expr/checker.h"
#include "platform/expr/evaluator.h"
#include "platform/expr/orderlist.h"
#include "platform/expr/parser.h"
#include "platform/expr/sqlcompiler.h"
#include "platform/expr/valuemap.h"

#include "selectcases.h"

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
using namespace exprcases;

namespace {

// A value as the data layer stores it in SQLite: dates as yyyy-MM-dd text ('' when empty),
// date-times as yyyy-MM-dd HH:mm:ss, logicals as 0 and 1.
QVariant stored(const Value& v) {
    // Nulls carry a type too, so this test has to come before the switch. Otherwise a null date
    // would be stored as '', which is the empty date and a different value: row 3 has the empty
    // one, row 5 the null.
    if (v.isNull()) return QVariant();
    switch (v.type()) {
    // Year, month and day with leading zeros make text order equal date order, so SQLite can
    // compare the stored texts directly. The empty text sorts before all of them, which puts the
    // empty date first.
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

// Gives each test a fresh database file with the rows of kRows, and a schema that describes the
// same table. The helpers run a condition both through the evaluator and as SQL, so that the two
// can be held against one expected list.
class ExpressionSqlite : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT in SetUp keeps the test body from running, so no test works on a
        // half-filled table.
        ASSERT_TRUE(m_dir.isValid());
        m_db = QSqlDatabase::addDatabase("QSQLITE", m_connection);
        m_db.setDatabaseName(m_dir.filePath("owners.db"));
        ASSERT_TRUE(m_db.open());
        QSqlQuery q(m_db);
        ASSERT_TRUE(q.exec("CREATE TABLE owner (cid TEXT, cname TEXT, ccity TEXT, nrent REAL, lflag INTEGER, "
                           "dmovein TEXT, tstamp TEXT, mnotes TEXT, nnull REAL)"));
        for (const QList<Value>& row : kRows) {
            // The nine placeholders match the nine columns of kFields. Values are bound by
            // position, so the table, kFields and each row have to keep the same order.
            ASSERT_TRUE(q.prepare("INSERT INTO owner VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
            for (const Value& v : row) q.addBindValue(stored(v));
            ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        }
        // The table name is in capitals and the field names are in lower case, while most
        // conditions write both in capitals. Names are therefore found regardless of case.
        m_schema.addTable("OWNER", kFields);
    }
    void TearDown() override {
        m_db.close();
        // Assigning an empty handle gives up the fixture's hold on the connection. Qt warns that a
        // connection is still in use if it is removed while a handle or query refers to it.
        // Removal frees the name for the next test's SetUp.
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connection);
    }

    // Returns the ids that the database selects and writes the evaluator's ids to evaluated, both
    // joined by commas. A failure in SQLite comes back as text in place of the ids, so the
    // caller's comparison fails and shows the reason; ASSERT cannot be used in a function that
    // returns a value. Errors of the parser, checker or compiler are thrown on to the test.
    QString selectSql(const QString& condition, Exact exact, QString* evaluated) {
        auto tree = Parser::parse(condition);
        Checker(m_schema).checkCondition(*tree);
        // the evaluator's choice over the same rows
        QStringList byEvaluator;
        for (const QList<Value>& row : kRows) {
            ValueMap values;
            // The value at position i belongs to the field at position i, the same pairing that
            // the INSERT relies on.
            for (int i = 0; i < kFields.size(); ++i) values.set(kFields[i].name, row[i]);
            if (Evaluator(exact).matches(*tree, values)) byEvaluator.append(row[0].toString());
        }
        *evaluated = byEvaluator.join(QLatin1Char(','));
        // The compiler gets the same exactness as the evaluator above; with different ones the two
        // could rightly select different rows.
        const SqlFragment where = SqlCompiler(Dialect::SQLite, exact).compile(*tree);
        QSqlQuery q(m_db);
        // The alias is needed because the compiled SQL qualifies its columns with "OWNER" in
        // quotes. The sort makes the ids come in the order of kRows, which the evaluator's list
        // follows.
        if (!q.prepare("SELECT cid FROM owner AS \"OWNER\" WHERE " + where.sql + " ORDER BY cid"))
            return "prepare failed: " + q.lastError().text() + " in " + where.sql;
        // The parameters are bound in the order of their placeholders, through the same conversion
        // that stored the rows. A date would not match its column otherwise.
        for (const Value& p : where.params) q.addBindValue(stored(p));
        if (!q.exec()) return "failed: " + q.lastError().text() + " in " + where.sql;
        QStringList ids;
        while (q.next()) ids.append(q.value(0).toString());
        return ids.join(QLatin1Char(','));
    }

    // Database and evaluator are each compared with the expected ids, not merely with each other,
    // so an error they share still shows. Only ids is read here; serverIds plays no part for
    // SQLite.
    void expectSelections(const SelectCase* cases, size_t count, Exact exact) {
        for (size_t i = 0; i < count; ++i) {
            const SelectCase& c = cases[i];
            QString evaluated;
            const QString selected = selectSql(QString::fromUtf8(c.condition), exact, &evaluated);
            EXPECT_EQ(selected, QString::fromUtf8(c.ids)) << "SQL of " << c.condition;
            EXPECT_EQ(evaluated, QString::fromUtf8(c.ids)) << "evaluator on " << c.condition;
        }
    }

    // The directory goes away with the fixture object, after TearDown has closed the file in it.
    QTemporaryDir m_dir;
    QString m_connection = "expr_sqlite_test";
    QSqlDatabase m_db;
    Schema m_schema;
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
    // The quoted text looks like SQL, and neither it nor the number may appear in the statement.
    EXPECT_FALSE(where.sql.contains("OR 1=1"));
    EXPECT_FALSE(where.sql.contains("500"));
    // The condition itself has no question mark, so each one in the SQL is a placeholder, and each
    // needs its parameter.
    EXPECT_EQ(where.sql.count('?'), where.params.size());
    EXPECT_TRUE(where.params.contains(Value("x' OR 1=1")));
    EXPECT_TRUE(where.sql.contains("\"OWNER\".\"cname\"")); // the schema's spelling, quoted
}

TEST_F(ExpressionSqlite, OrderListsSortTheRows) {
    struct Case {
        const char* order;
        const char* ids;
    };
    // SQLite sorts null below every value, so row 5 is last for "nrent DESC" and first for
    // ascending lflag. DESC belongs to its own item only: in the third case lflag ascends, and
    // rows 6, 3, 2 with false go by falling rent before 1 and 4 with true.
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
        // Ties are settled by cid, which keeps the expected order definite. A position such as "1"
        // already means cid, the only column selected, so nothing is added then.
        ASSERT_TRUE(q.exec("SELECT cid FROM owner AS \"OWNER\" ORDER BY " + order.compile() +
                           (order.column() ? "" : ", cid")))
            << q.lastError().text().toStdString();
        QStringList ids;
        while (q.next()) ids.append(q.value(0).toString());
        EXPECT_EQ(ids.join(','), QString::fromUtf8(c.ids)) << c.order;
    }
}

// Chains of operators compile flat: the lengths that once overflowed SQLite's parser run, and
// select what the evaluator selects.
TEST_F(ExpressionSqlite, LongChainsOfOperatorsRunAsFlatSql) {
    struct Case {
        QString condition;
        const char* ids;
    };
    // The limit comes to about 0.0000000009, so every row with a rent passes and only row 5, whose
    // rent is null, drops out.
    const QString halves = "NRENT > 1000" + QString("/2").repeated(40);        // 1000 / 2^40
    // Each pair adds 1 and takes it away again, so the sum stays 500 if the operators group from
    // the left, and row 2 alone matches.
    const QString sums = "NRENT = 500" + QString(" + 1 - 1").repeated(150);     // 300 operators
    const QString products = "NRENT * 1" + QString(" * 2 / 2").repeated(60) + " > 600";
    // No row has the cid 9, so the result hangs on the last alternative: a chain cut short would
    // select nothing.
    const QString ors = "CID = '9'" + QString(" OR CID = '9'").repeated(200) + " OR CID = '2'";
    const QString ands = "NRENT > 0" + QString(" AND NRENT > 1").repeated(200);
    // With exactness off, "=" asks whether the left text begins with the right one. Row 1 gives
    // "Smith" with its blanks and 101 times x, which does; "smithers" differs in case and "Smi"
    // goes on with x.
    const QString texts = "CNAME + 'x'" + QString(" + 'x'").repeated(100) + " = 'Smith'";
    const Case cases[] = {
        {halves, "1,2,3,4,6"}, {sums, "2"}, {products, "1,3,6"}, {ors, "2"}, {ands, "1,2,3,4,6"}, {texts, "1"},
    };
    for (const Case& c : cases) {
        QString evaluated;
        EXPECT_EQ(selectSql(c.condition, Exact::Off, &evaluated), QString::fromUtf8(c.ids)) << c.condition.left(40).toStdString();
        EXPECT_EQ(evaluated, QString::fromUtf8(c.ids)) << c.condition.left(40).toStdString();
    }
}

// Whatever the compiler accepts SQLite parses, inside a statement of its own: every construct
// nested as deep as the compiler (or the parser before it) lets it, run on the database; one
// level more is refused with the compiler's message, never SQLite's "parser stack overflow".
TEST_F(ExpressionSqlite, NoConditionTheCompilerAcceptsIsTooDeepForSqlite) {
    // A recipe for a condition of any depth. For the leaf NRENT and the nest "-(@)", two levels
    // give -(-(NRENT)), and the outer text makes that -(-(NRENT)) > 0.
    struct Template {
        const char* leaf;
        const char* nest; // @ stands for the level below
        const char* outer; // makes a condition of the nested value
    };
    const Template templates[] = {
        {"NRENT", "-(@)", "@ > 0"},
        {"NRENT", "ROUND(@, 2)", "@ > 0"},
        {"NRENT", "INT(@)", "@ > 0"},
        {"NRENT", "2 ^ (@)", "@ > 0"},
        {"NRENT", "2 / (@)", "@ > 0"},
        {"NRENT", "1 - (@)", "@ > 0"},
        {"NRENT", "IIF(NRENT > 1, @, 0)", "@ > 0"},
        {"NRENT", "AT('a', IIF(@ > 1, CNAME, CCITY))", "@ >= 0"},
        {"CNAME", "UPPER(@)", "@ = 'S'"},
        {"CNAME", "ALLTRIM(@)", "@ = 'S'"},
        {"CNAME", "'a' + (@)", "@ = 'S'"},
        {"CNAME", "IIF(@ = 'a', 'b', 'c')", "@ = 'b'"},
        {"CNAME", "IIF(@ < 'a', 'b', 'c')", "@ = 'b'"},
        {"CNAME", "IIF(@ >= 'a', 'b', 'c')", "@ = 'b'"},
        {"CNAME", "IIF(@ == 'a', 'b', 'c')", "@ = 'b'"},
        {"CNAME", "IIF(@ LIKE 'a%', 'b', 'c')", "@ = 'b'"},
        {"CNAME", "IIF(XEMPTY(@), 'b', 'c')", "@ = 'b'"},
        {"CNAME", "IIF(BETWEEN(@, 'a', 'b'), 'b', 'c')", "@ = 'b'"},
        {"CNAME", "IIF(INLIST(@, 'a', 'b'), 'b', 'c')", "@ = 'b'"},
        {"CNAME", "IIF(@ IN ('a', 'b'), 'b', 'c')", "@ = 'b'"},
        {"CNAME", "IIF(@ IS NULL, 'b', 'c')", "@ = 'b'"},
        {"NRENT", "IIF(DTOC(IIF(@ > 1, DMOVEIN, DMOVEIN)) = 'a', 1, 2)", "@ > 0"},
        {"LFLAG", "!(@)", "@"},
        {"LFLAG", "LFLAG AND (@)", "@"},
        {"LFLAG", "LFLAG OR (@)", "@"},
        {"LFLAG", "(@) = .T.", "@"},
        {"LFLAG", "IIF(@, LFLAG, .F.)", "@"},
    };
    // Text comparisons mean different things in the two modes, so the SQL and the room it takes
    // may differ; each template is tried in both.
    for (Exact exact : {Exact::Off, Exact::On}) {
        for (const Template& t : templates) {
            QString value = QString::fromUtf8(t.leaf);
            QString accepted;
            rt::expr::SqlFragment sql;
            int levels = 0;
            // The loop normally ends when the parser or the compiler refuses a level, and 300
            // merely bounds it. Afterwards accepted and sql belong to the deepest level that
            // passed.
            for (; levels < 300; ++levels) {
                // Each nest holds a single @, so the text grows by the same amount per level. With
                // a second one it would double each time.
                value = QString::fromUtf8(t.nest).replace("@", value);
                // The outer part goes around a copy, so value stays a bare operand for the next
                // level.
                const QString condition = QString::fromUtf8(t.outer).replace("@", value);
                std::unique_ptr<Node> tree;
                try {
                    tree = Parser::parse(condition);
                } catch (const rt::Error&) {
                    break; // the parser's own bound came first
                }
                // This stands outside both try blocks, so a type error would fail the test. A
                // template therefore has to be well typed at every depth.
                Checker(m_schema).checkCondition(*tree);
                try {
                    // When compile throws, the assignment does not happen and sql keeps the
                    // fragment of the level before, in step with accepted.
                    sql = SqlCompiler(Dialect::SQLite, exact).compile(*tree);
                } catch (const rt::Error& e) {
                    EXPECT_TRUE(e.message().contains("too long or nested too deeply")) << e.what();
                    break;
                }
                accepted = condition;
            }
            SCOPED_TRACE(t.nest);
            // If even the first level was refused, sql is empty and the statement below would
            // prove nothing.
            ASSERT_FALSE(accepted.isEmpty());
            // the statement around the condition takes some of the parser's room too
            QSqlQuery q(m_db);
            const QString statement = "SELECT cid FROM owner AS \"OWNER\" WHERE cid IS NOT NULL AND NOT (((((((((( " +
                                      sql.sql + " )))))))))) ORDER BY cid";
            // SQLite parses the statement in prepare, so a condition too deep for it would fail
            // here. Running it as well catches errors that appear only during execution.
            EXPECT_TRUE(q.prepare(statement)) << levels << " levels: " << q.lastError().text().toStdString();
            for (const Value& p : sql.params) q.addBindValue(stored(p));
            EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        }
    }
}

TEST_F(ExpressionSqlite, AChainTooLongForAnyDatabaseIsRefusedWithAClearMessage) {
    // The checker and the compiler run in the same block as the parser, so any of them may be the
    // one that refuses. Both lengths must end in the same kind of error, whichever stage raises
    // it.
    for (const QString& condition : {"NRENT > 0" + QString(" + 1").repeated(900),
                                     "NRENT > 0" + QString(" + 1").repeated(5000)}) {
        try {
            auto tree = Parser::parse(condition);
            Checker(m_schema).checkCondition(*tree);
            SqlCompiler(Dialect::SQLite).compile(*tree);
            ADD_FAILURE() << "accepted";
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number(), rt::errc::SyntaxError);
            EXPECT_TRUE(e.message().contains("too long")) << e.what();
        }
    }
}
