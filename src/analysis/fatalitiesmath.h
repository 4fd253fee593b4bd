#pragma once
// The arithmetic of the fatalities page, apart from its boxes: a typed total spread over the
// chosen seat and vehicle groups, and the correction that makes the rounded groups add up to
// the total. The groups are always in this order: 1 front-seat passenger car, 2 rear-seat
// passenger car, 3 front-seat light truck, 4 rear-seat light truck.
//
//   distribute(100, {.3, .1, .4, .2}, {true, true, false, false})   75, 25, 0, 0
//   adjustfatalities({10.5, 20.5, 30, 39}, 100)                     11, 20, 30, 39
#include <array>

namespace fatalitiesmath {

using Groups = std::array<double, 4>;
using Chosen = std::array<bool, 4>;

// Each chosen group's share of the total, unrounded: with all four chosen the shares as they
// stand, with fewer renormalised over the chosen ones; no share among the chosen: all 0.
Groups distribute(double total, const Groups& shares, const Chosen& chosen);

// Rounds the values so that they add up to the total where one unit against plain rounding
// does it: too many, the value with the smallest fraction of at least 0.5 rounds down (the
// later group among equals), else the first positive group loses one; too few, the value with
// the largest fraction under 0.5 rounds up (the earlier among equals), else the first positive
// group gains one.
void adjustfatalities(Groups& values, double total);

} // namespace fatalitiesmath
