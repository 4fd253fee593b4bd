#pragma once
// rt::expr::TypeClass: the run time's types as the expression language groups them. Character
// and memo are text; numeric, integer, currency and double are numbers.
#include "platform/value/value.h"

namespace rt::expr {

enum class TypeClass { None, Text, Number, Logical, Date, DateTime };

inline TypeClass classOf(Type t) {
    switch (t) {
    case Type::Character:
    case Type::Memo: return TypeClass::Text;
    case Type::Numeric:
    case Type::Integer:
    case Type::Currency:
    case Type::Double: return TypeClass::Number;
    case Type::Logical: return TypeClass::Logical;
    case Type::Date: return TypeClass::Date;
    case Type::DateTime: return TypeClass::DateTime;
    case Type::Null: break;
    }
    return TypeClass::None;
}

} // namespace rt::expr
