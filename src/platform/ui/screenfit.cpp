#include "platform/ui/screenfit.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QLayout>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace rt::ui {

namespace {

constexpr int kFramingMs = 2000; // how long after showing the window system's framing is awaited

bool placedByState(const QWidget* window) {
    return window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized);
}

// The window's frame: as shown, or as it will be shown at its position with these margins.
QRect frameOf(const QWidget* window, const QMargins& margins) {
    if (window->isVisible()) return window->frameGeometry();
    return QRect(window->pos(), window->size().grownBy(margins)); // a window's position is its frame's
}

void setClientSize(QWidget* window, const QSize& size) {
    if (window->minimumSize() == window->maximumSize()) window->setFixedSize(size);
    else window->resize(size);
}

// Waits, from the window's showing, for the window system to frame it, and then pulls the frame
// onto the screen once: it looks a few times in that time, as a window system may tell the frame
// without moving or resizing the window.
class FramingWatch : public QObject {
public:
    explicit FramingWatch(QWidget* window) : QObject(window), m_window(window) {
        window->installEventFilter(this);
    }
    void expect() {
        m_since.start();
        for (const int ms : {100, 500, 1000, kFramingMs})
            QTimer::singleShot(ms, this, [this] { check(); });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) expect();
        return false;
    }

private:
    void check() {
        if (!m_since.isValid()) return;
        if (m_since.elapsed() > kFramingMs) {
            m_since.invalidate();
            return;
        }
        const QScreen* screen = m_window->screen();
        if (!m_window->isVisible() || placedByState(m_window) || !screen ||
            screen->availableGeometry().contains(m_window->frameGeometry()))
            return;
        m_since.invalidate(); // once: the move below must not come back here
        keepOnScreen(m_window);
    }

    QWidget* m_window;
    QElapsedTimer m_since;
};

} // namespace

void place(QWidget* window, const QRect& frame, const QMargins& margins) {
    const QRect client = frame.marginsRemoved(margins);
    if (client.size() != window->size()) setClientSize(window, client.size());
    // Shown, a window's position is its frame's; before, the client's, so that the window system
    // frames it around the place given whether or not it knows the frame yet.
    if (window->isVisible()) window->move(frame.topLeft());
    else window->setGeometry(client);
}

QRect wholeWithin(const QRect& frame, const QMargins& margins, const QRect& area, const QSize& least) {
    const QSize client = frame.size()
                             .shrunkBy(margins)
                             .boundedTo(area.marginsRemoved(margins).size())
                             .expandedTo(least.boundedTo(frame.size().shrunkBy(margins)));
    QRect placed(frame.topLeft(), client.grownBy(margins));
    // Still larger than the area, it stands at the area's top left corner.
    placed.moveLeft(std::max(area.left(), std::min(placed.left(), area.right() + 1 - placed.width())));
    placed.moveTop(std::max(area.top(), std::min(placed.top(), area.bottom() + 1 - placed.height())));
    return placed;
}

QMargins frameMargins(QWidget* window) {
    if (window->isVisible()) {
        const QRect frame = window->frameGeometry(), client = window->geometry();
        return QMargins(client.left() - frame.left(), client.top() - frame.top(),
                        frame.right() - client.right(), frame.bottom() - client.bottom());
    }
    // Read from a window made already; making one here, before the window is shown, would change
    // how it is shown (its activation).
    const QMargins known = window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
    if (!known.isNull()) return known;
    // A window system that frames a window only once it is shown: the frame of the shown window
    // this one belongs to, which the window system frames alike.
    QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    return owner && owner->isVisible() ? frameMargins(owner) : QMargins();
}

void keepOnScreen(QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen || placedByState(window)) return;
    const QRect area = screen->availableGeometry();
    const QMargins margins = frameMargins(window);
    const QRect frame = frameOf(window, margins);
    if (area.contains(frame)) return;
    // What it holds needs its size hint; one without a hint (its controls placed by hand) needs
    // all of its size.
    const QSize hint = window->sizeHint();
    place(window, wholeWithin(frame, margins, area, hint.isValid() ? hint : window->size()), margins);
}

void fitOnScreen(QWidget* window) {
    if (!window || placedByState(window)) return;
    if (QLayout* layout = window->layout()) layout->activate(); // the hint takes in what it holds
    const QSize hint = window->sizeHint();
    if (hint.isValid() && (window->width() < hint.width() || window->height() < hint.height()))
        setClientSize(window, window->size().expandedTo(hint));
    keepOnScreen(window);
    watchFraming(window);
}

void watchFraming(QWidget* window) {
    FramingWatch* watch = nullptr;
    for (QObject* child : window->children())
        if (auto* w = dynamic_cast<FramingWatch*>(child)) watch = w;
    if (!watch) watch = new FramingWatch(window);
    if (window->isVisible()) watch->expect();
}

} // namespace rt::ui
