/*
 * Builds a form's data from lists of class names: Init finds the database, creates the listed
 * cursors and relations as child objects, and opens them in the data session. Opening, closing and
 * looking up a member all walk those children. The database must be known before the cursors are
 * created, because a cursor takes its name from cdefaultdatabase, and the relations follow the
 * cursors they join. OpenTables repeats failed openings for a limited time, and the destructor
 * closes the cursors.
 */
#include "core/data/cdataenvironment.h"

#include "core/data/ccursor.h"
#include "core/data/crelation.h"
#include "core/data/dataenvhost.h"
#include "core/data/openretry.h"
#include "core/strings/messages.h"
#include "platform/data/datasession.h"
#include "platform/fs/paths.h"
#include "platform/fs/searchpath.h"
#include "platform/object/classregistry.h"
#include "platform/object/objectproperty.h"
#include "platform/ui/services.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <QTime>
#include <typeinfo>

namespace {

const rt::ClassRegistration registration("core", "CDataEnvironment", "dataenvironment",
                                         [] { return new CDataEnvironment; });

constexpr double kPassSeconds = 1.0;

void showError(const QString& text) {
    if (DataEnvHost* app = DataEnvHost::application()) {
        app->errorMsg(text);
        return;
    }
    rt::ui::beep();
    rt::ui::messageBox(text, 48);
}

} // namespace

// The session current at creation is stored, so a later change of current session does not move
// the cursors. It must outlive the environment, whose destructor still uses it.
CDataEnvironment::CDataEnvironment(QObject* parent)
    : QObject(parent), m_session(&rt::DataSession::current()) {}

CDataEnvironment::~CDataEnvironment() {
    // Runs while the child cursors still exist, since QObject deletes them only after this body.
    // An exception leaving a destructor would end the program.
    try {
        CloseTables();
    } catch (const rt::Error& e) {
        qWarning("Closing the data environment failed: %d %s", e.number(), e.what());
    }
}

bool CDataEnvironment::Init(bool* plErrorOccured) {
    if (typeid(*this) == typeid(CDataEnvironment)) { // the abstract base
        abstractNotice(rt::className(this));
        return false;
    }
    cdefaultdatabase = GetDefaultDatabase();
    // isFile also refuses a folder, so the current path that GetDefaultDatabase falls back to ends
    // here with the message.
    if (cdefaultdatabase.isEmpty() || !QFileInfo(cdefaultdatabase).isFile()) {
        DataEnvHost* app = DataEnvHost::application();
        const QString message = app ? app->getString(QStringLiteral("CANNOTFINDDATABASE_LOC"))
                                    : QStringLiteral("CANNOTFINDDATABASE_LOC");
        showError(message + QLatin1Char(' ') + cdefaultdatabasename);
        if (app) app->setDatabaseNotFound(true);
        return false;
    }
    LoadCursors();
    addMembers(aCursors, true);
    // The number counts from 1, so 2 takes aCursors[1]. A number out of range, or a cursor that
    // was not created, leaves InitialSelectedAlias as it was.
    if (ninitialselectedalias >= 1 && ninitialselectedalias <= aCursors.size())
        if (CCursor* first = cursorMember(aCursors[ninitialselectedalias - 1]))
            InitialSelectedAlias = first->Alias;
    LoadRelations();
    addMembers(aRelations, false);
    const bool failed = OpenTables();
    // Init still returns true when opening failed; the caller learns of it through this flag and
    // may pass null.
    if (plErrorOccured) *plErrorOccured = failed;
    return true;
}

// One member per class name, "o" + the name; a class that does not exist, or a cursor that
// refuses creation, adds no member.
void CDataEnvironment::addMembers(const QStringList& classes, bool cursors) {
    for (const QString& name : classes) {
        std::unique_ptr<QObject> object;
        try {
            object = rt::ClassRegistry::instance().create(name);
        } catch (const rt::Error&) {
            continue;
        }
        if (!object) continue;
        if (cursors) {
            CCursor* c = qobject_cast<CCursor*>(object.get());
            // A refused object is destroyed by its unique_ptr. It has no parent yet, so Init is
            // handed the environment.
            if (!c || !c->Init(this)) continue;
        } else {
            CRelation* r = qobject_cast<CRelation*>(object.get());
            if (!r || !r->Init(this)) continue;
        }
        object->setObjectName(QStringLiteral("o") + name);
        // The environment owns the object from here, so the unique_ptr must let go or the member
        // would be deleted at the end of this turn.
        object->setParent(this);
        object.release();
    }
}

