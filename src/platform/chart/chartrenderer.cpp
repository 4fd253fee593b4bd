/*
 * Loads the chart module once and hands out its renderer.
 */
#include "platform/chart/chartrenderer.h"

#include "platform/error.h"
#include "platform/sys/programmodule.h"

namespace rt {

const ChartRenderer& chartRenderer() {
    // A failed load is kept too, so later calls throw without another try.
    static const auto loaded = moduleObject<const ChartRenderer>(kChartModuleFile, kChartRendererEntry);
    if (!loaded.object)
        throw Error(errc::FileNotFound,
                    QStringLiteral("The graph could not be drawn: %1.").arg(loaded.failure),
                    QLatin1String(kChartModuleFile));
    return *loaded.object;
}

} // namespace rt
