#include "admin/startuplogin.h"

#include "admin/storedpassword.h"
#include "core/app/capplication.h"
#include "core/app/doform.h"
#include "core/app/errorlog.h"
#include "core/data/sampledataenvironment.h"
#include "platform/data/cursor.h"
#include "platform/data/database.h"
#include "platform/error.h"
#include "platform/fs/paths.h"
#include "platform/object/procedureregistry.h"

namespace {

const rt::ProcedureRegistration registration("", "StartupLogin", [](const QList<rt::Value>&) {
    return rt::Value(StartupLogin());
});

// The users of the housing database the login reads, found as its data environment finds it.
bool anyuserpassword() {
    SampleDataEnvironment where(QStringLiteral("TARVO"), {}, {});
    const QString file = where.GetDefaultDatabase();
    if (file.isEmpty() || !rt::fs::isFile(file)) return false;
    try {
        const auto db = rt::Database::open(file);
        // The view of local or remote data, as the login's cursor opens it.
        const QString view = (where.luselocaldata ? QStringLiteral("lv_") : QStringLiteral("rv_")) +
                             QStringLiteral("UserMast");
        const auto users = rt::Cursor::view(*db, view);
        return StoredPassword::anyset(*users);
    } catch (const rt::Error&) {
        return false;
    }
}

} // namespace

bool loginturnedon() {
    if (!goApp) return false;
    if (!goApp->getsetting(QStringLiteral("Security"), QStringLiteral("Master Password"))
             .trimmed()
             .isEmpty())
        return true;
    return anyuserpassword();
}

bool StartupLogin() {
    if (!goApp || !goApp->lallowsecurity || !loginturnedon()) return true;
    // Nobody is logged in until the login passes: the start's master user is not kept.
    goApp->lmasteruser = false;
    goApp->cuserid.clear();
    const QVariant made = DoForm(QStringLiteral("PasswordForm"));
    if (!goApp) return false;
    const bool passed = made != QVariant(false) && !goApp->lnorights &&
                        (goApp->lmasteruser || !goApp->cuserid.isEmpty());
    if (passed) return true;
    if (made == QVariant(false))
        writeFatalMessage(QStringLiteral("The login could not be made: the program ends."));
    else if (goApp->lloginlimitreached)
        writeFatalMessage(QStringLiteral("The login failed too many times: the program ends."));
    else
        writeFatalMessage(
            QStringLiteral("The login was cancelled or did not pass: the program ends."));
    return false;
}
