#pragma once
// rt::Decimal: an exact amount of ten-thousandths (as currency is held), for figures that are
// worked out in dollars and cents. Sums and differences are exact; a product or quotient is rounded once, to
// the decimals asked for, halves away from zero.
//
//   Decimal a = Decimal::parse("10000");          // 10000.0000
//   a.times(Decimal::parse("3.25"), 2)            // 32500.00
//   a.times(Decimal::parse("3.25"), 2, 100).toString(2) == "325.00"   // 3.25 % of it
//   Decimal::parse("308.625").rounded(2).toString(2) == "308.63"
//   Decimal::parse("-2.5").rounded(0).toString(0) == "-3"
//   Decimal::parse("abc") == Decimal()            // text without a number reads as 0
#include <QString>
#include <QtGlobal>

namespace rt {

class Decimal {
public:
    static constexpr int places = 4;

    constexpr Decimal() = default;
    static constexpr Decimal fromUnits(qint64 ten_thousandths) { return Decimal(ten_thousandths); }
    static constexpr Decimal whole(qint64 dollars) { return Decimal(dollars * 10000); }
    // The leading number of a text ("3.25", " -12.5x"): blanks before it skipped, digits beyond
    // the fourth decimal rounded; 0 when the text starts with no number.
    static Decimal parse(const QString& text);

    constexpr qint64 units() const { return m_units; }
    double toDouble() const { return double(m_units) / 10000.0; }
    // Written with exactly `decimals` places (0 to 4), "." as the point, rounded as rounded() does.
    QString toString(int decimals = 2) const;

    // Rounded to `decimals` places (0 to 4), halves away from zero.
    Decimal rounded(int decimals) const;
    // The product divided by `divisor` (above 0), rounded once to `decimals` places.
    Decimal times(Decimal factor, int decimals, qint64 divisor = 1) const;
    // The quotient by a whole number other than 0, rounded to `decimals` places.
    Decimal dividedBy(qint64 divisor, int decimals) const;

    constexpr Decimal operator+(Decimal o) const { return Decimal(m_units + o.m_units); }
    constexpr Decimal operator-(Decimal o) const { return Decimal(m_units - o.m_units); }
    constexpr bool operator==(const Decimal& o) const = default;
    constexpr auto operator<=>(const Decimal& o) const = default;

private:
    constexpr explicit Decimal(qint64 units) : m_units(units) {}
    // numerator / denominator (denominator > 0) in ten-thousandths, rounded to `decimals` places.
    static Decimal quotient(__int128 numerator, __int128 denominator, int decimals);

    qint64 m_units = 0;
};

} // namespace rt
