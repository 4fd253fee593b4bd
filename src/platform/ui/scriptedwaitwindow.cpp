/*
 * Stands in for a wait window by recording each call without blocking.
 */
#include "platform/ui/scriptedwaitwindow.h"

namespace rt::ui {

void ScriptedWaitWindow::show(const QString& text, const WaitOptions& options) {
    m_shown.append({text, options});
    // A waiting window also takes away an earlier noWait text.
    m_current = options.noWait ? text : QString();
}

void ScriptedWaitWindow::clear() {
    ++m_clears;
    m_current.clear();
}

void ScriptedWaitWindow::forget() {
    m_shown.clear();
    m_clears = 0;
}

} // namespace rt::ui
