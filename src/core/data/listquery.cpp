/*
 * Turns a filter, a group condition and an order text into a list of rows, in one of two ways.
 * verify parses the three texts against a schema and must succeed first, since the methods that
 * use the result throw until then. run compiles the parsed conditions to SQL, executes it on a
 * connection and copies the rows into a new cursor. select evaluates the same conditions on the
 * rows of an existing cursor and returns their record numbers in order. schemaOf and addTable
 * prepare the schema that verify needs.
 */
#include "core/data/listquery.h"

#include "platform/data/connection.h"
#include "platform/data/cursor.h"
#include "platform/data/statement.h"
#include "platform/data/keyorder.h"
#include "platform/expr/evaluator.h"
#include "platform/expr/filterterms.h"
#include "platform/expr/orderlist.h"
#include "platform/expr/rowaccess.h"

#include <algorithm>

struct ListQuery::Order {
    rt::expr::OrderList list;
};

namespace {

// A row of a cursor by its record number, for the evaluator.
class RecordAccess : public rt::expr::RowAccess {
public:
    RecordAccess(const rt::Cursor& cursor, int recNo) : m_cursor(cursor), m_recNo(recNo) {}
    rt::Value value(const QString&, const QString& field) const override {
        const int i = m_cursor.fieldIndex(field);
        // An unknown field raises an error here, so a condition that reads it does not quietly
        // count as false.
        if (i < 0)
            throw rt::Error(rt::errc::FieldNotFound, QStringLiteral("Variable '%1' is not found.").arg(field), field);
        return m_cursor.valueAt(m_recNo, i);
    }

private:
    const rt::Cursor& m_cursor;
    int m_recNo;
};

// No tree means no condition: the fragment is empty, and run tests for that before it writes
// WHERE, AND or HAVING.
rt::expr::SqlFragment compiled(const rt::expr::Node* tree, rt::expr::Dialect dialect, rt::Exact exact) {
    if (!tree) return {};
    return rt::expr::SqlCompiler(dialect, exact).compile(*tree);
}

} // namespace

ListQuery::ListQuery(const QString& filter, const QString& having, const QString& order)
    : m_filter(filter), m_having(having), m_order(order) {}

// Defaulted here because Order is defined only above, and destroying an owned Order needs its full
// definition.
ListQuery::~ListQuery() = default;
ListQuery::ListQuery(ListQuery&&) noexcept = default;
ListQuery& ListQuery::operator=(ListQuery&&) noexcept = default;

void ListQuery::verify(const rt::expr::Schema& schema, const rt::DateSettings& dates) {
    // Cleared first, so that when a parse or the order check throws, the query counts as
    // unverified even if an earlier verify succeeded.
    m_verified = false;
    m_where = rt::expr::FilterTerms::parse(m_filter, schema, dates);
    m_groupWhere = rt::expr::FilterTerms::parse(m_having, schema, dates);
    auto order = std::make_unique<Order>();
    // A blank order becomes "1", the first column, so ORDER BY is not left without a term.
    const QString text = m_order.trimmed().isEmpty() ? QStringLiteral("1") : m_order;
    order->list = rt::expr::OrderList::parse(text);
    order->list.check(schema);
    m_orderList = std::move(order);
    m_verified = true;
}

void ListQuery::requireVerified() const {
    if (!m_verified)
        throw rt::Error(rt::errc::SyntaxError, QStringLiteral("The list query has not been verified."));
}

rt::expr::SqlFragment ListQuery::where(rt::expr::Dialect dialect, rt::Exact exact) const {
    requireVerified();
    return compiled(m_where.get(), dialect, exact);
}

rt::expr::SqlFragment ListQuery::groupCondition(rt::expr::Dialect dialect, rt::Exact exact) const {
    requireVerified();
    return compiled(m_groupWhere.get(), dialect, exact);
}

QString ListQuery::orderBy() const {
    requireVerified();
    return m_orderList->list.compile();
}

