#pragma once
// rt::ChartRenderer: what draws the lives-saved graph with Qt Charts. It lives in a module of its
// own, libqvchart.so in the program's folder, which the first graph made or printed loads: the
// start-up then neither loads nor relocates Qt Charts and the OpenGL libraries it brings. The
// module hands its renderer over through one entry point, qv_chart_renderer.
//
//   const rt::ChartRenderer& renderer = rt::chartRenderer();   // loads the module, once
//   QChart* chart = renderer.createChart(livesSaved);
class QChart;
class QPainter;
class QRectF;
class QWidget;

namespace rt {

class LivesSavedChart;

class ChartRenderer {
public:
    // A new chart (QChart) of the graph; the caller owns it.
    virtual QChart* createChart(const LivesSavedChart& graph) const = 0;
    // A new view (QChartView) of a new chart of the graph, owned by the parent.
    virtual QWidget* createView(const LivesSavedChart& graph, QWidget* parent) const = 0;
    // The graph drawn into the rectangle of the painter's device.
    virtual void paint(const LivesSavedChart& graph, QPainter& painter, const QRectF& deviceRect) const = 0;

protected:
    ~ChartRenderer() = default;
};

// The module's renderer, loaded on first use by any thread. When the module cannot be loaded,
// every call throws rt::Error saying so.
const ChartRenderer& chartRenderer();

// The module's file name and the name of its entry point, a function of no arguments that
// returns its renderer.
inline constexpr const char* kChartModuleFile = "libqvchart.so";
inline constexpr const char* kChartRendererEntry = "qv_chart_renderer";

} // namespace rt
