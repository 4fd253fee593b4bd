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
#include <QCoreApplication>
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
    // Values are rounded to two decimals: at i = 65, 684.93 * 0.45 * 65 is 20034.2, which rounds
    // to 20034 and gives 200.34. The loop ends at 99; the point at 100 comes from the last
    // labelled one.
    for (int i = 0; i < 100; ++i)
        points.append({double(i), std::round(684.93 * 0.45 * i) / 100.0, QString(), 0});
    // The labelled points are appended after the curve, so x runs back from 99 to 65, and 65 and
    // 68 each occur twice. The chart has to sort them itself.
    points.append({65.0, 200.34, QStringLiteral("|r@  65.0% Current Lives Saved = 200"), 16});
    points.append({68.0, 209.59, QStringLiteral("@  68.0% GOAL Lives Saved = 210"), goalType});
    points.append({100.0, 308.22, QStringLiteral("|r@ 100% Lives Saved = 308"), 16});
    return points;
}

// The goal point's type decides about all labels of the chart: with 37 they can be moved, with 16
// they stay fixed.
rt::LivesSavedChart sampleChart(int goalType = 37) {
    rt::LivesSavedChart chart;
    chart.setXAxisLabel(QStringLiteral("Usage in Potentially Fatal Crashes"));
    chart.setMainTitle(QStringLiteral("Ohio"));
    chart.setPoints(graphPoints(goalType));
    return chart;
}

TEST(LivesSavedChart, ShowsTheCurveInOrderWithItsLabels) {
    const rt::LivesSavedChart chart = sampleChart();
    // createChart() hands the chart over to the caller, so the test has to delete it.
    std::unique_ptr<QChart> qchart(chart.createChart());
    auto* line = qobject_cast<QLineSeries*>(qchart->series().value(0));
    ASSERT_TRUE(line);
    // 100 curve points and 3 labelled ones: the labelled points at 65 and 68 are kept beside the
    // curve points at the same x. That is why the order check below allows equal neighbours.
    ASSERT_EQ(line->count(), 103);
    for (int i = 1; i < line->count(); ++i)
        ASSERT_LE(line->at(i - 1).x(), line->at(i).x()) << i;
    EXPECT_EQ(line->at(line->count() - 1), QPointF(100.0, 308.22));
    QStringList shown;
    bool allMovable = true;
    // The labels are simple text items directly under the chart. The same pass collects their
    // texts and whether each one has the movable flag.
    for (QGraphicsItem* item : qchart->childItems()) {
        if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item)) {
            shown.append(text->text());
            allMovable = allMovable && (text->flags() & QGraphicsItem::ItemIsMovable);
        }
    }
    // The "|r" in front of two of the labels is a mark for the chart and must not be shown.
    EXPECT_EQ(shown, QStringList({"@  65.0% Current Lives Saved = 200",
                                  "@  68.0% GOAL Lives Saved = 210", "@ 100% Lives Saved = 308"}));
    EXPECT_TRUE(allMovable);
    EXPECT_TRUE(chart.labelsMovable());
    auto* x = qobject_cast<QValueAxis*>(qchart->axes(Qt::Horizontal).value(0));
    ASSERT_TRUE(x);
    EXPECT_EQ(x->titleText(), QStringLiteral("Usage in Potentially Fatal Crashes"));
    EXPECT_EQ(x->max(), 100.0);
}

// The lives axis fits the curve: without labels to make room for it ends at the first round
// tick over the highest point, never at a fixed 1,000, and is titled with what the chart hands it.
TEST(LivesSavedChart, TheLivesAxisFitsTheCurve) {
    // The tick count includes both ends, so the step is top / (ticks - 1): 700 / 7 = 100 for a
    // peak of 635, and 3000 / 6 = 500 for 2725. The top lies strictly over the peak: 12 is itself
    // a tick of step 2, so the axis goes on to 14. A flat curve at 0 still gets an axis from 0 to
    // 1.
    const struct {
        double peak;
        double top;
        int ticks;
    } cases[] = {
        {635, 700, 8}, {308.22, 350, 8}, {2725, 3000, 7}, {12, 14, 8}, {98000, 100000, 6}, {0, 1, 2},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.peak);
        QList<rt::ChartPoint> points;
        // Dividing by 99 makes the last point, i = 99, reach the peak. The empty texts mean that
        // no label asks for room above the curve.
        for (int i = 0; i < 100; ++i) points.append({double(i), k.peak * i / 99.0, QString(), 0});
        rt::LivesSavedChart chart;
        chart.setYAxisLabel(QStringLiteral("Lives Saved"));
        chart.setPoints(points);
        std::unique_ptr<QChart> qchart(chart.createChart());
        auto* y = qobject_cast<QValueAxis*>(qchart->axes(Qt::Vertical).value(0));
        ASSERT_TRUE(y);
        EXPECT_EQ(y->min(), 0.0);
        EXPECT_EQ(y->max(), k.top);
        EXPECT_EQ(y->tickCount(), k.ticks);
        EXPECT_EQ(y->titleText(), QStringLiteral("Lives Saved"));
    }
}

