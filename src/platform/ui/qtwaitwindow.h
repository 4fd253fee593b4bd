#pragma once
// rt::ui::QtWaitWindow: the wait window as a small frameless window at the top right of the
// main window (of the active window before there is one, of the screen when there is none).
//
// While it is shown it watches the whole application for a key press or a mouse click: a
// waiting window ends its wait on one and swallows it; a window shown with noWait just goes
// away and lets the key or click through to where it was going. A waiting window waits in a nested
// rt::ui::EventLoop: when the program is cancelled, it goes and show() throws ProgramCancelled.
#include "platform/ui/waitwindow.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

class QLabel;

namespace rt::ui {

class QtWaitWindow : public QObject, public WaitWindow {
    Q_OBJECT
public:
    QtWaitWindow();
    ~QtWaitWindow() override;

    void show(const QString& text, const WaitOptions& options) override;
    void clear() override;

    // The window's widget while it is shown, else nullptr (for tests).
    QLabel* shownWidget() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
    void ensureLabel();

    QPointer<QLabel> m_label;
    QTimer m_timeout;
    int m_loop = 0; // the nested rt::ui::EventLoop of a waiting window
};

} // namespace rt::ui
