// Fuzz entry point of the condition language (rt::expr): parser, printer, checker, evaluator, the
// SQL compiler, and the order lists.
//
// An input is a condition text (UTF-8). What parses must print back byte for byte, and in every
// canonical style as a text that parses to the same tree; what the checker accepts must evaluate
// on the rows of the test table or fail with the run time's error; what the compiler accepts must
// run on SQLite without an error (none for its depth: the compiler refuses those itself) and
// compile for the server. The same text is tried as an order list: what parses prints as a list
// that parses the same, and what checks sorts the rows on SQLite.
//
// The seeds: the conditions the program and its tests write (tests/fuzz/corpus, the selection
// cases), the chains and prints that once broke the compiler and the printer, and conditions made
// at random from the grammar.
//
//   fuzz_conditions CORPUS_DIR
#include "replay.h"

#include "platform/error.h"
#include "platform/expr/checker.h"
#include "platform/expr/evaluator.h"
#include "platform/expr/orderlist.h"
#include "platform/expr/parser.h"
#include "platform/expr/printer.h"
#include "platform/expr/sqlcompiler.h"
#include "platform/expr/valuemap.h"
#include "platform/expr/selectcases.h"
#include "support/exprshape.h"
#include "support/randomcondition.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <sqlite3.h>

using namespace rt::expr;
using namespace exprcases;
using rt::Exact;
using rt::Type;
using rt::Value;

