#pragma once
// rt::expr::RowAccess: the row an expression is evaluated on, read field by field.
//
// The evaluator asks for each field the expression names: the table is the alias the checker
// resolved (or the one written before the dot; empty when none), the field its name. A cursor
// row that belongs to one table may ignore the table. A field the row does not have is an
// rt::Error FieldNotFound of the implementation.
#include "platform/value/value.h"

namespace rt::expr {

class RowAccess {
public:
    virtual ~RowAccess() = default;
    virtual Value value(const QString& table, const QString& field) const = 0;
};

} // namespace rt::expr
