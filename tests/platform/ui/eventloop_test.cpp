/*
 * Drives the shared event loop and the application's error handler with timers queued beforehand,
 * because readEvents, runNested and runModal hold their caller until something inside ends them.
 * Cancellation and the error handler outlast a single call, so the tests that change them put them
 * back.
 */
#include "platform/error.h"
#include "platform/ui/application.h"
#include "platform/ui/eventloop.h"
#include "platform/ui/form.h"

#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

using rt::ui::EventLoop;

TEST(EventLoop, ClearEventsEndsTheMainLoop) {
    QTimer::singleShot(0, [] { EventLoop::clearEvents(); });
    EventLoop::readEvents();
    EXPECT_FALSE(EventLoop::isReading());
}

TEST(EventLoop, CancelEndsNestedAndMainLoopsAndThrowsInTheirCallers) {
    bool nestedThrew = false;
    QTimer::singleShot(0, [&] {
        try {
            EventLoop::runNested([](int) { QTimer::singleShot(0, [] { EventLoop::cancelProgram(); }); });
        } catch (const rt::ui::ProgramCancelled&) {
            nestedThrew = true;
        }
    });
    EXPECT_THROW(EventLoop::readEvents(), rt::ui::ProgramCancelled);
    EXPECT_TRUE(nestedThrew);
    // Cleared by hand so that later loops do not start cancelled.
    EventLoop::resetCancel();
    EXPECT_FALSE(EventLoop::isCancelled());
}

TEST(EventLoop, ModalWindowReturnsWhenHidden) {
    QWidget window;
    QTimer::singleShot(0, &window, [&] { window.hide(); });
    rt::ui::runModal(&window);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(EventLoop::depth(), 0);
}

TEST(Application, ErrorEscapingAnEventHandlerReachesTheHandler) {
    auto* app = qobject_cast<rt::ui::Application*>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);
    int seen = 0;
    rt::ui::Application::setErrorHandler([&](const rt::Error& e) { seen = e.number(); });
    QObject target;
    QTimer::singleShot(0, &target, [] { throw rt::Error(1709, "in use"); });
    // Nothing else here ends the loop, and the delay lets the throwing timer go first.
    QTimer::singleShot(10, [] { EventLoop::clearEvents(); });
    EventLoop::readEvents();
    // The handler refers to the local variable seen and must not outlive it.
    rt::ui::Application::setErrorHandler({});
    EXPECT_EQ(seen, 1709);
}
