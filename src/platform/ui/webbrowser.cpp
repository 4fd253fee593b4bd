#include "platform/ui/webbrowser.h"

#include <QDesktopServices>

namespace rt::ui {

bool QtWebBrowser::open(const QUrl& address) { return QDesktopServices::openUrl(address); }

QUrl webAddress(const QString& text) {
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.isRelative() || url.host().isEmpty()) return {};
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return {};
    return url;
}

} // namespace rt::ui
