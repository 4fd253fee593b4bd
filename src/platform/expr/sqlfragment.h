#pragma once
// rt::expr::SqlFragment: a piece of SQL text with the values of its "?" parameters, in the order
// in which the "?" stand in the text. Joining two fragments joins both.
//
//   SqlFragment a{"\"nrent\" >= ?", {Value(500.0)}};
//   (a + " AND " + b).params == a.params followed by b.params
#include "platform/value/value.h"

#include <QList>
#include <QString>

namespace rt::expr {

struct SqlFragment {
    QString sql;
    QList<Value> params;

    SqlFragment() = default;
    SqlFragment(const QString& text, const QList<Value>& values = {}) : sql(text), params(values) {}
    SqlFragment(const char* text) : sql(QString::fromLatin1(text)) {}

    SqlFragment& operator+=(const SqlFragment& other) {
        sql += other.sql;
        params += other.params;
        return *this;
    }
    friend SqlFragment operator+(SqlFragment a, const SqlFragment& b) { return a += b; }
};

} // namespace rt::expr
