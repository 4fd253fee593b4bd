/*
 * Totals the cost table in two stages and checks that its shape allows this. subtotal writes each
 * block's sum into the table in place, and finaltotal then adds up those rows, so subtotal must
 * run first. Column 1 holds the captions and is left alone by both.
 */
#include "analysis/drumseycosts.h"

#include "analysis/acalcmain.h"

namespace drumseycosts {

QList<int> subtotalrows(const acalcmain& calc) {
    QList<int> rows;
    for (int i = 1; i <= calc.acostsubtotrowindex.rows(); ++i)
        if (calc.acostsubtotrowindex(i) > 0) rows << calc.acostsubtotrowindex(i);
    return rows;
}

QString shapeerror(const acalcmain& calc) {
    const int n = calc.ncosttotrows;
    if (n > kMaxRows)
        return QStringLiteral("Data Error : Unit Cost Data has %1 rows, the page shows %2").arg(n).arg(kMaxRows);
    const QList<int> subtotals = subtotalrows(calc);
    // At least two subtotals are needed before last() is taken. With subtotals at 8 and 11 and 13
    // rows, row 12 is stray; with 12 rows, row 12 is the grand total and passes.
    if (subtotals.size() < 2)
        return QStringLiteral("Data Error : Unit Cost Data has %1 subtotal rows, the page needs 2")
            .arg(subtotals.size());
    // A row after the last subtotal and before the grand total is in no block and no total.
    if (const int stray = subtotals.last() + 1; stray < n)
        return QStringLiteral("Data Error : Unit Cost Data row '%1' belongs to no subtotal")
            .arg(calc.ainitialcost(stray, 1).toString());
    return QString();
}

bool rowtakesinput(int option, int row, const acalcmain& calc) {
    const bool last = row == calc.ncosttotrows;
    if (option == TotalUser) return last;
    if (option != DetailedUser || last) return false;
    return !subtotalrows(calc).contains(row);
}

void subtotal(CalcArray<double>& cost, const CalcArray<int>& subtotalrows) {
    int previous = 0;
    for (int i = 1; i <= subtotalrows.rows(); ++i) {
        const int s = subtotalrows(i);
        // A skipped entry leaves previous as it was, so its rows fall into the next valid block.
        if (s <= 0 || s > cost.rows()) continue;
        for (int c = 2; c <= cost.cols(); ++c) {
            double sum = 0;
            for (int r = previous + 1; r <= s - 1; ++r) sum += cost(r, c);
            cost(s, c) = sum;
        }
        // The next block starts below this row, so a subtotal is not summed into the one after it.
        previous = s;
    }
}

void finaltotal(CalcArray<double>& cost, const CalcArray<int>& subtotalrows) {
    const int last = cost.rows();
    if (last == 0) return;
    for (int c = 2; c <= cost.cols(); ++c) {
        double sum = 0;
        for (int i = 1; i <= subtotalrows.rows(); ++i)
            if (subtotalrows(i) > 0 && subtotalrows(i) <= last) sum += cost(subtotalrows(i), c);
        cost(last, c) = sum;
    }
}

} // namespace drumseycosts
