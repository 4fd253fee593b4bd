#pragma once
// agraphcontainer: the container of the lives-saved graph on the results page. It draws the
// rows of its graph data cursor (cgraphdataalias: nx, ny, cLabel, nannottype) as the lives-saved
// chart (rt::LivesSavedChart), in the order of nx, with the titles and axis labels it holds.
// Hidden (makeinvisible), it is out of sight, disabled and its chart has no size; shown again,
// the chart takes the size it was made with and comes to the front.
//
//   graph.cgraphdataalias = "cGraphData";  graph.cxaxislabel = "Observed Usage";
//   graph.makevisible();  graph.showgraph();   // the chart of the cursor's rows
#include "analysis/aqvcontrols.h"
#include "platform/chart/livessavedchart.h"

class QWidget;

class agraphcontainer : public aqvcontainer {
    Q_OBJECT
public:
    explicit agraphcontainer(QWidget* parent = nullptr);

    bool Init() override;
    void makevisible();
    void makeinvisible();
    // Loads the graph data cursor into the chart.
    void showgraph();
    // The chart as last loaded.
    const rt::LivesSavedChart& chart() const { return m_chart; }

    QString cgraphdataalias;
    QString cxaxislabel, cyaxislabel, cmaintitle, csubtitle;
    int ngraphoriginalheight = 0;
    int ngraphoriginalwidth = 0;
    QWidget* AxGraph = nullptr; // the chart's view (a QChartView)

private:
    void rebuild();
    rt::LivesSavedChart m_chart;
};
