#pragma once
// rt::expr::ValueMap: a row made of named values, for evaluating an expression on values that
// are not in a cursor: a formula's variable, the constant parts of a condition.
//
//   ValueMap row; row.set("x", 0.64);
//   Evaluator().evaluate(*Parser::parse("x^0.5"), row).toDouble() == 0.8
//
// Names are matched without regard to case. A value set as "alias.field" answers for that table
// only; one set as "field" answers for any table.
#include "platform/expr/rowaccess.h"

#include <QHash>

namespace rt::expr {

class ValueMap : public RowAccess {
public:
    void set(const QString& name, const Value& value) { m_values.insert(name.toLower(), value); }
    Value value(const QString& table, const QString& field) const override;

private:
    QHash<QString, Value> m_values;
};

} // namespace rt::expr