TEST(LivesSavedChart, LabelsStayPutWithoutCrowdedOnes) {
    // Type 16 for the goal label leaves the chart with no label of type 37, so none may be moved.
    const rt::LivesSavedChart chart = sampleChart(16);
    EXPECT_FALSE(chart.labelsMovable());
    std::unique_ptr<QChartView> view(qobject_cast<QChartView*>(chart.createView(nullptr)));
    ASSERT_TRUE(view);
    view->resize(640, 480);
    view->show();
    for (QGraphicsItem* item : view->chart()->childItems()) {
        if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item)) {
            EXPECT_FALSE(text->flags() & QGraphicsItem::ItemIsMovable);
        }
    }
    // Grabbing the view paints it once, so drawing is exercised as well as the item flags.
    EXPECT_FALSE(view->grab().isNull());
}

// Labelled points on a curve, as the results page draws them, and the size of the graph.
struct LabelCase {
    const char* name;
    double top;                    // lives saved at 100 %
    bool quadratic;                // the observation curve; else the straight fatal-crash line
    // Given in rising order, because casePoints() names them by position: the first is "Current",
    // a later one "GOAL", and 100 has a text of its own.
    QList<double> labelled;        // rates with a label
    QSize size;
};

// GoogleTest finds this overload by the argument's type and prints the case name instead of the
// bytes of the struct.
void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.name; }

// With top = 2725 and the quadratic curve, 92 % gives 0.92 * 0.92 * 2725 = 2306.44; on the
// straight line with top = 308, 65 % gives 200.2.
double curveAt(const LabelCase& c, double x) {
    const double u = x / 100;
    return c.top * (c.quadratic ? u * u : u);
}

QList<rt::ChartPoint> casePoints(const LabelCase& c) {
    QList<rt::ChartPoint> points;
    for (int i = 0; i < 100; ++i)
        points.append({double(i), curveAt(c, i), QString(), 0});
    for (int i = 0; i < c.labelled.size(); ++i) {
        const double x = c.labelled[i];
        // The rate is padded to five characters, so 92.0 becomes "@  92.0%" and always fills
        // characters 2 to 6. The overlap test reads it back from there. "@ 100%" does not follow
        // this pattern and is handled apart in both places.
        const QString what = x == 100 ? QStringLiteral("@ 100%") : QStringLiteral("@ %1% %2").arg(x, 5, 'f', 1).arg(i == 0 ? "Current" : "GOAL");
        // The crowded middle label loses its "|r", as the annotation tidying leaves it.
        const bool crowded = c.labelled.size() == 3 && i == 1;
        // The point keeps its exact height while the text shows it rounded: 2306.44 is labelled
        // 2306. In cases with one or two labels none is crowded, so all are of type 16.
        points.append({x, curveAt(c, x),
                       (crowded ? QString() : QStringLiteral("|r")) + what +
                           QStringLiteral(" Lives Saved = %1").arg(qRound(curveAt(c, x))),
                       crowded ? 37 : 16});
    }
    return points;
}

class LivesSavedLabels : public testing::TestWithParam<LabelCase> {};

