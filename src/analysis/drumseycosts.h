#pragma once
// drumseycosts: the arithmetic and the rules of the crash-cost wizard's unit cost page, apart
// from its widgets.
//
// The cost table (the calculator's ainitialcost and afinalcost, Drumsey's 8 columns: caption,
// MAIS 1 to 5, Fatal, PDO) has component rows, subtotal rows (a row before the last whose caption
// holds TOTAL, listed in acostsubtotrowindex) and the grand total last. The block of a subtotal
// row is the rows between the previous subtotal row (or the top) and it.
//
//   subtotal(cost, {8, 11})   rows 8 and 11 become the sums of rows 1-7 and 9-10, column by column
//   finaltotal(cost, {8, 11}) the last row becomes row 8 + row 11
//
// The page shows at most 14 rows and needs the two subtotals the input summary heads "Injury
// Components" and "Non-Injury Components", each row in a block; a table of another shape is a
// data error (shapeerror) on which the page does not go on, rather than rows silently left out
// of the costs.
#include "analysis/calcarray.h"

#include <QString>

class acalcmain;

namespace drumseycosts {

constexpr int kMaxRows = 14;
enum CostData { Default = 1, DetailedUser = 2, TotalUser = 3 };

// Why the cost table cannot be shown and priced; empty when it can.
QString shapeerror(const acalcmain& calc);
// Whether the grid row takes the user's figures under the cost data option.
bool rowtakesinput(int option, int row, const acalcmain& calc);
// The subtotal rows become the sums of their blocks, columns 2 to 8.
void subtotal(CalcArray<double>& cost, const CalcArray<int>& subtotalrows);
// The last row becomes the sum of the subtotal rows, columns 2 to 8.
void finaltotal(CalcArray<double>& cost, const CalcArray<int>& subtotalrows);
// The subtotal rows that are rows of the table (a lone 0 means none).
QList<int> subtotalrows(const acalcmain& calc);

} // namespace drumseycosts
