#pragma once
// rt::expr::SqlFragment: a piece of SQL text with the values of its "?" parameters, in the order
// in which the "?" stand in the text. Joining two fragments joins both.
//
// It also carries what reading its SQL costs a parser, as the compiler estimates it from above
// (rt::expr::SqlCompiler): the entries of SQLite's parser stack its deepest part needs (stack) and
// the height of the expression tree SQLite builds of it (height). Joined fragments need what the
// most demanding of them needs.
//
//   SqlFragment a{"\"nrent\" >= ?", {Value(500.0)}};
//   (a + " AND " + b).params == a.params followed by b.params
#include "platform/value/value.h"

#include <QList>
#include <QString>
#include <algorithm>

namespace rt::expr {

struct SqlFragment {
    QString sql;
    QList<Value> params;
    int stack = 0;
    int height = 0;

    SqlFragment() = default;
    SqlFragment(const QString& text, const QList<Value>& values = {}) : sql(text), params(values) {}
    SqlFragment(const char* text) : sql(QString::fromLatin1(text)) {}

    SqlFragment& operator+=(const SqlFragment& other) {
        sql += other.sql;
        params += other.params;
        stack = std::max(stack, other.stack);
        height = std::max(height, other.height);
        return *this;
    }
    friend SqlFragment operator+(SqlFragment a, const SqlFragment& b) { return a += b; }
};

} // namespace rt::expr
