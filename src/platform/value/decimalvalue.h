#pragma once
// The exact amount of a value and back: a currency value gives its ten-thousandths as they are,
// a number is read to the fourth decimal (halves away from zero), text as Decimal::parse reads
// it; a null, a date or a logical is 0. An amount becomes a currency value, so that what a
// report or a table is handed stays exact.
//
//   rt::decimalOf(rt::Value(612.35, 2)) == rt::Decimal::parse("612.35")
//   rt::valueOf(rt::Decimal::parse("494")).type() == rt::Type::Currency
#include "platform/value/decimal.h"
#include "platform/value/value.h"

namespace rt {

Decimal decimalOf(const Value& value);
Value valueOf(Decimal amount);

} // namespace rt
