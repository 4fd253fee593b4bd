#pragma once
// rt::ui::FontWarmUp: reads the system's fonts on a thread of its own while the start-up goes on.
//
// Qt fills its font database (every font of the system, read through fontconfig) the first time
// a text is measured, and that takes a good part of a start. Made as the start-up begins, a warm-up
// fills it in the background while the program reads its catalogue, settings and tables; the
// first text the program measures then waits only for what is left. Qt's font database may be
// used from any thread. The object waits for its thread when it goes.
//
//   const rt::ui::FontWarmUp fonts;   // needs the application object
//   ... work that measures no text ...
#include <thread>

namespace rt::ui {

class FontWarmUp {
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

private:
    std::thread m_thread;
};

} // namespace rt::ui
