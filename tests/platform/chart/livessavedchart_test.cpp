// The lives-saved graph: 100 curve points and their labels, on screen and on a report's PDF page.
#include "platform/chart/livessavedchart.h"

#include "platform/report/reportengine.h"
#include "platform/report/reportlayoutparser.h"
#include "platform/report/reportprinter.h"
#include "platform/report/reporttextwriter.h"
#include "platform/report/rowlist.h"

#include "support/pdftext.h"

#include <QChart>
#include <QChartView>
#include <QGraphicsSimpleTextItem>
#include <QLineSeries>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QValueAxis>
#include <gtest/gtest.h>

namespace {

// The fatal-crash curve of 500 fatalities, E = 0.45 and base usage 60 %: y = 684.93 * 0.45 x.
QList<rt::ChartPoint> graphPoints(int goalType) {
    QList<rt::ChartPoint> points;
    for (int i = 0; i < 100; ++i)
        points.append({double(i), std::round(684.93 * 0.45 * i) / 100.0, QString(), 0});
    points.append({65.0, 200.34, QStringLiteral("|r@  65.0% Current Lives Saved = 200"), 16});
    points.append({68.0, 209.59, QStringLiteral("@  68.0% GOAL Lives Saved = 210"), goalType});
    points.append({100.0, 308.22, QStringLiteral("|r@ 100% Lives Saved = 308"), 16});
    return points;
}

rt::LivesSavedChart sampleChart(int goalType = 37) {
    rt::LivesSavedChart chart;
    chart.setXAxisLabel(QStringLiteral("Usage in Potentially Fatal Crashes"));
    chart.setMainTitle(QStringLiteral("Ohio"));
    chart.setPoints(graphPoints(goalType));
    return chart;
}

TEST(LivesSavedChart, ShowsTheCurveInOrderWithItsLabels) {
    const rt::LivesSavedChart chart = sampleChart();
    std::unique_ptr<QChart> qchart(chart.createChart());
    auto* line = qobject_cast<QLineSeries*>(qchart->series().value(0));
    ASSERT_TRUE(line);
    ASSERT_EQ(line->count(), 103);
    for (int i = 1; i < line->count(); ++i)
        ASSERT_LE(line->at(i - 1).x(), line->at(i).x()) << i;
    EXPECT_EQ(line->at(line->count() - 1), QPointF(100.0, 308.22));
    QStringList shown;
    bool allMovable = true;
    for (QGraphicsItem* item : qchart->childItems()) {
        if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item)) {
            shown.append(text->text());
            allMovable = allMovable && (text->flags() & QGraphicsItem::ItemIsMovable);
        }
    }
    EXPECT_EQ(shown, QStringList({"@  65.0% Current Lives Saved = 200",
                                  "@  68.0% GOAL Lives Saved = 210", "@ 100% Lives Saved = 308"}));
    EXPECT_TRUE(allMovable);
    EXPECT_TRUE(chart.labelsMovable());
    auto* x = qobject_cast<QValueAxis*>(qchart->axes(Qt::Horizontal).value(0));
    ASSERT_TRUE(x);
    EXPECT_EQ(x->titleText(), QStringLiteral("Usage in Potentially Fatal Crashes"));
    EXPECT_EQ(x->max(), 100.0);
}

TEST(LivesSavedChart, LabelsStayPutWithoutCrowdedOnes) {
    const rt::LivesSavedChart chart = sampleChart(16);
    EXPECT_FALSE(chart.labelsMovable());
    std::unique_ptr<QChartView> view(chart.createView(nullptr));
    view->resize(640, 480);
    view->show();
    for (QGraphicsItem* item : view->chart()->childItems()) {
        if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item)) {
            EXPECT_FALSE(text->flags() & QGraphicsItem::ItemIsMovable);
        }
    }
    EXPECT_FALSE(view->grab().isNull());
}

TEST(LivesSavedChart, RendersPointsAndLabelsIntoAReportPdf) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString layout = QStringLiteral(
        "[page]\nsize = Letter\norientation = landscape\n"
        "[band title]\nheight = 12\ntext x=0 y=0 w=200 h=8 text=\"Lives Saved\"\n"
        "[band summary]\nheight = 150\nchart x=0 y=0 w=240 h=150 name=graph\n");
    rt::ReportEngine engine(rt::ReportLayoutParser::parse(layout, "graph", dir.path()));
    engine.setDrawing(QStringLiteral("graph"), std::make_shared<rt::LivesSavedChart>(sampleChart()));
    rt::RowList rows({QStringLiteral("n")});
    const rt::ReportDocument doc = engine.run(rows);
    const QString pdf = dir.filePath("graph.pdf");
    rt::ReportPrinter::toPdf(doc, pdf);
    EXPECT_EQ(testpdf::pdfPageCount(pdf), 1);
    QString error;
    const QString text = testpdf::pdfText(pdf, &error);
    ASSERT_FALSE(text.isEmpty()) << error.toStdString();
    for (const char* expected :
         {"Lives Saved", "@ 65.0% Current Lives Saved = 200", "@ 68.0% GOAL Lives Saved = 210",
          "@ 100% Lives Saved = 308", "Usage in Potentially Fatal Crashes", "Ohio"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected)))
            << expected << " not in: " << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("|r")));
    // The x axis runs 0 to 100 in tens.
    for (int tick = 0; tick <= 100; tick += 10)
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(tick)))) << tick;
    // The plain text names what the graph shows.
    EXPECT_TRUE(rt::ReportTextWriter::toText(doc).contains(
        QStringLiteral("@  68.0% GOAL Lives Saved = 210")));
}

} // namespace