namespace {

const int kKnownErrors[] = {rt::errc::SyntaxError, rt::errc::DataTypeMismatch, rt::errc::FieldNotFound,
                            rt::errc::DivisionByZero, rt::errc::NumericOverflow, rt::errc::InvalidArgument,
                            rt::errc::VariableNotFound, rt::errc::AliasNotFound};

// Runs f; false when it raised one of the run time's errors for what the text says.
template <typename F> bool ran(const QByteArray& input, F&& f) {
    try {
        f();
        return true;
    } catch (const rt::Error& e) {
        for (int known : kKnownErrors)
            if (e.number() == known) return false;
        fuzz::fail(QStringLiteral("unexpected error %1: %2").arg(e.number()).arg(e.message()), input);
    }
}

const Schema& schema() {
    static const Schema s = [] {
        Schema out;
        out.addTable(QStringLiteral("OWNER"), kFields);
        return out;
    }();
    return s;
}

void bind(sqlite3_stmt* stmt, int i, const Value& v) {
    if (v.isNull()) { sqlite3_bind_null(stmt, i); return; }
    QByteArray text;
    switch (v.type()) {
    case Type::Date: text = v.toDate().isValid() ? v.toDate().toString("yyyy-MM-dd").toUtf8() : QByteArray(""); break;
    case Type::DateTime:
        text = v.toDateTime().isValid() ? v.toDateTime().toString("yyyy-MM-dd HH:mm:ss").toUtf8() : QByteArray("");
        break;
    case Type::Logical: sqlite3_bind_int(stmt, i, v.toBool() ? 1 : 0); return;
    case Type::Integer:
    case Type::Numeric:
    case Type::Double:
    case Type::Currency: sqlite3_bind_double(stmt, i, v.toDouble()); return;
    default: text = v.toString().toUtf8(); break;
    }
    sqlite3_bind_text(stmt, i, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

// The test table's rows in an in-memory database, as the data layer stores them.
sqlite3* database() {
    static sqlite3* db = [] {
        sqlite3* d = nullptr;
        sqlite3_open(":memory:", &d);
        sqlite3_exec(d, "CREATE TABLE owner (cid TEXT, cname TEXT, ccity TEXT, nrent REAL, lflag INTEGER, "
                        "dmovein TEXT, tstamp TEXT, mnotes TEXT, nnull REAL)", nullptr, nullptr, nullptr);
        for (const QList<Value>& row : kRows) {
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(d, "INSERT INTO owner VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)", -1, &stmt, nullptr);
            for (int i = 0; i < row.size(); ++i) bind(stmt, i + 1, row[i]);
            sqlite3_step(stmt);
            sqlite3_finalize(stmt);
        }
        return d;
    }();
    return db;
}

void runSql(const QByteArray& input, const QString& sql, const QList<Value>& params) {
    sqlite3_stmt* stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(database(), text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK)
        fuzz::fail(QStringLiteral("SQLite refuses the SQL: %1 in %2")
                       .arg(QString::fromUtf8(sqlite3_errmsg(database())), sql.left(2000)), input);
    for (int i = 0; i < params.size(); ++i) bind(stmt, i + 1, params[i]);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {}
    const QString error = QString::fromUtf8(sqlite3_errmsg(database()));
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) fuzz::fail(QStringLiteral("the SQL fails on SQLite: %1 in %2").arg(error, sql.left(2000)), input);
}

void checkCondition(const QByteArray& input, const QString& text) {
    std::unique_ptr<Node> tree;
    if (!ran(input, [&] { tree = Parser::parse(text); })) return;
    if (Printer::print(*tree) != text) fuzz::fail(QStringLiteral("the text does not print back"), input);
    for (Style style : {Style::Compact, Style::Spaced, Style::Expression}) {
        const QString printed = Printer::canonical(*tree, style);
        std::unique_ptr<Node> again;
        try {
            again = Parser::parse(printed);
        } catch (const rt::Error& e) {
            fuzz::fail(QStringLiteral("the canonical print '%1' does not parse: %2").arg(printed, e.message()), input);
        }
        if (exprShape(*again) != exprShape(*tree))
            fuzz::fail(QStringLiteral("the canonical print '%1' parses to another tree").arg(printed), input);
    }
    if (!ran(input, [&] { Checker(schema()).checkCondition(*tree); })) return;
    for (const QList<Value>& row : kRows) {
        ValueMap values;
        for (int i = 0; i < kFields.size(); ++i) values.set(kFields[i].name, row[i]);
        ran(input, [&] { Evaluator(Exact::Off).matches(*tree, values); });
    }
    for (Exact exact : {Exact::Off, Exact::On}) {
        SqlFragment where;
        if (ran(input, [&] { where = SqlCompiler(Dialect::SQLite, exact).compile(*tree); })) {
            if (where.sql.count(QLatin1Char('?')) != where.params.size())
                fuzz::fail(QStringLiteral("the SQL's parameters do not match its values"), input);
            runSql(input, QStringLiteral("SELECT cid FROM owner AS \"OWNER\" WHERE ") + where.sql, where.params);
        }
        ran(input, [&] { SqlCompiler(Dialect::PostgreSQL, exact).compile(*tree); });
    }
}

void checkOrder(const QByteArray& input, const QString& text) {
    OrderList order;
    if (!ran(input, [&] { order = OrderList::parse(text); })) return;
    OrderList again;
    try {
        again = OrderList::parse(order.print());
    } catch (const rt::Error& e) {
        fuzz::fail(QStringLiteral("the order's print '%1' does not parse: %2").arg(order.print(), e.message()), input);
    }
    if (again.print() != order.print() || again.column() != order.column())
        fuzz::fail(QStringLiteral("the order's print '%1' parses to another order").arg(order.print()), input);
    if (!ran(input, [&] { order.check(schema()); })) return;
    // A column number names a column of the caller's list, which the caller holds to its columns.
    if (order.column() > kFields.size()) return;
    runSql(input, QStringLiteral("SELECT * FROM owner AS \"OWNER\" ORDER BY ") + order.compile(), {});
}

void check(const QByteArray& input) {
    const QString text = QString::fromUtf8(input);
    checkCondition(input, text);
    checkOrder(input, text);
}

QList<QByteArray> seeds(const QStringList& folders) {
    QList<QByteArray> out;
    for (const QString& dir : folders) {
        QDirIterator it(dir, {QStringLiteral("*.txt")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (!f.open(QIODevice::ReadOnly)) continue;
            for (const QByteArray& line : f.readAll().split('\n'))
                if (!line.isEmpty()) out << line;
        }
    }
    for (const SelectCase& c : kInexactCases) out << QByteArray(c.condition);
    for (const SelectCase& c : kExactCases) out << QByteArray(c.condition);
    RandomCondition random(7);
    for (int i = 0; i < 150; ++i) out << random.condition(1 + i % 6).toUtf8();
    return out;
}

} // namespace

#ifndef QV_LIBFUZZER
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList folders = fuzz::corpusFolders(argc, argv);
    const QList<QByteArray> dictionary = {"-",  "--", "/*", "(",   ")",    "'",       "[",   "]",  "{^2026/01/01}",
                                          "/2", "+1", " AND ", " OR ", "!", " BETWEEN 1 AND ", " LIKE ", " IS NULL",
                                          " IN (", ",", "UPPER(", "IIF(", ".T.", " DESC", "\xEF\xBB\xBF", "^"};
    return fuzz::run(argc, argv, seeds(folders), dictionary, 150, check);
}
#endif

QV_FUZZ_TARGET(check)
