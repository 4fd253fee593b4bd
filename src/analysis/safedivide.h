#pragma once
// The analysis' division: a zero divisor gives 0, so that an empty input (no injuries, no
// fatalities in the chosen groups, a default total of 0) leaves a figure at 0 instead of
// stopping the program or spreading an infinity through the pages.
//
//   safeDivide(6, 3) == 2; safeDivide(6, 0) == 0
inline double safeDivide(double numerator, double divisor) {
    return divisor == 0.0 ? 0.0 : numerator / divisor;
}
