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
//   QChartView* view = chart.createView(page);
//   engine.setDrawing("graph", std::make_shared<rt::LivesSavedChart>(chart));
#include "platform/report/reportdrawing.h"

#include <QList>
#include <QString>

class QChart;
class QChartView;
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

    bool labelsMovable() const;
    // The label of a point as the chart shows it: no "|r", no surrounding blanks.
    static QString shownLabel(const QString& label);

    // A new chart of the points; the caller owns it.
    QChart* createChart() const;
    QChartView* createView(QWidget* parent) const;

    void paint(QPainter& painter, const QRectF& deviceRect) const override;
    QStringList texts() const override;

private:
    QList<ChartPoint> m_points;
    QString m_mainTitle, m_subtitle, m_xLabel, m_yLabel;
};

} // namespace rt
