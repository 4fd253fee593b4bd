#pragma once
// rt::ui::WaitWindow: the small message window at the top right of the main window.
//
// A waiting window stops the program until the user presses a key or clicks, or until its
// timeout has passed. A window shown with noWait lets the program go on at once; it stays until
// the next key press or click, its timeout, clear(), or the next window takes its place.
//
//   rt::ui::waitWindow("Going to check file : A.DBF", {.noWait = true});  // goes on
//   rt::ui::waitWindow("Cannot instantiate class 'x' directly!", {.timeoutSeconds = 2});
//   rt::ui::pressAnyKey();  // "Press any key to continue..." until a key
//
// The real window is rt::ui::QtWaitWindow; tests install rt::ui::ScriptedWaitWindow.
#include <QString>

namespace rt::ui {

struct WaitOptions {
    bool noWait = false;
    double timeoutSeconds = 0; // 0: no timeout
};

class WaitWindow {
public:
    virtual ~WaitWindow() = default;
    virtual void show(const QString& text, const WaitOptions& options) = 0;
    // Takes the window away, whatever kind it is.
    virtual void clear() = 0;
};

} // namespace rt::ui
