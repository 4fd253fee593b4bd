#pragma once
// ListQuery: the three strings of a list query (the row condition, the group condition and the
// order of a filtered list form or a saved query), verified against the fields of the tables the
// query reads before anything runs, and then run only as what they were verified to be: compiled
// to SQL with every value a bound parameter, or evaluated on the rows of a cursor.
//
// The conditions follow rt::expr::FilterTerms (".T." or empty: every row; " ( 1 = 0 )": none;
// terms of the filter builder joined by AND); the order rt::expr::OrderList ("1": the first
// column; fields, each with an optional DESC). verify() throws the refusal (rt::Error, with a
// message that says what was refused and why); until it has passed, nothing can be compiled or
// selected.
//
//   ListQuery q("( SECTION LIKE 'Crash%' ) AND ( SOLVED = .F. )", ".T.", "bugdate DESC");
//   q.verify(ListQuery::schemaOf(bugs));
//   q.where(Dialect::SQLite)  -> {"(... GLOB ?) AND (\"SOLVED\" = ?)", {"Crash*", false}}
//   q.select(bugs)            -> the record numbers of the rows it keeps, newest first
#include "platform/expr/node.h"
#include "platform/expr/schema.h"
#include "platform/expr/sqlcompiler.h"

#include <memory>

namespace rt {
class Connection;
class Cursor;
} // namespace rt

class ListQuery {
public:
    ListQuery(const QString& filter, const QString& having, const QString& order);
    ~ListQuery();
    ListQuery(ListQuery&&) noexcept;
    ListQuery& operator=(ListQuery&&) noexcept;

    const QString& filter() const { return m_filter; }
    const QString& having() const { return m_having; }
    const QString& order() const { return m_order; }

    // Verifies all three strings; throws rt::Error for the first that is refused.
    void verify(const rt::expr::Schema& schema, const rt::DateSettings& dates = rt::DateSettings());
    bool verified() const { return m_verified; }

    // The row and group conditions as SQL; an empty fragment when the condition keeps every row.
    rt::expr::SqlFragment where(rt::expr::Dialect dialect, rt::Exact exact = rt::Exact::Off) const;
    rt::expr::SqlFragment groupCondition(rt::expr::Dialect dialect, rt::Exact exact = rt::Exact::Off) const;
    // The ORDER BY list: quoted field names, or the column number.
    QString orderBy() const;

    // Runs "SELECT columns FROM source [WHERE ...] [GROUP BY groupBy] [HAVING ...] ORDER BY ..."
    // on the connection with the verified conditions and order, the values bound, and answers
    // the rows as a cursor of the program's own (writable, unbuffered). The columns, the source
    // and the grouping are the caller's own text, never the user's.
    std::unique_ptr<rt::Cursor> run(rt::Connection& connection, const QString& columns,
                                    const QString& source, const QString& groupBy = QString(),
                                    rt::expr::Dialect dialect = rt::expr::Dialect::SQLite) const;

    // The record numbers of the visible rows of a cursor that meet both conditions, in the order.
    QList<int> select(const rt::Cursor& cursor, rt::Exact exact = rt::Exact::Off,
                      const rt::DateSettings& dates = rt::DateSettings()) const;

    // The fields of a cursor, or of a table of a connection, as the tables a query reads.
    static rt::expr::Schema schemaOf(const rt::Cursor& cursor, const QString& alias = QString());
    static void addTable(rt::expr::Schema& schema, rt::Connection& connection, const QString& table,
                         const QString& alias);

private:
    void requireVerified() const;

    QString m_filter, m_having, m_order;
    std::unique_ptr<rt::expr::Node> m_where;
    std::unique_ptr<rt::expr::Node> m_groupWhere;
    struct Order;
    std::unique_ptr<Order> m_orderList;
    bool m_verified = false;
};
