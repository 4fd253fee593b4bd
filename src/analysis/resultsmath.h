#pragma once
// The arithmetic of the results pages, apart from their boxes: the people saved by raising
// usage, and the points of the lives-saved graph.
//
// Belt use:   improvement = E (future - current) / (1 - base E) x multiplier
// Helmet use: improvement = E (future - base) / (1 - E base)
// with the usages as fractions; a divisor of 0 gives 0. A goal below the current rate gives a
// negative improvement, which is shown as it is.
//
// The graph: lives saved y(x) against usage x (a fraction). Observation path:
// y = d (a x + b x^2) with d = F E / (e (1 - E u0)); fatal path: y = c E x with c = F / (1 - E u0);
// F the fatalities, E their average effectiveness, u0 the base usage in potentially fatal crashes;
// each y rounded to 2 decimals. The curve has the points x = 0, 0.01, ... below 1 (100 points);
// the labelled points (the current rate, the goal, 100 %) follow, tidied by
// CorrectGraphTextAnnotations, each saying its lives saved ("|r@  62.5% Current Lives Saved = 431").
//
//   improvement(0.45, 0.60, 0.65, 0.75, 500) == 30.82...   (0.45 x 0.10 / 0.73 x 500)
#include "platform/chart/livessavedchart.h"

#include <QList>

namespace resultsmath {

double improvement(double E, double base, double current, double future, double multiplier);
double helmetimprovement(double E, double base, double future);

struct GraphModel {
    bool observation = true; // false: the fatal path
    double F = 0, E = 0, u0 = 0;
    double e = 0, a = 0, b = 0; // the observation path's constants
    double y(double x) const;   // rounded to 2 decimals
};

// The label text of a rate: "@ " + the rate in 5 places with 1 decimal + the suffix.
QString ratelabel(double rate, const QString& suffix);

// The rows of the graph: 100 curve points, then the labelled ones (current and goal when above
// 0, 100 % when show100), in percent.
QList<rt::ChartPoint> graphpoints(const GraphModel& model, double current, double goal, bool show100);

} // namespace resultsmath
