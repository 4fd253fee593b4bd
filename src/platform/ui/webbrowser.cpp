/*
 * Tests whether a text is a strict http or https URL, and hands addresses to the desktop's URL
 * handler.
 */
#include "platform/ui/webbrowser.h"

#include <QDesktopServices>
#include <QUrl>

namespace rt::ui {

bool isWebAddress(const QString& address) {
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // The scheme alone is not enough: "https:" has no host and is refused.
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

bool QtWebBrowser::open(const QString& address) {
    return QDesktopServices::openUrl(QUrl(address.trimmed(), QUrl::StrictMode));
}

} // namespace rt::ui
