/*
 * Opens free tables of the program's METADATA and INCLUDE folders in the current data session
 * under the aliases their users expect. Each function first opens the table under a scratch alias,
 * then passes that alias and the final one to MakeUpdatableCursor. The three functions are also
 * registered as procedures, so they can be called by name.
 */
#include "housing/metadatacopies.h"

#include "core/data/cselect.h"
#include "core/data/recordprocs.h"
#include "platform/data/cursor.h"
#include "platform/data/datasession.h"
#include "platform/error.h"
#include "platform/fs/paths.h"
#include "platform/object/procedureregistry.h"

#include <QRegularExpression>

namespace {

// The procedures return true whenever they return at all; a failure reaches the caller as a thrown
// error, not as false.
const rt::ProcedureRegistration regOthUtil("hincprog", "UseMetaDataOtehrUtility", [](const QList<rt::Value>&) {
    UseMetaDataOtehrUtility();
    return rt::Value(true);
});
const rt::ProcedureRegistration regRepoList("hincprog", "UseMetaDataRepoList", [](const QList<rt::Value>&) {
    UseMetaDataRepoList();
    return rt::Value(true);
});
const rt::ProcedureRegistration regInclude("hincprog", "UseIncludeFile", [](const QList<rt::Value>& a) {
    UseIncludeFile(a.value(0).toString(), a.value(1).toString());
    return rt::Value(true);
});

// Looked up at each call and not kept, so the work happens in whichever session is current then.
rt::DataSession& session() { return rt::DataSession::current(); }

void closeIfOpen(const QString& alias) {
    if (session().cursor(alias)) session().close(alias);
}

// Every row of a free table under the scratch alias; error 1 when the file is not there.
void readInto(const QString& file, const QString& scratch) {
    // Checked before the scratch alias is closed, so a missing file leaves that cursor as it was.
    if (!rt::fs::isFile(file))
        throw rt::Error(rt::errc::FileNotFound, QStringLiteral("File '%1' does not exist.").arg(file), file);
    closeIfOpen(scratch);
    session().open(rt::Cursor::freeTable(file), scratch);
}

// The utility catalogue's layout, for an installation that has none.
std::unique_ptr<rt::Cursor> emptyUtilityCatalogue() {
    return rt::Cursor::create({{QStringLiteral("cfullname"), rt::Type::Character, 40},
                               {QStringLiteral("cdesc"), rt::Type::Memo},
                               {QStringLiteral("laccess"), rt::Type::Logical},
                               {QStringLiteral("mcustomacc"), rt::Type::Memo},
                               {QStringLiteral("cclass"), rt::Type::Character, 30},
                               {QStringLiteral("mprocedure"), rt::Type::Memo}});
}

} // namespace

// The name becomes part of a path, so after trimming it must be a plain identifier: letters,
// digits and underscores, not starting with a digit. A name with a dot, a slash or a backslash
// throws. For example, "units" gives units.dbf in the INCLUDE folder that lies beside PROGS in the
// program folder.
QString includeFile(const QString& tcTableName) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    const QString name = tcTableName.trimmed();
    if (!plain.match(name).hasMatch())
        throw rt::Error(rt::errc::InvalidArgument, QStringLiteral("Invalid table name '%1'.").arg(name), name);
    return rt::fs::resolve(QStringLiteral("..\\INCLUDE\\") + name + QStringLiteral(".dbf"),
                           rt::fs::programFolder() + QStringLiteral("/PROGS"));
}

// A missing catalogue file is no error here: OthUtil is then made from the empty layout, so
// callers find the same columns either way.
void UseMetaDataOtehrUtility() {
    CSelect keep;
    keep.Init();
    const QString scratch = QStringLiteral("OthUtil1");
    const QString file = rt::fs::resolve(QStringLiteral("METADATA\\OthUtil.DBF"));
    if (rt::fs::isFile(file)) {
        readInto(file, scratch);
    } else {
        // This branch does not pass through readInto, so it has to free the scratch alias itself.
        closeIfOpen(scratch);
        session().open(emptyUtilityCatalogue(), scratch);
    }
    MakeUpdatableCursor(scratch, QStringLiteral("OthUtil"));
}

// Unlike the utility catalogue, the report list must exist; without its file readInto throws and
// MakeUpdatableCursor is not reached.
void UseMetaDataRepoList() {
    CSelect keep;
    keep.Init();
    const QString scratch = QStringLiteral("REPOLIST1");
    readInto(rt::fs::resolve(QStringLiteral("METADATA\\REPOLIST.DBF")), scratch);
    MakeUpdatableCursor(scratch, QStringLiteral("repolist"));
}

void UseIncludeFile(const QString& tcTableName, const QString& tcAlias) {
    // A blank table name does nothing; it has to be caught here because includeFile would throw on
    // it.
    if (tcTableName.trimmed().isEmpty()) return;
    // Worked out before any cursor is closed, so an invalid name throws with the session's cursors
    // untouched.
    const QString file = includeFile(tcTableName);
    CSelect keep;
    keep.Init();
    // Without an alias the table's own name serves: "units" with a blank alias opens as units.
    const QString alias = tcAlias.trimmed().isEmpty() ? tcTableName.trimmed() : tcAlias.trimmed();
    const QString scratch = QStringLiteral("cTemp1");
    // A cursor already open under the target alias is closed first, so a repeated call reads the
    // table again.
    closeIfOpen(alias);
    closeIfOpen(scratch);
    readInto(file, scratch);
    MakeUpdatableCursor(scratch, alias);
}
