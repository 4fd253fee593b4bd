/*
 * Keeps help ids as dynamic properties on the widgets and, on F1, searches upwards from the focus
 * for the first id above 0.
 */
#include "platform/ui/helpshortcut.h"

#include <QApplication>
#include <QShortcut>
#include <QWidget>

namespace rt {

namespace {
const char* const kProperty = "HelpContextID";
}

void setHelpContextId(QWidget* widget, qint64 contextId) {
    widget->setProperty(kProperty, contextId);
}

// A widget without the property reads as 0, which the search takes as no id.
qint64 helpContextId(const QWidget* widget) {
    return widget->property(kProperty).toLongLong();
}

void showHelpForFocus(QWidget* window, HelpService& service) {
    QWidget* w = QApplication::focusWidget();
    if (!w || (w != window && !window->isAncestorOf(w)))
        w = window;
    // Stops at `window` even when that has a parent, so an id of its owner is not used.
    for (; w; w = w == window ? nullptr : w->parentWidget()) {
        const qint64 id = helpContextId(w);
        if (id > 0) {
            service.showContextId(id);
            return;
        }
    }
    service.showContents();
}

QShortcut* installHelpShortcut(QWidget* window, HelpService& service) {
    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_F1), window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, window,
                     [window, &service] { showHelpForFocus(window, service); });
    return shortcut;
}

} // namespace rt
