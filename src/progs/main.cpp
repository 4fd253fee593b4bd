// The program's entry point: the program's QApplication, whose event dispatch hands every error
// that escapes an event handler to the start-up program's error handler, then the main program.
#include "platform/ui/application.h"
#include "progs/startup.h"

int main(int argc, char** argv) {
    rt::ui::Application app(argc, argv);
    return qvmain();
}
