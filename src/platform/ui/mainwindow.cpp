#include "platform/ui/mainwindow.h"
#include "platform/ui/picture.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>

namespace rt::ui {

namespace {
QPointer<MainWindow>& current() {
    static QPointer<MainWindow> window;
    return window;
}
} // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    current() = this;
    // The status bar comes with the first status message: made here, it would measure its text
    // before anything else of the start-up could go on (rt::ui::FontWarmUp).
    setCentralWidget(new QWidget(this));
}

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

void MainWindow::preloadBackgroundPicture(const QString& file) {
    m_preloadFile = file;
    m_preload = std::async(std::launch::async, [file] { return pictureImage(file); });
}

bool MainWindow::setBackgroundPicture(const QString& file) {
    QPixmap pixmap;
    if (m_preload.valid() && m_preloadFile == file)
        pixmap = QPixmap::fromImage(m_preload.get());
    else
        pixmap = picture(file);
    m_preload = {}; // a picture read for another file is not wanted (this waits for it)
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
