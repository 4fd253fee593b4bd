// The baseline of the start-up benchmark: a bare Qt main window that ends as soon as its event
// loop runs.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("QV"));
    window.showMaximized();
    QTimer::singleShot(0, &app, &QApplication::quit);
    return app.exec();
}
