// The baseline of the start-up benchmark: a bare Qt main window that shows what the program's
// main window shows at its plainest (a menu bar with five pads, a status bar with a message and
// one line of text, so that it loads fonts as the program does) and ends as soon as its event
// loop runs, as the program does under QV_EXIT_WHEN_READY.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("QV Traffic Safety Benefits"));
    for (const char* pad : {"&File", "&Edit", "&Modules", "&Window", "&Help"})
        window.menuBar()->addMenu(QString::fromLatin1(pad))->addAction(QStringLiteral("E&xit"));
    window.setCentralWidget(new QLabel(QStringLiteral("Traffic safety benefits"), &window));
    window.statusBar()->showMessage(QStringLiteral("Ready"));
    window.showMaximized();
    QTimer::singleShot(0, &app, &QApplication::quit);
    return app.exec();
}
