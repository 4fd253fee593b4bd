/*
 * Computes what a rise in usage gains and the points that draw the gain as a curve. GraphModel
 * holds the constants of one path, and graphpoints() puts the curve and its labels through the
 * same y(), so the labels sit on the curve.
 */
#include "analysis/resultsmath.h"

#include "analysis/safedivide.h"
#include "core/app/correctgraphtextannotations.h"
#include "platform/value/numberformat.h"

namespace resultsmath {

double improvement(double E, double base, double current, double future, double multiplier) {
    return safeDivide(E * (future - current), 1 - base * E) * multiplier;
}

double helmetimprovement(double E, double base, double future) {
    return safeDivide(E * (future - base), 1 - E * base);
}

double GraphModel::y(double x) const {
    if (observation) {
        // With e or 1 - E u0 at 0 the factor d is 0, and the whole curve lies flat at 0.
        const double d = safeDivide(F * E, e * (1 - E * u0));
        return rt::round(d * (a * x + b * x * x), 2);
    }
    const double c = safeDivide(F, 1 - E * u0);
    return rt::round(c * (E * x), 2);
}

QString ratelabel(double rate, const QString& suffix) {
    return QStringLiteral("@ ") + rt::formatFixed(rate, 1).rightJustified(5) + suffix;
}

QList<rt::ChartPoint> graphpoints(const GraphModel& model, double current, double goal, bool show100) {
    QList<rt::ChartPoint> points;
    // The steps are added up one to another, as the curve was always drawn: 100 points, 0 to 99.
    for (double x = 0; x < 1; x += 0.01) points.append({rt::round(100 * x, 2), model.y(x), QString(), 0});
    QList<GraphTextPoint> labels;
    // The rates are percentages while y() takes a fraction, so 62.5 is evaluated at 0.625.
    if (current > 0) labels.append({current, ratelabel(current, QStringLiteral("% Current")), model.y(current / 100), 16});
    if (goal > 0) labels.append({goal, ratelabel(goal, QStringLiteral("% GOAL")), model.y(goal / 100), 16});
    if (show100) labels.append({100, QStringLiteral("@ 100%"), model.y(1), 16});
    const int n = CorrectGraphTextAnnotations(labels, int(labels.size()), QStringLiteral("@ 100%"));
    for (int i = 0; i < n; ++i) {
        const GraphTextPoint& l = labels[i];
        // y is worked out again from the x the label holds after the tidying, and the count in its
        // text comes from that value: 430.6 is shown as 431.
        const double ny = model.y(l.x / 100);
        points.append({rt::round(l.x, 2), ny,
                       l.text + QStringLiteral(" Lives Saved = ") + QString::number(qint64(rt::round(ny, 0))),
                       l.type});
    }
    return points;
}

} // namespace resultsmath
