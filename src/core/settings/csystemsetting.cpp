#include "core/settings/csystemsetting.h"

#include "core/strings/messages.h"
#include "platform/object/classregistry.h"
#include "platform/value/numberformat.h"

#include <cmath>

namespace {
// The abstract store is refused: its factory makes nothing, with the beep and notice.
const rt::ClassRegistration registration("core", "CSystemSetting", "ccontainer", []() -> QObject* {
    abstractNotice(QStringLiteral("CSystemSetting"));
    return nullptr;
});
} // namespace

std::optional<QString> CSystemSetting::storedText(const rt::Value& value) {
    if (value.isNull()) return std::nullopt;
    if (value.isText()) return value.toString();
    if (!value.isNumber() || !std::isfinite(value.toDouble())) return std::nullopt;
    const QString text = rt::formatNumber(value.toDouble(), 10, 0);
    // Asterisks would lose the number: one too wide for ten characters is written in full.
    return text.startsWith(u'*') ? rt::formatFixed(value.toDouble(), 0) : text;
}
