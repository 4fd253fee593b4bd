/*
 * Keeps the graph's points and texts itself and leaves the drawing to the chart module's renderer,
 * which reads them back through the reference it is given.
 */
#include "platform/chart/livessavedchart.h"

#include "platform/chart/chartrenderer.h"

#include <algorithm>

namespace rt {

void LivesSavedChart::setPoints(const QList<ChartPoint>& points) {
    m_points = points;
    // The curve joins the points in list order, hence the sort; being stable, it keeps points of
    // equal x in the order given.
    std::stable_sort(m_points.begin(), m_points.end(),
                     [](const ChartPoint& a, const ChartPoint& b) { return a.x < b.x; });
}

QChart* LivesSavedChart::createChart() const { return chartRenderer().createChart(*this); }

QWidget* LivesSavedChart::createView(QWidget* parent) const {
    return chartRenderer().createView(*this, parent);
}

void LivesSavedChart::paint(QPainter& painter, const QRectF& deviceRect) const {
    chartRenderer().paint(*this, painter, deviceRect);
}

QStringList LivesSavedChart::texts() const {
    QStringList out;
    for (const QString& t : {m_mainTitle, m_subtitle})
        if (!t.isEmpty())
            out.append(t);
    for (const ChartPoint& p : m_points) {
        // A label of just "|r" comes back empty and is left out.
        const QString text = shownLabel(p.label);
        if (!text.isEmpty())
            out.append(text);
    }
    for (const QString& t : {m_xLabel, m_yLabel})
        if (!t.isEmpty())
            out.append(t);
    return out;
}

} // namespace rt
