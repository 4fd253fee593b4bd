#include "platform/ui/mainwindow.h"
#include "platform/ui/picture.h"
#include "platform/ui/screenfit.h"

#include "platform/env/setcommand.h"
#include "platform/value/datesettings.h"
#include "platform/value/datetext.h"

#include <QCloseEvent>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QTime>
#include <QTimer>

namespace rt::ui {

namespace {
QPointer<MainWindow>& current() {
    static QPointer<MainWindow> window;
    return window;
}
} // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    current() = this;
    setCentralWidget(new QWidget(this));
    m_clock = new QLabel(this);
    m_clock->setObjectName(QStringLiteral("statusClock"));
    statusBar()->addPermanentWidget(m_clock);
    m_clockTimer = new QTimer(this);
    m_clockTimer->setInterval(1000);
    connect(m_clockTimer, &QTimer::timeout, this, &MainWindow::tick);
    m_settingsListener = env::addListener([this](const QString& name) {
        if (name == QLatin1String("CLOCK") || name == QLatin1String("STATUSBAR")) followSettings();
    });
    followSettings();
}

MainWindow::~MainWindow() { env::removeListener(m_settingsListener); }

void MainWindow::followSettings() {
    statusBar()->setVisible(env::statusBarOn());
    m_clock->setVisible(env::clockOn());
    if (env::clockOn()) {
        tick();
        m_clockTimer->start();
    } else {
        m_clockTimer->stop();
    }
}

void MainWindow::tick() { m_clock->setText(formatTime(QTime::currentTime(), currentDateSettings())); }

MainWindow* MainWindow::instance() { return current(); }

void MainWindow::closeForGood() {
    m_closing = true;
    close();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (m_closing || !m_onShutdown) {
        event->accept();
        return;
    }
    event->ignore();
    m_onShutdown();
}

void MainWindow::maximize() {
    // Where no window manager maximises, the window takes the free area itself. Its size without
    // the maximised state is that area too, frame and title bar included, so that restoring it
    // leaves the title bar on the screen.
    if (QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        winId(); // the window exists, so that its frame is known where the platform knows it
        const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
        setGeometry(area.marginsRemoved(frame));
    }
    showMaximized();
}

void MainWindow::keepFrameOnScreen() {
    QScreen* screen = this->screen();
    if (!screen || windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    const QRect area = screen->availableGeometry();
    const QRect frame = frameGeometry();
    if (area.contains(frame)) return;
    m_restoring = false; // once: the move below must not come back here
    const QMargins margins = frameMargins(this);
    setGeometry(wholeWithin(frame, margins, area).marginsRemoved(margins));
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    // Restored from maximised: as the window system places it (at once, or in a move or resize
    // soon after), its frame is pulled back onto the screen where it lies partly off, as when
    // the size it is restored to was the whole screen's. A window the user moves later is left
    // where the user puts it.
    if (!(change->oldState() & Qt::WindowMaximized) || isMaximized()) return;
    m_restoring = true;
    QTimer::singleShot(0, this, [this] {
        if (m_restoring) keepFrameOnScreen();
    });
    QTimer::singleShot(500, this, [this] { m_restoring = false; });
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    if (m_restoring) keepFrameOnScreen();
}

void MainWindow::setRedrawLocked(bool locked) {
    m_redrawLocked = locked;
    setUpdatesEnabled(!locked);
}

bool MainWindow::setBackgroundPicture(const QString& file) {
    const QPixmap pixmap = picture(file);
    if (pixmap.isNull()) return false;
    if (!m_picture) m_picture = new QLabel(centralWidget());
    m_picture->setPixmap(pixmap);
    m_picture->resize(pixmap.size());
    placePicture();
    m_picture->show();
    return true;
}

void MainWindow::clearBackgroundPicture() {
    delete m_picture;
    m_picture = nullptr;
}

void MainWindow::placePicture() {
    if (!m_picture) return;
    const QSize area = centralWidget()->size();
    const int top = std::max(0, qRound((area.height() - m_picture->height()) / 2.0));
    const int left = std::max(0, qRound((area.width() - m_picture->width()) / 2.0));
    m_picture->move(left, top);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    placePicture();
    if (m_restoring) keepFrameOnScreen();
}

void MainWindow::setStatusMessage(const QString& text) {
    m_statusText = text;
    statusBar()->showMessage(text);
}

} // namespace rt::ui
