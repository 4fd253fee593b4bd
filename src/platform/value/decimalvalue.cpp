/*
 * Carries amounts between values and exact ten-thousandths; currency and integers never pass
 * through a double.
 */
#include "platform/value/decimalvalue.h"

namespace rt {

Decimal decimalOf(const Value& value) {
    if (value.isNull())
        return Decimal();
    switch (value.type()) {
    case Type::Currency:
        return Decimal::fromUnits(value.currencyUnits());
    case Type::Integer:
        return Decimal::whole(value.toInt());
    case Type::Numeric:
    case Type::Double:
        // Five decimals are written so that parse still sees the digit it rounds on: 1.00005 gives
        // 1.0001.
        return Decimal::parse(QString::number(value.toDouble(), 'f', Decimal::places + 1));
    case Type::Character:
    case Type::Memo:
        return Decimal::parse(value.toString());
    default:
        return Decimal();
    }
}

Value valueOf(Decimal amount) { return Value::currency(amount.units()); }

} // namespace rt
