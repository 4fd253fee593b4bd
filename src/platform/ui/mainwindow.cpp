#include "platform/ui/mainwindow.h"

#include "platform/env/setcommand.h"
#include "platform/value/datesettings.h"
#include "platform/value/datetext.h"

#include <QCloseEvent>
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
    if (QScreen* screen = this->screen()) setGeometry(screen->availableGeometry());
    showMaximized();
}

void MainWindow::setRedrawLocked(bool locked) {
    m_redrawLocked = locked;
    setUpdatesEnabled(!locked);
}

bool MainWindow::setBackgroundPicture(const QString& file) {
    QPixmap pixmap(file);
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
}

void MainWindow::setStatusMessage(const QString& text) {
    m_statusText = text;
    statusBar()->showMessage(text);
}

} // namespace rt::ui
