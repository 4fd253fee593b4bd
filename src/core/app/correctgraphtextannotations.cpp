#include "core/app/correctgraphtextannotations.h"

#include <algorithm>

namespace {

const QString kRightPrefix = QStringLiteral("|r");
constexpr int kCrowdedType = 37;
// Rates are percentages with a decimal or two; the margin keeps 45.0 - 40.0 "not under 5"
// whatever the binary rounding of the two rates.
constexpr double kCrowdedGap = 5.0 - 1e-9;

void uncrowd(GraphTextPoint& row) {
    row.type = kCrowdedType;
    if (row.text.startsWith(kRightPrefix))
        row.text.remove(0, kRightPrefix.size());
}

} // namespace

int CorrectGraphTextAnnotations(QList<GraphTextPoint>& taTextPoints, int tnTextPointsCnt,
                                const QString& tc100Text) {
    if (tnTextPointsCnt <= 0)
        return 0;
    taTextPoints.resize(tnTextPointsCnt);
    // Stable, so that rows of one rate keep the callers' order: current before goal before 100 %.
    std::stable_sort(taTextPoints.begin(), taTextPoints.end(),
                     [](const GraphTextPoint& a, const GraphTextPoint& b) { return a.x < b.x; });
    for (int i = 1; i < taTextPoints.size();) {
        GraphTextPoint& before = taTextPoints[i - 1];
        if (taTextPoints[i].x == before.x) {
            before.text = before.x == 100.0 ? tc100Text
                                            : before.text + QStringLiteral(" & ") +
                                                  taTextPoints[i].text;
            taTextPoints.removeAt(i);
        } else {
            ++i;
        }
    }
    for (GraphTextPoint& row : taTextPoints)
        row.text.prepend(kRightPrefix);
    const int rows = int(taTextPoints.size());
    if (rows == 3) {
        if (taTextPoints[1].x - taTextPoints[0].x < kCrowdedGap ||
            taTextPoints[2].x - taTextPoints[1].x < kCrowdedGap)
            uncrowd(taTextPoints[1]);
    } else if (rows == 2) {
        if (taTextPoints[1].x - taTextPoints[0].x < kCrowdedGap)
            uncrowd(taTextPoints[1]);
    }
    return rows;
}
