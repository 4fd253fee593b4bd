/*
 * Spreads a total over four groups by share and rounds groups to whole numbers, moving one of them
 * by a unit when plain rounding misses the total. The second step needs the unrounded values of
 * the first, since it chooses the group by its fraction.
 */
#include "analysis/fatalitiesmath.h"

#include "platform/value/numberformat.h"

#include <cmath>

namespace fatalitiesmath {

Groups distribute(double total, const Groups& shares, const Chosen& chosen) {
    Groups out{};
    const bool all = chosen[0] && chosen[1] && chosen[2] && chosen[3];
    double p = 0;
    for (int g = 0; g < 4; ++g)
        if (chosen[g]) p += shares[g];
    // With all four chosen, shares that sum to 0.98 spread only 98 of 100.
    if (all) p = 1;
    if (p == 0) return out;
    for (int g = 0; g < 4; ++g)
        if (chosen[g]) out[g] = total * shares[g] / p;
    return out;
}

namespace {
// The fraction of a value as it is written, so that 10.5 has the fraction 0.5 exactly.
double fraction(double v) { return rt::round(v - std::floor(v), 9); }
} // namespace

void adjustfatalities(Groups& values, double total) {
    double rounded = 0;
    for (double v : values) rounded += rt::round(v, 0);
    const double target = rt::round(total, 0);
    if (rounded > target) {
        int pick = -1;
        for (int g = 0; g < 4; ++g) {
            const double f = fraction(values[g]);
            // For 10.5, 20.5, 30 and 39 against 100, plain rounding gives 101; the <= moves the
            // pick on to 20.5, which becomes 20.
            if (f >= 0.5 && (pick < 0 || f <= fraction(values[pick]))) pick = g;
        }
        if (pick >= 0) {
            values[pick] = std::floor(values[pick]);
        } else {
            for (double& v : values)
                if (v > 0) {
                    v = std::floor(v) - 1;
                    break;
                }
        }
    } else if (rounded < target) {
        int pick = -1;
        for (int g = 0; g < 4; ++g) {
            const double f = fraction(values[g]);
            // Whole values are passed over. For 10.4, 20.4, 30.2 and 39 against 100, rounding
            // gives 99 and the first 0.4 wins, so 10.4 becomes 11.
            if (f > 0 && f < 0.5 && (pick < 0 || f > fraction(values[pick]))) pick = g;
        }
        if (pick >= 0) {
            values[pick] = std::floor(values[pick]) + 1;
        } else {
            for (double& v : values)
                if (v > 0) {
                    v = std::floor(v) + 1;
                    break;
                }
        }
    }
    for (double& v : values) v = rt::round(v, 0);
}

} // namespace fatalitiesmath
