#pragma once
// rt::expr::OrderList: an order text of the list forms and saved queries.
//
// The text is either a column number ("1", the first column) or fields separated by ",", each
// optionally followed by a blank and DESC (or ASC):
//   "ccity DESC,nrent"   ->  ccity descending, nrent ascending
//   "OWNER.CCITY"        ->  one field with its alias
// print() writes the fields joined by "," with " DESC" after the descending ones, the names and
// the marker as they were written. check() accepts only fields of the schema; compile() writes
// the ORDER BY list with quoted names ("\"ccity\" DESC, \"nrent\"") or the column number.
// Anything else (an expression, a second statement, a comment, an empty text) is refused with
// rt::Error SyntaxError, an unknown field with FieldNotFound.
#include "platform/expr/schema.h"

#include <QList>

namespace rt::expr {

class OrderList {
public:
    struct Item {
        QString name;         // as written
        bool descending = false;
        QString marker;       // "DESC" or "ASC" as written, empty when none
        QString table, field; // what check() found
    };

    static OrderList parse(const QString& text);

    // The column number of an order by position, 0 for an order by fields.
    int column() const { return m_column; }
    const QList<Item>& items() const { return m_items; }

    QString print() const;
    void check(const Schema& schema);
    QString compile() const;

private:
    int m_column = 0;
    QList<Item> m_items;
};

} // namespace rt::expr
