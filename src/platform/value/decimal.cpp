/*
 * Fixed-point arithmetic on whole units of 1/10000, held in 64 bits. Parsing, multiplying and
 * dividing build a 128-bit fraction and leave the rounding to quotient, so a result is rounded
 * once, with halves going away from zero.
 */
#include "platform/value/decimal.h"

#include <algorithm>

namespace rt {

namespace {

__int128 powerOfTen(int n) {
    __int128 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

} // namespace

// The fraction is in units and the denominator must be above zero. For 123456 units (12.3456) and
// 2 decimals the step is 100: 1234 steps with 56 left over, rounded up to 1235, give 123500 units.
Decimal Decimal::quotient(__int128 numerator, __int128 denominator, int decimals) {
    const int kept = std::clamp(decimals, 0, places);
    const __int128 step = denominator * powerOfTen(places - kept);
    const bool negative = numerator < 0;
    const __int128 size = negative ? -numerator : numerator;
    __int128 steps = size / step;
    if ((size % step) * 2 >= step)
        ++steps;
    const __int128 units = steps * powerOfTen(places - kept);
    return Decimal(qint64(negative ? -units : units));
}

Decimal Decimal::parse(const QString& text) {
    const QString s = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+'))
        negative = s[i++] == u'-';
    __int128 numerator = 0;
    __int128 denominator = 1;
    bool point = false;
    for (; i < s.size(); ++i) {
        if (s[i] == u'.' && !point) {
            point = true;
        } else if (s[i].isDigit() && numerator < powerOfTen(30)) {
            numerator = numerator * 10 + s[i].digitValue();
            if (point)
                denominator *= 10;
        } else if (!s[i].isDigit()) {
            // The number ends at a second point or another foreign character: "12.5kg" reads as
            // 12.5, and a text without leading digits as zero.
            break;
        }
    }
    return quotient(negative ? -numerator * 10000 : numerator * 10000, denominator, places);
}

QString Decimal::toString(int decimals) const {
    const int kept = std::clamp(decimals, 0, places);
    // The sign is taken after rounding, so -0.004 with 2 decimals is written "0.00", without a
    // minus.
    const qint64 units = rounded(kept).m_units;
    const qint64 size = units < 0 ? -units : units;
    QString out = QString::number(size / 10000);
    if (kept > 0)
        out += u'.' + QString::number(size % 10000).rightJustified(places, u'0').left(kept);
    return units < 0 ? u'-' + out : out;
}

Decimal Decimal::rounded(int decimals) const {
    // Amounts of everyday size round in 64 bits; the wide quotient takes the rest.
    static constexpr qint64 steps[] = {10000, 1000, 100, 10, 1};
    const qint64 step = steps[std::clamp(decimals, 0, places)];
    // Below 2^62 both the negation and the rounding up by one step fit 64 bits.
    constexpr qint64 limit = qint64(1) << 62;
    if (m_units <= -limit || m_units >= limit)
        return quotient(m_units, 1, decimals);
    const qint64 size = m_units < 0 ? -m_units : m_units;
    const qint64 kept = (size / step + ((size % step) * 2 >= step ? 1 : 0)) * step;
    return Decimal(m_units < 0 ? -kept : kept);
}

// Both factors carry 10000, so one is divided out: 15000 * 22500 / 10000 = 33750 units, which is
// 1.5 * 2.25 = 3.375. The divisor must be above zero.
Decimal Decimal::times(Decimal factor, int decimals, qint64 divisor) const {
    return quotient(__int128(m_units) * factor.m_units, __int128(10000) * divisor, decimals);
}

// A negative divisor passes its sign to the numerator, as quotient needs; widening first lets the
// lowest qint64 be negated. The divisor must not be zero.
Decimal Decimal::dividedBy(qint64 divisor, int decimals) const {
    return divisor < 0 ? quotient(-__int128(m_units), -__int128(divisor), decimals)
                       : quotient(m_units, divisor, decimals);
}

} // namespace rt
