/*
 * Loads the print module on the first call and hands out its print system.
 */
#include "platform/report/printsystem.h"

#include "platform/error.h"
#include "platform/sys/programmodule.h"

namespace rt {

PrintSystem& printSystem() {
    // A failed load is kept as well: later calls throw the same reason without trying again.
    static const auto loaded = moduleObject<PrintSystem>(kPrintModuleFile, kPrintSystemEntry);
    if (!loaded.object)
        throw Error(errc::PrinterNotReady,
                    QStringLiteral("Printing is not available: %1.").arg(loaded.failure),
                    QLatin1String(kPrintModuleFile));
    return *loaded.object;
}

} // namespace rt
