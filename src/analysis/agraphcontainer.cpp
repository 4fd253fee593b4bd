/*
 * Draws a chart from the records of a cursor in the wizard form's data session. showgraph gathers
 * and sorts the points, hands them with the titles to m_chart, and has rebuild replace the AxGraph
 * view. Init measures the view before makevisible and makeinvisible switch it between that size
 * and nothing.
 */
#include "analysis/agraphcontainer.h"

#include "controls/cwizardform.h"
#include "platform/data/cursor.h"
#include "platform/data/datasession.h"
#include "platform/object/classregistry.h"

#include <QWidget>
#include <algorithm>

namespace {
const rt::ClassRegistration registration("analysis", "agraphcontainer", "aqvcontainer",
                                         [] { return new agraphcontainer; });
} // namespace

// The resize comes first because the first view takes its size from the container.
agraphcontainer::agraphcontainer(QWidget* parent) : aqvcontainer(parent) {
    resize(600, 260);
    rebuild();
}

// The old view's size is read before it is deleted, so the new one takes its place unchanged.
void agraphcontainer::rebuild() {
    const QSize size = AxGraph ? AxGraph->size() : this->size();
    delete AxGraph;
    AxGraph = m_chart.createView(this);
    AxGraph->setObjectName(QStringLiteral("AxGraph"));
    AxGraph->setGeometry(QRect(QPoint(0, 0), size));
    AxGraph->show();
}

bool agraphcontainer::Init() {
    aqvcontainer::Init();
    ngraphoriginalheight = AxGraph->height();
    ngraphoriginalwidth = AxGraph->width();
    return true;
}

void agraphcontainer::makevisible() {
    aqvcontainer::makevisible();
    AxGraph->resize(ngraphoriginalwidth, ngraphoriginalheight);
    // First lifts the chart above its siblings in the container, then the container above its own.
    AxGraph->raise();
    raise();
}

void agraphcontainer::makeinvisible() {
    aqvcontainer::makeinvisible();
    AxGraph->resize(0, 0);
}

void agraphcontainer::showgraph() {
    QList<rt::ChartPoint> points;
    cWizardForm* form = nullptr;
    // The nearest wizard form up the parent chain supplies the data. Without a form or cursor the
    // chart is still redrawn, with no points.
    for (QObject* o = parent(); o && !form; o = o->parent()) form = qobject_cast<cWizardForm*>(o);
    if (rt::Cursor* c = form ? form->datasession().cursor(cgraphdataalias) : nullptr) {
        for (int n = 1; n <= c->recCount(); ++n) {
            c->go(n);
            if (c->isDeleted()) continue;
            points.append({c->value(QStringLiteral("nx")).toDouble(), c->value(QStringLiteral("ny")).toDouble(),
                           c->value(QStringLiteral("cLabel")).toString().trimmed(),
                           int(c->value(QStringLiteral("nannottype")).toInt())});
        }
        c->goTop();
    }
    // Points with equal x keep their record order.
    std::stable_sort(points.begin(), points.end(),
                     [](const rt::ChartPoint& l, const rt::ChartPoint& r) { return l.x < r.x; });
    m_chart.setPoints(points);
    m_chart.setXAxisLabel(cxaxislabel);
    m_chart.setYAxisLabel(cyaxislabel);
    m_chart.setMainTitle(cmaintitle);
    m_chart.setSubtitle(csubtitle);
    rebuild();
    // At a negative x position the view keeps the size rebuild gave it, so a chart shrunk by
    // makeinvisible is not enlarged there.
    if (ngraphoriginalwidth > 0 && x() >= 0) AxGraph->resize(ngraphoriginalwidth, ngraphoriginalheight);
}
