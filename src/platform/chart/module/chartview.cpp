// The chart module: the lives-saved graph drawn with Qt Charts, on screen and onto a report page.
// The program loads it the first time it draws a graph (rt::chartRenderer), so that its start-up
// does without Qt Charts.
#include "platform/chart/chartrenderer.h"
#include "platform/chart/livessavedchart.h"

#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QLineSeries>
#include <QPaintDevice>
#include <QResizeEvent>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace rt {

namespace {

// The chart is laid out at screen resolution and scaled onto the page; pixel-sized fonts scale
// with it, where point sizes would be resolved again at the printer's resolution.
constexpr double kSceneDpi = 96.0;

QFont pixelFont(int pixels, bool bold = false) {
    QFont font(QStringLiteral("Helvetica"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// A lives axis from 0 to the first round tick at or above reach: the ticks a whole step of 1,
// 2, 2.5 or 5 times a power of ten apart, seven steps at most, so that the tick labels of the
// results page's small graph keep room to show (635 gives 0 to 700 in hundreds).
struct Scale {
    double top;
    int ticks;
};

Scale scaleReaching(double reach) {
    if (reach < 1)
        return {1.0, 2};
    constexpr int kMostSteps = 7;
    const double magnitude = std::max(1.0, std::pow(10.0, std::floor(std::log10(reach / kMostSteps))));
    for (double factor : {1.0, 2.0, 2.5, 5.0}) {
        const double step = factor * magnitude;
        const int steps = int(std::ceil(reach / step - 1e-9));
        if (steps <= kMostSteps)
            return {steps * step, steps + 1};
    }
    const double step = 10.0 * magnitude;
    const int steps = int(std::ceil(reach / step - 1e-9));
    return {steps * step, steps + 1};
}

struct Label {
    QGraphicsSimpleTextItem* item;
    QPointF value;
};

// Room between a label and its point, the curve, the plot's edge and the next label.
constexpr double kGap = 4.0;

// Where a value lands in the plot area with the usage axis from 0 to 100 and the lives axis from
// 0 to top.
struct Mapping {
    QRectF area;
    double top;
    QPointF operator()(const QPointF& v) const {
        return {area.left() + v.x() / 100.0 * area.width(), area.bottom() - v.y() / top * area.height()};
    }
};

// The highest the curve (a polyline in the chart's coordinates) comes between left and right,
// as a y of the chart (smaller is higher); +infinity where the curve does not pass.
double curveTop(const QList<QPointF>& curve, double left, double right) {
    double top = std::numeric_limits<double>::infinity();
    for (int i = 1; i < curve.size(); ++i) {
        const QPointF a = curve[i - 1], b = curve[i];
        const double from = std::max(left, std::min(a.x(), b.x())), to = std::min(right, std::max(a.x(), b.x()));
        if (from > to)
            continue;
        const auto at = [&](double x) { return a.x() == b.x() ? std::min(a.y(), b.y()) : a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x()); };
        top = std::min({top, at(from), at(to)});
    }
    return top;
}

// Each label goes to the upper left of its point, the side a rising curve leaves free (moved
// right as far as the plot's left edge makes it, and up until the curve passes under it); then
// the labels are stacked in the order of their points, the highest point's label on top, none
// over another, all inside the plot area. The boxes come back in the order of the labels.
QList<QRectF> placeLabels(const Mapping& map, const QList<QPointF>& curve, const QList<Label>& labels) {
    const QRectF& area = map.area;
    struct Placed {
        int index;
        QPointF at;
        QRectF box;
    };
    QList<Placed> placed;
    for (int i = 0; i < labels.size(); ++i) {
        const QPointF at = map(labels[i].value);
        const QSizeF size = labels[i].item->boundingRect().size();
        QRectF box(QPointF(at.x() - kGap - size.width(), 0), size);
        if (box.left() < area.left() + kGap)
            box.moveLeft(area.left() + kGap);
        const double clear = curveTop(curve, box.left() - kGap, box.right() + kGap) - kGap;
        box.moveBottom(std::min(at.y() - kGap, clear));
        placed.append({i, at, box});
    }
    // Highest point first; of two at one height, the one further right.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return a.at.y() < b.at.y() || (a.at.y() == b.at.y() && a.at.x() > b.at.x());
    });
    // Upwards from the lowest label, each above the one below it...
    for (int i = int(placed.size()) - 2; i >= 0; --i)
        if (placed[i].box.bottom() > placed[i + 1].box.top() - kGap)
            placed[i].box.moveBottom(placed[i + 1].box.top() - kGap);
    // ...then down from the top where the plot's top edge stops them, and up from its bottom.
    for (int i = 0; i < placed.size(); ++i) {
        const double floor = i == 0 ? area.top() + kGap : placed[i - 1].box.bottom() + kGap;
        if (placed[i].box.top() < floor)
            placed[i].box.moveTop(floor);
    }
    QList<QRectF> boxes(labels.size());
    for (Placed& p : placed) {
        p.box.moveRight(std::min(p.box.right(), area.right() - kGap));
        p.box.moveLeft(std::max(p.box.left(), area.left()));
        p.box.moveBottom(std::min(p.box.bottom(), area.bottom()));
        boxes[p.index] = p.box;
    }
    return boxes;
}

// No box over the curve (a polyline in the chart's coordinates), at ten points of each segment.
bool clearOfCurve(const QList<QRectF>& boxes, const QList<QPointF>& curve) {
    for (int i = 1; i < curve.size(); ++i)
        for (int step = 0; step <= 10; ++step) {
            const QPointF p = curve[i - 1] + (curve[i] - curve[i - 1]) * (step / 10.0);
            for (const QRectF& box : boxes)
                if (box.contains(p))
                    return false;
        }
    return true;
}

// The labels placed for the lives axis ending at top, and whether they stand clear of the curve.
struct Layout {
    QList<QRectF> boxes;
    bool clear = false;
};

Layout layoutFor(const QRectF& area, double top, const QList<QPointF>& values, const QList<Label>& labels) {
    const Mapping map{area, top};
    QList<QPointF> curve;
    for (const QPointF& v : values)
        curve.append(map(v));
    Layout out;
    out.boxes = placeLabels(map, curve, labels);
    out.clear = clearOfCurve(out.boxes, curve);
    return out;
}

void placeLabelsOnChart(QChart* chart, QValueAxis* lives, const QList<QPointF>& values, const QList<Label>& labels) {
    const Layout layout = layoutFor(chart->plotArea(), lives->max(), values, labels);
    for (int i = 0; i < labels.size(); ++i)
        labels[i].item->setPos(layout.boxes[i].topLeft());
}

// What a chart shows, copied from the graph: the module keeps no graph object of its own (their
// code is the program's).
class Graph {
public:
    explicit Graph(const LivesSavedChart& g)
        : m_points(g.points()), m_main(g.mainTitle()), m_sub(g.subtitle()), m_x(g.xAxisLabel()),
          m_y(g.yAxisLabel()), m_movable(g.labelsMovable()) {}
    const QList<ChartPoint>& points() const { return m_points; }
    const QString& mainTitle() const { return m_main; }
    const QString& subtitle() const { return m_sub; }
    const QString& xAxisLabel() const { return m_x; }
    const QString& yAxisLabel() const { return m_y; }
    bool labelsMovable() const { return m_movable; }

private:
    QList<ChartPoint> m_points;
    QString m_main, m_sub, m_x, m_y;
    bool m_movable;
};

QChart* newChart(const Graph& graph, const Scale& scale) {
    auto* chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->hide();
    chart->setBackgroundBrush(Qt::white);
    QString title = graph.mainTitle();
    if (!graph.subtitle().isEmpty())
        title += (title.isEmpty() ? QString() : QStringLiteral("<br>")) + graph.subtitle();
    chart->setTitle(title);
    chart->setTitleFont(pixelFont(16, true));

    auto* line = new QLineSeries;
    QPen pen(Qt::black);
    pen.setWidthF(2.0);
    line->setPen(pen);
    auto* marks = new QScatterSeries;
    marks->setMarkerSize(7.0);
    marks->setColor(Qt::black);
    marks->setBorderColor(Qt::black);
    double maxY = 0;
    for (const ChartPoint& p : graph.points()) {
        line->append(p.x, p.y);
        if (!LivesSavedChart::shownLabel(p.label).isEmpty())
            marks->append(p.x, p.y);
        maxY = std::max(maxY, p.y);
    }
    chart->addSeries(line);
    chart->addSeries(marks);

    auto* x = new QValueAxis;
    x->setRange(0, 100);
    x->setTickCount(11);
    x->setLabelFormat(QStringLiteral("%d"));
    x->setTitleText(graph.xAxisLabel());
    auto* y = new QValueAxis;
    y->setRange(0, scale.top);
    y->setTickCount(scale.ticks);
    y->setLabelFormat(QStringLiteral("%d"));
    y->setTitleText(graph.yAxisLabel());
    for (QValueAxis* axis : {x, y}) {
        axis->setLabelsFont(pixelFont(11));
        axis->setTitleFont(pixelFont(13));
        axis->setLabelsColor(Qt::black);
        axis->setTitleBrush(Qt::black);
    }
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries* s : {static_cast<QAbstractSeries*>(line), static_cast<QAbstractSeries*>(marks)}) {
        s->attachAxis(x);
        s->attachAxis(y);
    }

