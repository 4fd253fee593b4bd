#pragma once
// rt::ui::ScriptedWaitWindow: the wait window of the tests.
//
// It records every window shown with its options. A waiting window returns at once, as if the
// user had pressed a key; a window shown with noWait stays current() until clear() or the next
// window.
#include "platform/ui/waitwindow.h"

#include <QList>

namespace rt::ui {

struct ShownWait {
    QString text;
    WaitOptions options;
};

class ScriptedWaitWindow : public WaitWindow {
public:
    void show(const QString& text, const WaitOptions& options) override;
    void clear() override;

    const QList<ShownWait>& shown() const { return m_shown; }
    // The text on screen now: that of a noWait window not yet taken away, else empty.
    const QString& current() const { return m_current; }
    int clears() const { return m_clears; }
    void forget();

private:
    QList<ShownWait> m_shown;
    QString m_current;
    int m_clears = 0;
};

} // namespace rt::ui
