#pragma once
// rt::ui::MainWindow: the run time's main window.
//
// It carries the caption, the menu bar (driven by MenuSystem), the toolbar dock areas, the status
// bar and a background picture centred in its client area.
// Closing it does not close it: the close box, like a session shutdown, calls the shutdown
// handler the program installed (the program then decides whether to end), and only a window
// without a handler closes at once.
//
//   MainWindow w;
//   w.setShutdownHandler([] { KeyboardBuffer::instance().push(Qt::ALT | Qt::Key_F4); });
//   w.close();  // the handler runs; the window stays open
//
// The redraw lock (the run time's LockScreen) stops painting until it is released.
//
// The status bar and its clock follow the run time's settings STATUS BAR and CLOCK at once, also
// when they change while the window is open: SET STATUS BAR OFF hides the bar, SET CLOCK STATUS
// (or ON) shows the time at its right end, updated every second.
#include <QImage>
#include <QMainWindow>
#include <functional>

class QLabel;
class QTimer;

namespace rt::ui {

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The one main window of the run; null before it is created.
    static MainWindow* instance();

    void setShutdownHandler(std::function<void()> handler) { m_onShutdown = std::move(handler); }
    const std::function<void()>& shutdownHandler() const { return m_onShutdown; }
    // Closes the window for good, without asking the shutdown handler.
    void closeForGood();

    // Maximised, also where no window manager does it: the window first takes the screen's
    // available area. Restored from maximised, its frame (title bar included) lies on the screen.
    void maximize();

    void setRedrawLocked(bool locked);
    bool isRedrawLocked() const { return m_redrawLocked; }

    // The background picture, centred: top and left are the larger of 0 and half the free space.
    bool setBackgroundPicture(const QString& file);
    void clearBackgroundPicture();
    QLabel* backgroundPicture() const { return m_picture; }

    void setStatusMessage(const QString& text);
    QString statusMessage() const { return m_statusText; }
    // The clock of the status bar; hidden while the setting CLOCK is off.
    QLabel* statusClock() const { return m_clock; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placePicture();
    void keepFrameOnScreen();
    void followSettings();
    void tick();

    std::function<void()> m_onShutdown;
    bool m_redrawLocked = false;
    bool m_closing = false;
    bool m_restoring = false; // restored from maximised, not yet placed by the window system
    QLabel* m_picture = nullptr;
    QString m_statusText;
    QLabel* m_clock = nullptr;
    QTimer* m_clockTimer = nullptr;
    int m_settingsListener = 0;
};

} // namespace rt::ui
