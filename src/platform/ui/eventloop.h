#pragma once
// rt::ui::EventLoop: the run time's event loops (READ EVENTS and the modal forms' waits).
//
// The program runs one main loop (readEvents) and, inside it, one nested loop per modal form.
// clearEvents() ends the main loop; the loop returns once the current event handler has finished.
// cancelProgram() ends every loop at once: each exec() then throws ProgramCancelled in its caller,
// outside Qt's event dispatch, so the program's own code unwinds to the start-up program, which
// releases everything and ends. An error handler that must abandon all running code uses it.
//
//   rt::ui::EventLoop::readEvents();   // returns after clearEvents(), throws after cancelProgram()
#include <QList>
#include <QPointer>
#include <functional>
#include <stdexcept>

class QEventLoop;

namespace rt::ui {

struct ProgramCancelled : std::runtime_error {
    ProgramCancelled() : std::runtime_error("program cancelled") {}
};

class EventLoop {
public:
    // Runs the main event loop until clearEvents().
    static void readEvents();
    static void clearEvents();
    // Runs a nested loop until quitNested() is called with the id it gave, or the program is
    // cancelled. The id is handed to the callback before the loop starts.
    static void runNested(const std::function<void(int id)>& started);
    static void quitNested(int id);

    static void cancelProgram();
    static bool isCancelled();
    // For the start-up program when it starts again (tests run it more than once).
    static void resetCancel();
    static bool isReading();
    static int depth();
};

} // namespace rt::ui
