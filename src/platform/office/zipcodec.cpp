/*
 * Loads the codec module on the first call and keeps the outcome in a static, so a load that gave
 * no object throws on each later call too.
 */
#include "platform/office/zipcodec.h"

#include "platform/office/documentserver.h"
#include "platform/sys/programmodule.h"

namespace rt::office {

const ZipCodec& zipCodec() {
    static const auto loaded = moduleObject<const ZipCodec>(kZipModuleFile, kZipCodecEntry);
    if (!loaded.object)
        throw Error(errc::DocumentServer,
                    QStringLiteral("Documents cannot be read or written: %1.").arg(loaded.failure),
                    QLatin1String(kZipModuleFile));
    return *loaded.object;
}

} // namespace rt::office
