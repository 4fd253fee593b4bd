#include "core/csystemsetting.h"

#include <cmath>

std::optional<QString> CSystemSetting::storedText(const rt::Value& value) {
    if (value.isNull()) return std::nullopt;
    if (value.isText()) return value.toString();
    if (!value.isNumber()) return std::nullopt;
    if (value.type() == rt::Type::Integer)
        return QString::number(value.toInt()).rightJustified(10, u' ');
    const double number = value.toDouble();
    if (!std::isfinite(number) || std::fabs(number) >= 1e18) return std::nullopt;
    // std::llround takes halves away from zero, and a half is exact in binary at this position.
    return QString::number(std::llround(number)).rightJustified(10, u' ');
}
