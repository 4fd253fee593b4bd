#pragma once
// rt::LivesSavedChart: the lives-saved graph, a line of lives saved against usage with labelled
// points, drawn on screen (createView) and onto a report page (paint, as a rt::ReportDrawing).
//
// The points are the graph data rows in any order; the chart sorts them by x. A point with a
// label is also marked on the line and shows its text (a leading "|r" is not shown) at the upper
// left of the point, the side the rising curve leaves free; a label with no room there moves
// right as far as the plot's left edge makes it and up until the curve passes under it. The
// labels then stack in the order of their points, the highest point's on top: none covers
// another and all stay inside the plot area. When some point has annotation type 37 (labels
// that crowd) the user may drag the labels.
//
//   points at 92 % (2306), 95 % (2459) and 100 % (2725): three labels one above another, left
//   of the curve's end, "@ 100% ..." on top and "@  92.0% Current ..." at the bottom
//
//   rt::LivesSavedChart chart;
//   chart.setXAxisLabel("Observed Usage");
//   chart.setPoints(points);                 // 100 curve points and up to three labelled ones
//   QWidget* view = chart.createView(page);  // a QChartView
//   engine.setDrawing("graph", std::make_shared<rt::LivesSavedChart>(chart));
//
// The drawing itself is done by the chart module (rt::ChartRenderer), which the first graph
// loads; the points, titles and texts need no module.
#include "platform/report/reportdrawing.h"

#include <QList>
#include <QString>

class QChart;
class QWidget;

namespace rt {

struct ChartPoint {
    double x = 0.0;       // usage, percent
    double y = 0.0;       // lives saved
    QString label;        // empty for a plain point of the curve
    int annotationType = 0;
};

class LivesSavedChart : public ReportDrawing {
public:
    static constexpr int MovableLabelType = 37;

    void setPoints(const QList<ChartPoint>& points);
    const QList<ChartPoint>& points() const { return m_points; }
    void setMainTitle(const QString& text) { m_mainTitle = text; }
    void setSubtitle(const QString& text) { m_subtitle = text; }
    void setXAxisLabel(const QString& text) { m_xLabel = text; }
    void setYAxisLabel(const QString& text) { m_yLabel = text; }

    const QString& mainTitle() const { return m_mainTitle; }
    const QString& subtitle() const { return m_subtitle; }
    const QString& xAxisLabel() const { return m_xLabel; }
    const QString& yAxisLabel() const { return m_yLabel; }

    bool labelsMovable() const {
        for (const ChartPoint& p : m_points)
            if (p.annotationType == MovableLabelType)
                return true;
        return false;
    }
    // The label of a point as the chart shows it: no "|r", no surrounding blanks.
    static QString shownLabel(const QString& label) {
        QString text = label.trimmed();
        if (text.startsWith(QLatin1String("|r")))
            text = text.mid(2).trimmed();
        return text;
    }

    // A new chart of the points (a QChart); the caller owns it.
    QChart* createChart() const;
    // A new view of a new chart of the points (a QChartView), owned by the parent.
    QWidget* createView(QWidget* parent) const;

    void paint(QPainter& painter, const QRectF& deviceRect) const override;
    QStringList texts() const override;

private:
    QList<ChartPoint> m_points;
    QString m_mainTitle, m_subtitle, m_xLabel, m_yLabel;
};

} // namespace rt
