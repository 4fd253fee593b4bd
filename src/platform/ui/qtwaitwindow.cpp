/*
 * Shows a text in one reusable label and, unless noWait is set, blocks in a nested event loop
 * until the label goes away. The timer, a key press or click, and a new show() all lead to
 * clear(), which hides the label and quits the loop. m_loop holds the loop's id during a wait, and
 * clear() and eventFilter() go by it.
 */
#include "platform/ui/qtwaitwindow.h"

#include "platform/ui/eventloop.h"
#include "platform/ui/mainwindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <utility>

namespace rt::ui {

QtWaitWindow::QtWaitWindow() {
    m_timeout.setSingleShot(true);
    connect(&m_timeout, &QTimer::timeout, this, &QtWaitWindow::clear);
}

QtWaitWindow::~QtWaitWindow() {
    // Widgets may only go while the application lives; after it, the process is ending.
    if (QCoreApplication::instance())
        delete m_label.data();
}

void QtWaitWindow::ensureLabel() {
    if (m_label)
        return;
    m_label = new QLabel;
    m_label->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                            Qt::WindowDoesNotAcceptFocus);
    m_label->setAttribute(Qt::WA_ShowWithoutActivating);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_label->setMargin(6);
    m_label->setAutoFillBackground(true);
    m_label->setBackgroundRole(QPalette::ToolTipBase);
    m_label->setForegroundRole(QPalette::ToolTipText);
}

void QtWaitWindow::place() {
    QRect area;
    QWidget* owner = MainWindow::instance();
    if (!owner || !owner->isVisible())
        owner = QApplication::activeWindow();
    if (owner && owner != m_label)
        area = owner->frameGeometry();
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    // Sized before the move, as the position needs the final width: an owner frame from 0 to 999
    // across and a label 200 wide give x = 999 - 200 - 8 = 791.
    m_label->adjustSize();
    const int margin = 8;
    m_label->move(area.right() - m_label->width() - margin, area.top() + margin);
}

void QtWaitWindow::show(const QString& text, const WaitOptions& options) {
    // Ends an earlier window first, its wait included.
    clear();
    ensureLabel();
    m_label->setText(text);
    place();
    m_label->show();
    qApp->installEventFilter(this);
    // Started before the wait, which blocks; zero or less sets no time limit.
    if (options.timeoutSeconds > 0)
        m_timeout.start(static_cast<int>(options.timeoutSeconds * 1000));
    if (options.noWait)
        return;
    try {
        EventLoop::runNested([this](int id) { m_loop = id; });
    } catch (...) {
        // The loop has already been left, so clear() must not quit it.
        m_loop = 0;
        clear();
        throw;
    }
    m_loop = 0;
}

void QtWaitWindow::clear() {
    m_timeout.stop();
    qApp->removeEventFilter(this);
    if (m_label)
        m_label->hide();
    // m_loop is zeroed before the quit, so a second clear() finds nothing to end.
    if (m_loop)
        EventLoop::quitNested(std::exchange(m_loop, 0));
}

QLabel* QtWaitWindow::shownWidget() const {
    return m_label && m_label->isVisible() ? m_label.data() : nullptr;
}

bool QtWaitWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type t = event->type();
    const bool userAction = t == QEvent::KeyPress || t == QEvent::MouseButtonPress ||
                            t == QEvent::MouseButtonDblClick;
    if (!userAction || !m_label || !m_label->isVisible())
        return QObject::eventFilter(watched, event);
    // Read before clear(), which resets m_loop.
    const bool waiting = m_loop != 0;
    clear();
    return waiting;
}

} // namespace rt::ui