    QList<Label> labels;
    const bool movable = graph.labelsMovable();
    for (const ChartPoint& p : graph.points()) {
        const QString text = LivesSavedChart::shownLabel(p.label);
        if (text.isEmpty())
            continue;
        auto* item = new QGraphicsSimpleTextItem(text, chart);
        item->setFont(pixelFont(12));
        item->setBrush(Qt::black);
        item->setZValue(10);
        item->setFlag(QGraphicsItem::ItemIsMovable, movable);
        labels.append({item, QPointF(p.x, p.y)});
    }
    const QList<QPointF> values = line->points();
    QObject::connect(chart, &QChart::plotAreaChanged, chart,
                     [chart, y, values, labels] { placeLabelsOnChart(chart, y, values, labels); });
    return chart;
}

double highestLives(const Graph& graph) {
    double highest = 0;
    for (const ChartPoint& p : graph.points())
        highest = std::max(highest, p.y);
    return highest;
}

// The lives axis before its labels are laid out: the first round tick over the curve.
Scale firstScale(const Graph& graph) { return scaleReaching(highestLives(graph) * 1.02); }

// A chart too small to show anything (a view shrunk out of sight) is not fitted to its labels.
bool roomy(const QSizeF& size) { return size.width() >= 150 && size.height() >= 100; }

