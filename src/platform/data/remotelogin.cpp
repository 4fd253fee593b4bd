/*
 * Logs the program in to its remote data while holding an exclusive open of a local table as a
 * lock between users. Errors of the rt::Error kind raised on the way end in a Failed outcome
 * instead of reaching the caller, and the handle in a Connected outcome is what disconnect() later
 * needs.
 */
#include "platform/data/remotelogin.h"

#include "platform/data/connectionstring.h"
#include "platform/data/datasession.h"
#include "platform/data/remoteconnections.h"
#include "platform/fs/paths.h"

#include <QElapsedTimer>
#include <QThread>

namespace rt {

namespace {

const QString kDatabase = QStringLiteral("TARVO");
const QString kTable = QStringLiteral("LOCALDAT");
const QString kView = QStringLiteral("RV_CONNECT");
constexpr int kRetryPauseMs = 100;

// LOCALDAT opened exclusively, retried while another user holds it; nullptr when the wait ends.
std::unique_ptr<Cursor> lockedTable(Database& db, int waitMs) {
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        try {
            return Cursor::table(db, kTable, true);
        } catch (const Error& e) {
            if (e.number() != errc::FileInUseByAnother && e.number() != errc::FileInUse) throw;
        }
        // The time is checked after an attempt, so a wait of 0 still tries once.
        if (clock.elapsed() >= waitMs) return nullptr;
        QThread::msleep(kRetryPauseMs);
    }
}

RemoteLogin::Outcome failed(const QString& why) {
    RemoteLogin::Outcome o;
    o.status = RemoteLogin::Failed;
    o.error = why;
    return o;
}

} // namespace

RemoteLogin::Outcome RemoteLogin::connect(DataSession& session, const QString& folder,
                                          const CredentialProvider& credentials, int lockWaitMs) {
    try {
        Database& db = session.openDatabase(fs::resolve(folder + kDatabase + QStringLiteral(".DBC")));
        const std::optional<ViewDefinition> view = db.catalog().view(kView);
        if (!view || view->connection.isEmpty())
            return failed(QStringLiteral("The remote view %1 is not defined.").arg(kView));
        std::unique_ptr<Cursor> table = lockedTable(db, lockWaitMs);
        if (!table) {
            Outcome o;
            o.status = NotLocked;
            return o;
        }
        table->goTop();
        const QString templ = table->value(QStringLiteral("mstring")).toString().trimmed();
        const CredentialProvider::Login login = credentials.login();
        QString filled = ConnectionString::fill(templ, login.id, login.password);
        Outcome o;
        // Taken before the open, because the filled text is blanked afterwards whether the open
        // succeeds or throws.
        o.connectionString = ConnectionString::withoutPassword(filled);
        try {
            o.handle = RemoteConnections::open(view->connection, filled);
        } catch (...) {
            filled.fill(QLatin1Char(' '));
            throw;
        }
        filled.fill(QLatin1Char(' '));
        try {
            session.open(Cursor::view(db, kView));
        } catch (...) {
            // The connection is already registered by now, and a Failed outcome carries handle 0,
            // so the caller could not close it.
            RemoteConnections::close(o.handle);
            throw;
        }
        // Held until the view is open too, so the next user's login starts only after this one is
        // complete.
        table.reset(); // the lock ends with the table's open
        o.status = Connected;
        return o;
    } catch (const Error& e) {
        return failed(e.message());
    }
}

void RemoteLogin::disconnect(DataSession& session, int handle) {
    // NotLocked and Failed outcomes leave the handle at 0, so they can be passed here unchanged.
    if (handle <= 0) return;
    // The view runs on the connection, so it is closed first.
    if (session.areaOf(kView) > 0) session.close(kView);
    RemoteConnections::close(handle);
    session.closeAll();
}

} // namespace rt
