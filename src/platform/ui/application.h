#pragma once
// rt::ui::Application: the QApplication of the program, with the run time's error handler.
//
// Every rt::Error (or other exception) that escapes an event handler ends in notify(), the one
// place where Qt dispatches events; there it goes to the handler the program installed (the
// start-up program's global error handler), never further into Qt. Without a handler the error is
// written to the standard error stream and the event is dropped.
//
//   rt::ui::Application app(argc, argv);
//   rt::ui::Application::setErrorHandler([](const rt::Error& e) { ... });
#include <QApplication>
#include <functional>

namespace rt {
class Error;
}

namespace rt::ui {

class Application : public QApplication {
    Q_OBJECT
public:
    using ErrorHandler = std::function<void(const rt::Error&)>;

    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    static void setErrorHandler(ErrorHandler handler);
    static const ErrorHandler& errorHandler();
    // Hands an error to the installed handler as notify() does; for code that catches errors of
    // its own callbacks outside the event dispatch.
    static void reportError(const rt::Error& error);
};

} // namespace rt::ui