// On screen every label is whole inside the plot, clear of the others and of the curve, and they
// stand in the order of their points: the label of a higher point above that of a lower one.
TEST_P(LivesSavedLabels, NeverOverlapAndStandInTheOrderOfTheirPoints) {
    const LabelCase& c = GetParam();
    rt::LivesSavedChart chart;
    chart.setXAxisLabel(QStringLiteral("Observed Usage"));
    chart.setPoints(casePoints(c));
    std::unique_ptr<QChartView> view(qobject_cast<QChartView*>(chart.createView(nullptr)));
    ASSERT_TRUE(view);
    // The size is set before showing, and the events are processed before anything is measured, so
    // that plot area and labels are laid out for this case's size.
    view->resize(c.size);
    view->show();
    QCoreApplication::processEvents();
    QChart* qchart = view->chart();
    const QRectF plot = qchart->plotArea();
    // A plot that has not been laid out would make the geometry checks below meaningless.
    ASSERT_GT(plot.width(), 100);
    auto* line = qobject_cast<QLineSeries*>(qchart->series().value(0));
    ASSERT_TRUE(line);
    struct Shown {
        QString text;
        QRectF box;
        double rate, y; // the point's
    };
    QList<Shown> shown;
    for (QGraphicsItem* item : qchart->childItems())
        if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item)) {
            // A text item has no link back to its point, so the rate is read from its text and the
            // height computed from it: "@  92.0% GOAL ..." gives 92.
            const double rate = text->text().startsWith(QStringLiteral("@ 100%")) ? 100 : text->text().mid(2, 5).toDouble();
            // Mapping to the parent puts the box into the chart's coordinates, the same ones that
            // plotArea() and mapToPosition() use.
            shown.append({text->text(), text->mapRectToParent(text->boundingRect()), rate, curveAt(c, rate)});
        }
    ASSERT_EQ(shown.size(), c.labelled.size());
    // Highest point first; of points at one height, the one further right.
    std::sort(shown.begin(), shown.end(),
              [](const Shown& a, const Shown& b) { return a.y > b.y || (a.y == b.y && a.rate > b.rate); });
    // When no lives are saved all heights are 0, so the rates decide and the labels must stand
    // 100, 70, 50 from top to bottom.
    for (int i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(shown[i].text.toStdString());
        const QRectF& box = shown[i].box;
        EXPECT_TRUE(plot.contains(box)) << box.left() << "," << box.top() << " " << box.width() << "x" << box.height()
                                        << " outside " << plot.left() << "," << plot.top() << " " << plot.width()
                                        << "x" << plot.height();
        // y grows downwards, so the upper label's bottom may at most touch the next one's top.
        // Checking neighbours is enough, since each box then lies below all earlier ones.
        if (i > 0)
            EXPECT_LE(shown[i - 1].box.bottom(), box.top()) << "under " << shown[i - 1].text.toStdString();
        // Each piece between two points is sampled at eleven places, ends included, so a label
        // lying between two curve points is noticed too. The first hit ends the test.
        for (int n = 1; n < line->count(); ++n)
            for (int step = 0; step <= 10; ++step) {
                const QPointF v = line->at(n - 1) + (line->at(n) - line->at(n - 1)) * (step / 10.0);
                ASSERT_FALSE(box.contains(qchart->mapToPosition(v, line))) << "the curve at " << v.x() << " %";
            }
    }
}

// The first two cases differ in size alone, the small graph and the larger one of the report page.
// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Graphs, LivesSavedLabels,
    testing::Values(LabelCase{"CurrentAndGoalCloseToTheTop", 2725, true, {92, 95, 100}, {600, 262}},
                    LabelCase{"OnTheReportPage", 2725, true, {92, 95, 100}, {907, 567}},
                    LabelCase{"CloseTogetherOnAStraightLine", 308, false, {65, 68, 100}, {600, 262}},
                    LabelCase{"FarApart", 2725, true, {40, 80, 100}, {600, 262}},
                    LabelCase{"LowRatesWithoutTheHundred", 2725, true, {10, 15}, {600, 262}},
                    LabelCase{"OneLabel", 500, false, {50}, {600, 262}},
                    LabelCase{"NoLivesSaved", 0, false, {50, 70, 100}, {600, 262}}),
    [](const testing::TestParamInfo<LabelCase>& info) { return std::string(info.param.name); });

TEST(LivesSavedChart, RendersPointsAndLabelsIntoAReportPdf) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString layout = QStringLiteral(
        "[page]\nsize = Letter\norientation = landscape\n"
        "[band title]\nheight = 12\ntext x=0 y=0 w=200 h=8 text=\"Lives Saved\"\n"
        "[band summary]\nheight = 150\nchart x=0 y=0 w=240 h=150 name=graph\n");
    rt::ReportEngine engine(rt::ReportLayoutParser::parse(layout, "graph", dir.path()));
    // The drawing is found by name, so "graph" must match the name= of the chart element in the
    // layout.
    engine.setDrawing(QStringLiteral("graph"), std::make_shared<rt::LivesSavedChart>(sampleChart()));
    // The list has one column and no rows; the title and summary bands must be printed all the
    // same.
    rt::RowList rows({QStringLiteral("n")});
    const rt::ReportDocument doc = engine.run(rows);
    const QString pdf = dir.filePath("graph.pdf");
    rt::ReportPrinter::toPdf(doc, pdf);
    EXPECT_EQ(testpdf::pdfPageCount(pdf), 1);
    QString error;
    const QString text = testpdf::pdfText(pdf, &error);
    ASSERT_FALSE(text.isEmpty()) << error.toStdString();
    // Text taken from the PDF has a single space after "@" where the label itself has two; the
    // plain text at the end of this test keeps both.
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
