/*
 * Resolves the program's path and launches it detached, without arguments, reporting whether it
 * started.
 */
#include "platform/ui/programstarter.h"

#include "platform/fs/paths.h"

#include <QProcess>

namespace rt::ui {

bool QtProgramStarter::start(const QString& program) {
    return QProcess::startDetached(rt::fs::resolve(program), {});
}

} // namespace rt::ui