QString CDataEnvironment::GetDefaultDatabase() {
    QString result;
    if (DataEnvHost* app = DataEnvHost::application()) {
        if (cdefaultdatabasename.isEmpty()) return QDir::currentPath();
        const QString use = app->getsetting(QStringLiteral("Data Settings"),
                                            QStringLiteral("Use Local Data"), QStringLiteral("YES"));
        // A missing setting counts as YES; case is ignored, and another text, such as NO, selects
        // the remote section.
        luselocaldata = use.toUpper() == QLatin1String("YES");
        return databaseInSection(luselocaldata);
    }
    // Without a host a database is looked for only when DEBUG.TXT is on the search path: first the
    // session's current one, then the one under DATA. Otherwise the result stays empty and the
    // current folder is returned.
    if (!rt::fs::findOnPath(QStringLiteral("DEBUG.TXT")).isEmpty()) {
        if (rt::Database* db = m_session->currentDatabase())
            result = db->file();
        else
            result = rt::fs::findOnPath(QStringLiteral("DATA\\") + cdefaultdatabasename + QStringLiteral(".DBC"));
    }
    return result.isEmpty() ? QDir::currentPath() : rt::fs::resolve(result);
}

QString CDataEnvironment::databaseInSection(bool local) const {
    DataEnvHost* app = DataEnvHost::application();
    if (!app || cdefaultdatabasename.isEmpty()) return QDir::currentPath();
    const QString section = app->getAppString(local ? QStringLiteral("DBCLOCATION_LOCALKEY")
                                                    : QStringLiteral("DBCLOCATION_REMOTEKEY"));
    QString folder = app->getsetting(section, cdefaultdatabasename, QString()).trimmed();
    if (!folder.endsWith(QLatin1Char('\\'))) folder += QLatin1Char('\\');
    return rt::fs::resolve(folder + cdefaultdatabasename + QStringLiteral(".DBC"));
}

double CDataEnvironment::secondsSinceMidnight() const {
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

// Opens every cursor member not yet open, then makes the relations; false when any failed.
bool CDataEnvironment::openMembers() {
    bool ok = true;
    for (CCursor* c : findChildren<CCursor*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Skipping open cursors lets OpenTables call this again after a partial failure and retry
        // just those that failed.
        if (c->isOpen(*m_session)) continue;
        try {
            c->open(*m_session);
        } catch (const rt::Error& e) {
            // A failure does not stop the loop; the last one is kept and decides whether
            // OpenTables tries again.
            m_lastError = e;
            ok = false;
        }
    }
    if (!ok) return false;
    // The relations, once every cursor they join is open.
    for (CRelation* r : findChildren<CRelation*>(QString(), Qt::FindDirectChildrenOnly)) {
        try {
            r->open(*m_session);
        } catch (const rt::Error& e) {
            m_lastError = e;
            ok = false;
        }
    }
    return ok;
}

// Only a failure that may clear (openretry.h) is tried again, after a pause; any other ends
// the tries at once.
bool CDataEnvironment::OpenTables() {
    bool failed = true;
    const auto lasting = [this] { return m_lastError && !mayclear(*m_lastError); };
    // There are at most two passes, and a pass tries at least once because the time is tested
    // after the attempt.
    for (int pass = 0; pass < 2 && failed && !lasting(); ++pass) {
        const double start = secondsSinceMidnight();
        for (;;) {
            failed = !openMembers();
            if (!failed || lasting()) break;
            rt::ui::waitWindow(QStringLiteral("Opening Database."), {.noWait = true});
            QThread::msleep(kOpenPauseMs);
            const double now = secondsSinceMidnight();
            // A pass begun at 10.0 ends at the first check after 11.0. The clock returns to 0 at
            // midnight: with a start of 86399.5 and a now of 0.2 the difference is negative, and
            // without the second test the pass could run on for nearly a day.
            if (now - start > kPassSeconds || now < start) break; // time is up, or midnight passed
        }
    }
    if (!failed && ninitialselectedalias >= 1 && ninitialselectedalias <= aCursors.size())
        if (CCursor* first = cursorMember(aCursors[ninitialselectedalias - 1]))
            if (!first->Database.isEmpty()) // a free-table cursor has no database
                m_session->setCurrentDatabase(first->Database);
    return failed;
}

void CDataEnvironment::CloseTables() {
    int error = 0;
    // The other cursors are still closed after a failure; the first error number is kept and
    // thrown at the end.
    for (CCursor* c : findChildren<CCursor*>(QString(), Qt::FindDirectChildrenOnly)) {
        try {
            c->close(*m_session);
        } catch (const rt::Error& e) {
            // A cursor the form closed already is what closing passes over.
            if (e.number() != rt::errc::AliasNotFound && error == 0) error = e.number();
        }
    }
    if (error != 0)
        throw rt::Error(error, QStringLiteral("Closing the cursors of %1 failed.").arg(objectName()));
}

// Searches direct children and ignores case, so OV_BUGS finds ov_Bugs.
QObject* CDataEnvironment::member(const QString& name) const {
    for (QObject* child : children())
        if (child->objectName().compare(name, Qt::CaseInsensitive) == 0) return child;
    return nullptr;
}

CCursor* CDataEnvironment::cursorMember(const QString& className) const {
    // The cast gives null both for a missing member and for one that is no cursor.
    return qobject_cast<CCursor*>(member(QStringLiteral("o") + className));
}
