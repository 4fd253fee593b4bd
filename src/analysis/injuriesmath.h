#pragma once
// The arithmetic of the non-fatal injuries page, apart from its boxes: the reported injuries of
// MAIS 1 to 5 from each source, and the unreported ones from the reported. Every result is a
// whole number, rounded halves away from zero; index 1 to 5 is the MAIS level. A sum of shares
// of 0 (no reference data) spreads nothing: every level is 0.
//
//   defaultreported(67.77, 100, shares)      reported n = rate x fatalities x share n
//   kabcoreported(counts, akabco)            reported n = sum over j of akabco(n, j) x count j
//   spread(1000, shares, sum)                n = 1000 x share n / sum (may add up to 999 or 1001)
//   defaultunreported(reported, factors)     unreported n = reported n x factor n
#include "analysis/calcarray.h"

namespace injuriesmath {

using Levels = CalcArray<double>; // 5 elements, MAIS 1 to 5

Levels defaultreported(double nonfatrate, double fatalities, const Levels& severity);
// counts: 7 elements, the KABCO counts by the translation's ord; matrix: 5 by 7.
Levels kabcoreported(const CalcArray<double>& counts, const CalcArray<double>& matrix);
Levels spread(double total, const Levels& shares, double sumofshares);
Levels defaultunreported(const Levels& reported, const Levels& factors);

} // namespace injuriesmath

// The matrix product of the KABCO pages: result(i) = the sum over j of matrix(i, j) x input(j),
// for every row i of the matrix; the result is sized to the matrix's rows. An input shorter than
// the matrix is wide counts its missing elements as 0.
void multiplymatrix(const CalcArray<double>& input, const CalcArray<double>& matrix,
                    CalcArray<double>& result);
