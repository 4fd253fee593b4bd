/*
 * Answers the data environments' requests by passing them on to the application object, the global
 * string, message and log functions, goSetup and the event loop. It keeps no state beyond a
 * reference to the application, so the not-found flag that one call sets is read back from there.
 */
#include "core/data/appdataenvhost.h"

#include "core/app/capplication.h"
#include "core/app/errorlog.h"
#include "core/app/happlication.h"
#include "core/settings/csetup.h"
#include "core/strings/messages.h"
#include "core/strings/stringtables.h"
#include "platform/ui/eventloop.h"

QString AppDataEnvHost::getsetting(const QString& section, const QString& entry,
                                   const QString& defaultValue) {
    return m_app.getsetting(section, entry, defaultValue);
}

QString AppDataEnvHost::getString(const QString& key) { return GetString(key); }

QString AppDataEnvHost::getAppString(const QString& key) {
    return GetString(key, QStringLiteral("appincl"));
}

void AppDataEnvHost::errorMsg(const QString& text) { ErrorMsg(text); }

void AppDataEnvHost::setDatabaseNotFound(bool notFound) { m_app.ldatabasenotfound = notFound; }

bool AppDataEnvHost::databaseNotFound() { return m_app.ldatabasenotfound; }

bool AppDataEnvHost::keepLogTrack() {
    // The flag is read from happlication; with another kind of application the cast gives null and
    // the answer is false.
    const auto* housing = qobject_cast<const happlication*>(&m_app);
    return housing && housing->lkeeplogtrack;
}

void AppDataEnvHost::logError(int number, const QString& message, const QString& program) {
    appendErrorLog(number, message, program, 0);
}

void AppDataEnvHost::setPromptOnExit(bool prompt) {
    // Without a setup object the request is dropped.
    if (goSetup) goSetup->lPromptOnExit = prompt;
}

void AppDataEnvHost::cancelProgram() { rt::ui::EventLoop::cancelProgram(); }
