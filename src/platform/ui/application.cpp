/*
 * Wraps Qt's event dispatch so that a cancelled program stops its event loops, while other errors
 * go to one handler shared by the whole process, or to standard error when none is set.
 */
#include "platform/ui/application.h"

#include "platform/error.h"
#include "platform/ui/eventloop.h"

#include <cstdio>

namespace rt::ui {

namespace {
Application::ErrorHandler& handler() {
    // Built on first use, so a handler can be installed before the application object exists.
    static Application::ErrorHandler h;
    return h;
}
} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

void Application::setErrorHandler(ErrorHandler h) { handler() = std::move(h); }
const Application::ErrorHandler& Application::errorHandler() { return handler(); }

void Application::reportError(const rt::Error& error) {
    if (handler()) {
        handler()(error);
        return;
    }
    std::fprintf(stderr, "Error %d: %s\n", error.number(), qPrintable(error.message()));
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const ProgramCancelled&) {
        // Already ending: every loop has been told to stop.
        EventLoop::cancelProgram();
    } catch (const rt::Error& error) {
        reportError(error);
    } catch (const std::exception& error) {
        // Wrapped with number 0, so the handler deals with one error type.
        reportError(rt::Error(0, QString::fromLocal8Bit(error.what())));
    }
    return false;
}

} // namespace rt::ui
