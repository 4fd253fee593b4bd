#include "platform/chart/livessavedchart.h"

#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QLineSeries>
#include <QPaintDevice>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace rt {

namespace {

const QString kRightPrefix = QStringLiteral("|r");
// The chart is laid out at screen resolution and scaled onto the page; pixel-sized fonts scale
// with it, where point sizes would be resolved again at the printer's resolution.
constexpr double kSceneDpi = 96.0;

QFont pixelFont(int pixels, bool bold = false) {
    QFont font(QStringLiteral("Helvetica"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

double niceCeiling(double value) {
    if (value <= 0)
        return 10.0;
    const double magnitude = std::pow(10.0, std::floor(std::log10(value)));
    for (double step : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (step * magnitude >= value)
            return step * magnitude;
    return 10.0 * magnitude;
}

struct Label {
    QGraphicsSimpleTextItem* item;
    QPointF value;
    bool right;
};

void placeLabels(QChart* chart, QAbstractSeries* series, const QList<Label>& labels) {
    const QRectF area = chart->rect();
    for (const Label& l : labels) {
        const QPointF at = chart->mapToPosition(l.value, series);
        const QRectF box = l.item->boundingRect();
        QPointF pos = l.right ? QPointF(at.x() + 6, at.y() - box.height() / 2)
                              : QPointF(at.x() - box.width() / 2, at.y() - box.height() - 6);
        // A label near the edge is moved in, so that its whole text is shown.
        pos.setX(std::clamp(pos.x(), area.left(), std::max(area.left(), area.right() - box.width())));
        pos.setY(std::clamp(pos.y(), area.top(), std::max(area.top(), area.bottom() - box.height())));
        l.item->setPos(pos);
    }
}

} // namespace

void LivesSavedChart::setPoints(const QList<ChartPoint>& points) {
    m_points = points;
    std::stable_sort(m_points.begin(), m_points.end(),
                     [](const ChartPoint& a, const ChartPoint& b) { return a.x < b.x; });
}

bool LivesSavedChart::labelsMovable() const {
    return std::any_of(m_points.begin(), m_points.end(), [](const ChartPoint& p) {
        return p.annotationType == MovableLabelType;
    });
}

QString LivesSavedChart::shownLabel(const QString& label) {
    QString text = label.trimmed();
    if (text.startsWith(kRightPrefix))
        text = text.mid(kRightPrefix.size()).trimmed();
    return text;
}

QChart* LivesSavedChart::createChart() const {
    auto* chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->hide();
    chart->setBackgroundBrush(Qt::white);
    QString title = m_mainTitle;
    if (!m_subtitle.isEmpty())
        title += (title.isEmpty() ? QString() : QStringLiteral("<br>")) + m_subtitle;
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
    for (const ChartPoint& p : m_points) {
        line->append(p.x, p.y);
        if (!shownLabel(p.label).isEmpty())
            marks->append(p.x, p.y);
        maxY = std::max(maxY, p.y);
    }
    chart->addSeries(line);
    chart->addSeries(marks);

    auto* x = new QValueAxis;
    x->setRange(0, 100);
    x->setTickCount(11);
    x->setLabelFormat(QStringLiteral("%d"));
    x->setTitleText(m_xLabel);
    auto* y = new QValueAxis;
    y->setRange(0, niceCeiling(maxY * 1.15));
    y->setTickCount(6);
    y->setLabelFormat(QStringLiteral("%d"));
    y->setTitleText(m_yLabel);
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
    const bool movable = labelsMovable();
    for (const ChartPoint& p : m_points) {
        const QString text = shownLabel(p.label);
        if (text.isEmpty())
            continue;
        auto* item = new QGraphicsSimpleTextItem(text, chart);
        item->setFont(pixelFont(12));
        item->setBrush(Qt::black);
        item->setZValue(10);
        item->setFlag(QGraphicsItem::ItemIsMovable, movable);
        labels.append({item, QPointF(p.x, p.y), p.label.trimmed().startsWith(kRightPrefix)});
    }
    QObject::connect(chart, &QChart::plotAreaChanged, chart,
                     [chart, line, labels] { placeLabels(chart, line, labels); });
    return chart;
}

QChartView* LivesSavedChart::createView(QWidget* parent) const {
    auto* view = new QChartView(createChart(), parent);
    view->setRenderHint(QPainter::Antialiasing);
    view->setRubberBand(QChartView::RectangleRubberBand); // zooming, as the graph allows
    return view;
}

void LivesSavedChart::paint(QPainter& painter, const QRectF& deviceRect) const {
    const QPaintDevice* device = painter.device();
    const double dpiX = device ? device->logicalDpiX() : kSceneDpi;
    const double dpiY = device ? device->logicalDpiY() : kSceneDpi;
    const QSizeF sceneSize(deviceRect.width() / dpiX * kSceneDpi,
                           deviceRect.height() / dpiY * kSceneDpi);
    QGraphicsScene scene;
    QChart* chart = createChart();
    scene.addItem(chart);
    chart->setGeometry(QRectF(QPointF(0, 0), sceneSize));
    chart->layout()->activate();
    // The chart lays out its axes and series through posted events; let them run before drawing.
    QCoreApplication::sendPostedEvents(chart);
    scene.setSceneRect(QRectF(QPointF(0, 0), sceneSize));
    painter.setRenderHint(QPainter::Antialiasing);
    scene.render(&painter, deviceRect, scene.sceneRect(), Qt::IgnoreAspectRatio);
}

QStringList LivesSavedChart::texts() const {
    QStringList out;
    for (const QString& t : {m_mainTitle, m_subtitle})
        if (!t.isEmpty())
            out.append(t);
    for (const ChartPoint& p : m_points) {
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
