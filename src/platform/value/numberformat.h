#pragma once
// Rounding and number texts of the program.
//
// Rounding takes halves away from zero and is exact on decimal halves: a number is rounded as it
// is written (its shortest decimal form, the digits that read back as the same double), not as the
// binary fraction it is stored as. 2.675 is stored as 2.67499999..., yet it is written 2.675 and
// rounds to 2.68, as a user who typed 2.675 expects.
//
//   rt::round(12.25, 1) == 12.3      rt::round(2.675, 2) == 2.68     rt::round(0.15, 1) == 0.2
//   rt::round(-2.5, 0)  == -3        rt::round(1250, -2) == 1300
//   rt::formatFixed(2.675, 2) == "2.68"      rt::formatFixed(-0.001, 2) == "0.00"
//   rt::formatNumber(3.5) == "         4"    (ten wide, right-aligned, no decimals)
//   rt::formatNumber(12345678901.0) == "**********"
#include <QString>

namespace rt {

// The number rounded to `decimals` places (negative: to tens, hundreds, ...). Not-a-number and
// infinities come back unchanged.
double round(double value, int decimals);

// The number rounded to `decimals` places (0 or more) and written with exactly that many decimals,
// "." as the decimal point, no thousands separator, "-" only before a non-zero result.
QString formatFixed(double value, int decimals);

// The number text of the run time's number-to-text conversion: `width` characters, right-aligned,
// rounded to `decimals` places. When the text does not fit, decimals are given up one by one; when
// the whole part alone does not fit, the text is `width` asterisks.
QString formatNumber(double value, int width = 10, int decimals = 0);

} // namespace rt
