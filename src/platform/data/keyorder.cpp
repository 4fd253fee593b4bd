/*
 * Orders two values as -1, 0 or 1. compareValues() takes nulls first, then currency, numbers and
 * text, before it falls back on the type; compareKey() handles text itself and leaves the rest to
 * compareValues().
 */
#include "platform/data/keyorder.h"

namespace rt {

namespace {

template <typename T> int threeWay(const T& a, const T& b) { return a < b ? -1 : (b < a ? 1 : 0); }

QStringView rightTrimmed(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == QLatin1Char(' ')) --n;
    return QStringView(s).left(n);
}

} // namespace

int compareValues(const Value& a, const Value& b) {
    // False sorts before true here, so a null against 5 gives -1 and two nulls give 0.
    if (a.isNull() || b.isNull()) return threeWay(!a.isNull(), !b.isNull());
    // Two currency amounts compare as whole units, without a conversion to double that could round
    // large ones.
    if (a.type() == Type::Currency && b.type() == Type::Currency)
        return threeWay(a.currencyUnits(), b.currencyUnits());
    if (a.isNumber() && b.isNumber()) return threeWay(a.toDouble(), b.toDouble());
    if (a.isText() && b.isText()) {
        const int c = a.toString().compare(b.toString());
        return threeWay(c, 0);
    }
    if (a.type() != b.type()) return threeWay(typeCode(a.type()), typeCode(b.type()));
    switch (a.type()) {
    case Type::Date: return threeWay(a.toDate().toJulianDay(), b.toDate().toJulianDay());
    case Type::DateTime: return threeWay(a.toDateTime(), b.toDateTime());
    case Type::Logical: return threeWay(a.toBool(), b.toBool());
    default: return 0;
    }
}

int compareKey(const Value& stored, const Value& sought, bool exact) {
    if (stored.isText() && sought.isText() && !stored.isNull() && !sought.isNull()) {
        const QString s = stored.toString();
        const QString k = sought.toString();
        // For a sought 'Smith', 'Smithson' is cut to five characters and matches; 'Sm' stays short
        // and sorts before it.
        const int c = exact ? rightTrimmed(s).compare(rightTrimmed(k))
                            : QStringView(s).left(k.size()).compare(QStringView(k));
        return threeWay(c, 0);
    }
    return compareValues(stored, sought);
}

} // namespace rt