std::unique_ptr<rt::Cursor> ListQuery::run(rt::Connection& connection, const QString& columns,
                                           const QString& source, const QString& groupBy,
                                           rt::expr::Dialect dialect) const {
    requireVerified();
    rt::expr::SqlFragment sql(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + source);
    const rt::expr::SqlFragment rows = where(dialect);
    const rt::expr::SqlFragment groups = groupCondition(dialect);
    // Without a grouping the group condition is a second row condition: both hold.
    QList<rt::expr::SqlFragment> rowConditions;
    if (!rows.sql.isEmpty()) rowConditions.append(rows);
    if (groupBy.isEmpty() && !groups.sql.isEmpty()) rowConditions.append(groups);
    // The parentheses keep an OR inside its own condition: a = 1 OR a = 2 together with b = 3
    // becomes WHERE (a = 1 OR a = 2) AND (b = 3). Without them AND would bind more tightly and let
    // in rows with a = 1 whatever b is.
    for (int i = 0; i < rowConditions.size(); ++i)
        sql += (i == 0 ? QStringLiteral(" WHERE (") : QStringLiteral(" AND (")) + rowConditions[i] +
               QStringLiteral(")");
    if (!groupBy.isEmpty()) {
        sql += QStringLiteral(" GROUP BY ") + groupBy;
        if (!groups.sql.isEmpty()) sql += QStringLiteral(" HAVING ") + groups;
    }
    sql += QStringLiteral(" ORDER BY ") + orderBy();
    std::unique_ptr<rt::Statement> st = connection.prepare(sql.sql);
    // Parameters are numbered from 1 in the statement but from 0 in the list.
    for (int i = 0; i < sql.params.size(); ++i) st->bind(i + 1, sql.params[i]);
    QList<rt::FieldInfo> fields;
    for (int i = 0; i < st->columnCount(); ++i) fields.append(st->column(i));
    // The rows are held back because the cursor needs its field types when it is created. A
    // computed column that is null in row 1 and has a value in row 2 gets its type only at row 2.
    std::vector<std::vector<rt::Value>> rowsRead;
    while (st->next()) {
        std::vector<rt::Value> values;
        values.reserve(size_t(fields.size()));
        for (int i = 0; i < fields.size(); ++i) {
            // A computed column declares no type: it takes the type its values are stored as.
            if (fields[i].type == rt::Type::Null && st->storedType(i) != rt::Type::Null)
                fields[i].type = st->storedType(i);
            values.push_back(st->value(i, fields[i]));
        }
        rowsRead.push_back(std::move(values));
    }
    std::unique_ptr<rt::Cursor> result = rt::Cursor::create(fields);
    for (const std::vector<rt::Value>& values : rowsRead) {
        result->appendBlank();
        for (int i = 0; i < fields.size(); ++i) result->setValue(i, values[size_t(i)]);
    }
    result->goTop();
    return result;
}

QList<int> ListQuery::select(const rt::Cursor& cursor, rt::Exact exact, const rt::DateSettings& dates) const {
    requireVerified();
    const rt::expr::Evaluator evaluator(exact, dates);
    QList<int> kept;
    // No grouping takes place here: the group condition is tested on each row just as the filter
    // is, and a row must pass both. A missing condition passes every row.
    for (int recNo : cursor.visibleRecNos()) {
        const RecordAccess row(cursor, recNo);
        if (m_where && !evaluator.matches(*m_where, row)) continue;
        if (m_groupWhere && !evaluator.matches(*m_groupWhere, row)) continue;
        kept.append(recNo);
    }
    // The order: by the fields named, or by the column of that number.
    struct Key {
        int field;
        bool descending;
    };
    QList<Key> keys;
    const rt::expr::OrderList& order = m_orderList->list;
    if (order.column() > 0) {
        // Columns count from 1 and fields from 0, so column 2 sorts by field 1, ascending. A
        // column beyond the last field adds no key, and the rows keep the order in which they were
        // visited.
        if (order.column() <= cursor.fields().size()) keys.append({order.column() - 1, false});
    } else {
        for (const auto& item : order.items()) keys.append({cursor.fieldIndex(item.field), item.descending});
    }
    // The sort is stable, so rows equal in all keys stay in the order of visibleRecNos. A later
    // key is consulted only when the earlier ones compare equal.
    std::stable_sort(kept.begin(), kept.end(), [&](int a, int b) {
        for (const Key& k : keys) {
            // An order field that the cursor does not have was stored with a negative index; it is
            // passed over and the remaining keys decide.
            if (k.field < 0) continue;
            const int c = rt::compareValues(cursor.valueAt(a, k.field), cursor.valueAt(b, k.field));
            if (c != 0) return k.descending ? c > 0 : c < 0;
        }
        return false;
    });
    return kept;
}

rt::expr::Schema ListQuery::schemaOf(const rt::Cursor& cursor, const QString& alias) {
    QList<rt::expr::SchemaField> fields;
    for (const rt::FieldInfo& f : cursor.fields()) fields.append({f.name, f.type});
    rt::expr::Schema schema;
    schema.addTable(alias, fields);
    return schema;
}

void ListQuery::addTable(rt::expr::Schema& schema, rt::Connection& connection, const QString& table,
                         const QString& alias) {
    QList<rt::expr::SchemaField> fields;
    for (const rt::FieldInfo& f : connection.tableFields(table)) fields.append({f.name, f.type});
    // A table without fields is refused here, before an empty entry could reach the schema.
    if (fields.isEmpty())
        throw rt::Error(rt::errc::NotATable, QStringLiteral("'%1' is not a table of the database.").arg(table), table);
    schema.addTable(alias, fields);
}