// The chart laid out at that size, away from any screen, as it is printed.
void layOut(QGraphicsScene& scene, QChart* chart, const QSizeF& size) {
    scene.addItem(chart);
    chart->setGeometry(QRectF(QPointF(0, 0), size));
    // The chart lays out its axes and series through posted events; let them run.
    chart->layout()->activate();
    QCoreApplication::sendPostedEvents(chart);
    scene.setSceneRect(QRectF(QPointF(0, 0), size));
}

// The lives axis fits the curve: it ends at the first round tick over the highest point where
// the labels, laid out at the chart's size, stand clear of the curve; it grows a tick at a time
// from the first tick over the curve until they do, up to three times the highest point, past
// which they take what room there is. A chart too small to show anything keeps the first tick.
Scale fittedScale(const Graph& graph, const QSizeF& size) {
    const double highest = highestLives(graph);
    Scale scale = firstScale(graph);
    if (!roomy(size))
        return scale;
    QGraphicsScene scene;
    QChart* probe = newChart(graph, scale);
    layOut(scene, probe, size);
    const QRectF area = probe->plotArea();
    QList<QPointF> values;
    QList<Label> labels;
    for (const ChartPoint& p : graph.points())
        values.append(QPointF(p.x, p.y));
    for (QGraphicsItem* item : probe->childItems())
        if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item))
            labels.append({text, QPointF()});
    // The labels' points, in the order newChart made the labels.
    int n = 0;
    for (const ChartPoint& p : graph.points())
        if (!LivesSavedChart::shownLabel(p.label).isEmpty() && n < labels.size())
            labels[n++].value = QPointF(p.x, p.y);
    while (!layoutFor(area, scale.top, values, labels).clear && scale.top < highest * 3)
        scale = scaleReaching(scale.top * 1.001);
    return scale;
}

// The view of the chart: a chart made again with its lives axis fitted whenever the view takes
// a new size.
class LivesView final : public QChartView {
public:
    LivesView(const Graph& graph, QWidget* parent)
        : QChartView(newChart(graph, firstScale(graph)), parent), m_graph(graph) {}

protected:
    void resizeEvent(QResizeEvent* event) override {
        if (event->size() != m_fittedFor && roomy(event->size())) {
            m_fittedFor = event->size();
            QChart* old = chart();
            setChart(newChart(m_graph, fittedScale(m_graph, QSizeF(event->size()))));
            delete old;
        }
        QChartView::resizeEvent(event);
    }

private:
    Graph m_graph;
    QSize m_fittedFor;
};

class Renderer final : public ChartRenderer {
public:
    QChart* createChart(const LivesSavedChart& graph) const override {
        const Graph shown(graph);
        return newChart(shown, firstScale(shown));
    }

    QWidget* createView(const LivesSavedChart& graph, QWidget* parent) const override {
        auto* view = new LivesView(Graph(graph), parent);
        view->setRenderHint(QPainter::Antialiasing);
        view->setRubberBand(QChartView::RectangleRubberBand); // zooming, as the graph allows
        return view;
    }

    void paint(const LivesSavedChart& graph, QPainter& painter, const QRectF& deviceRect) const override {
        const QPaintDevice* device = painter.device();
        const double dpiX = device ? device->logicalDpiX() : kSceneDpi;
        const double dpiY = device ? device->logicalDpiY() : kSceneDpi;
        const QSizeF sceneSize(deviceRect.width() / dpiX * kSceneDpi,
                               deviceRect.height() / dpiY * kSceneDpi);
        QGraphicsScene scene;
        const Graph shown(graph);
        layOut(scene, newChart(shown, fittedScale(shown, sceneSize)), sceneSize);
        painter.setRenderHint(QPainter::Antialiasing);
        scene.render(&painter, deviceRect, scene.sceneRect(), Qt::IgnoreAspectRatio);
    }
};

} // namespace

} // namespace rt

extern "C" Q_DECL_EXPORT const rt::ChartRenderer* qv_chart_renderer() {
    static const rt::Renderer renderer;
    return &renderer;
}
