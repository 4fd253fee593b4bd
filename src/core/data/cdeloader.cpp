#include "core/data/cdeloader.h"

#include "core/data/dataenvhost.h"
#include "core/data/openretry.h"
#include "platform/object/classregistry.h"
#include "platform/ui/services.h"

namespace {

const rt::ClassRegistration registration("core", "CDELoader", "ccontainer", [] { return new CDELoader; });

constexpr int kTries = 10;

// The environment of a class, made and set up; nullptr when the class does not exist or the
// environment refused creation.
std::shared_ptr<CDataEnvironment> make(const QString& className, bool& plErrorOccured) {
    std::unique_ptr<QObject> object;
    try {
        object = rt::ClassRegistry::instance().create(className);
    } catch (const rt::Error&) {
        return nullptr; // skipped as the ignoring trap skips it
    }
    auto* env = qobject_cast<CDataEnvironment*>(object.get());
    if (!env) return nullptr;
    object.release();
    std::shared_ptr<CDataEnvironment> owned(env);
    if (!owned->Init(&plErrorOccured)) return nullptr;
    return owned;
}

} // namespace

bool CDELoader::Init() {
    bool plErrorOccured = false;
    DataEnvHost* app = DataEnvHost::application();
    if (!clogenvironment.isEmpty() && app && app->keepLogTrack())
        if (!load(clogenvironment, ologenvironment, plErrorOccured)) return false;
    if (!cdataenvironment.isEmpty())
        if (!load(cdataenvironment, oDataEnvironment, plErrorOccured)) return false;
    afterdataload();
    return true;
}

bool CDELoader::load(const QString& className, std::shared_ptr<CDataEnvironment>& into,
                     bool& plErrorOccured) {
    // The flag is not cleared between tries: a try that never opens keeps the previous answer.
    for (int attempt = 0; attempt < kTries; ++attempt) {
        into.reset(); // the object of an earlier try goes first
        into = make(className, plErrorOccured);
        if (!plErrorOccured) break;
        if (into && into->lastError() && !mayclear(*into->lastError())) break; // no try will do better
    }
    DataEnvHost* app = DataEnvHost::application();
    if (plErrorOccured) {
        const std::optional<rt::Error> error = into ? into->lastError() : std::nullopt;
        const int number = error ? error->number() : 0;
        const QString message = error ? error->message() : QString();
        const QString title = app ? app->getAppString(QStringLiteral("APPNAME_LOC")) : QString();
        if (number == rt::errc::FileAccessDenied) {
            // A database that cannot be opened for writing (a read-only folder, a full disk):
            // its message names the file and the reason; the form is not made and the program
            // goes on.
            rt::ui::messageBox(message, 48, title);
            into.reset();
            return false;
        }
        rt::ui::messageBox(QStringLiteral("System Error!  ") + message, 16, title);
        if (!app) throw error ? *error : rt::Error(0, message);
        app->logError(number, message, QStringLiteral("CDataEnv"));
        app->setPromptOnExit(false);
        app->cancelProgram();
        return false;
    }
    if (app && app->databaseNotFound()) {
        app->setDatabaseNotFound(false);
        return false;
    }
    return true;
}

void CDELoader::Destroy() {
    oDataEnvironment.reset();
    ologenvironment.reset();
}
