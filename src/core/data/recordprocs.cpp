/*
 * Procedures on the current data session: keys for new rows, tests for rows being added, copying
 * and merging of cursors, temporary files and the binding of controls. A key comes from the
 * server's procedure when the data is remote, and otherwise from the local database.
 * GetNewPrimaryKeyValue works on the selected cursor, so the caller selects the view first; the
 * other cursor procedures take an alias.
 */
#include "core/data/recordprocs.h"

#include "core/app/capplication.h"
#include "core/data/cdataenvironment.h"
#include "core/data/cselect.h"
#include "core/strings/stringtables.h"
#include "platform/data/catalog.h"
#include "platform/data/database.h"
#include "platform/data/datasession.h"
#include "platform/data/remoteconnections.h"
#include "platform/data/serverkeys.h"
#include "platform/fs/paths.h"
#include "platform/object/objectproperty.h"
#include "platform/ui/services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace {

rt::DataSession& session() { return rt::DataSession::current(); }

rt::Cursor& openCursor(const QString& alias) {
    rt::Cursor* c = session().cursor(alias);
    if (!c)
        throw rt::Error(rt::errc::AliasNotFound, QStringLiteral("Alias '%1' is not found.").arg(alias),
                        alias);
    return *c;
}

// State 3 is a field of an appended row that was not edited, 4 one that was. No state at all
// counts as not added.
bool inAddedRow(const std::optional<int>& state) { return state && (*state == 3 || *state == 4); }

} // namespace

namespace {
void showKeyError(const rt::Error& e) {
    rt::ui::messageBox(QStringLiteral("Error while executing SQL : ") +
                           QString::number(e.number()).rightJustified(10) +
                           QStringLiteral(" Message : ") + e.message(),
                       0, QString());
}

// The server's key for a new row of a remote view. The server procedure runs even when the row
// has its key already; a draw the server refuses is reported and gives no key, since a key whose
// drawing was rolled back may be handed out again.
void drawRemoteKey(rt::Cursor& c, rt::Connection& server, const QString& table, const QString& key,
                   bool tlReset) {
    // Without a dot indexOf() gives -1, so mid(0) keeps the whole name; "dbo.bugs" becomes "bugs".
    const QString bare = table.mid(table.indexOf(QLatin1Char('.')) + 1); // without the owner
    QString drawn;
    try {
        drawn = rt::ServerKeys::draw(server, bare);
    } catch (const rt::Error& e) {
        showKeyError(e);
        return;
    }
    // A key already in the row stays, and the drawn one is dropped.
    if (!rt::isEmpty(c.value(key))) return;
    c.setValue(key, rt::Value(drawn));
    // Writing the key counts as an edit of the field; going back to 3 leaves the row looking
    // appended but untouched.
    if (tlReset) c.setFieldState(key, 3);
}
} // namespace

void GetNewPrimaryKeyValue(bool tlReset) {
    rt::Cursor& c = session().selected();
    // Anything but a view with a current row is passed over without an error, whereas a view
    // without key fields raises one below.
    if (c.kind() != rt::Cursor::Kind::View || !c.hasCurrentRow()) return;
    const rt::UpdateTarget& target = c.updateTarget();
    if (target.keyFields.isEmpty())
        throw rt::Error(rt::errc::NoKeyColumns,
                        QStringLiteral("No key columns are specified for the update table %1.")
                            .arg(target.table), target.table);
    // Only the first key field is filled, also when the view has several.
    const QString key = target.keyFields.first();
    rt::Database& db = *c.database();
    const std::optional<rt::ViewDefinition> view = db.catalog().view(c.source());
    // A view that names a connection is remote and takes its key from that connection's server,
    // not from the rules of the local catalog.
    if (view && !view->connection.isEmpty()) {
        drawRemoteKey(c, db.connectionFor(*view), target.table, key, tlReset);
        return;
    }
    const auto& fields = db.catalog().rules(target.table).fields;
    const auto rule = fields.constFind(key.toLower());
    const bool hasSource = rule != fields.constEnd() && !rule->defaultProcedure.isEmpty();
    // A local key is made only when the key field has a default procedure and is still empty. A
    // second call therefore changes nothing here, while on a remote view it draws another key from
    // the server.
    if (!hasSource || !rt::isEmpty(c.value(key))) return;
    c.setValue(key, db.fieldDefault(target.table, key));
    if (tlReset) c.setFieldState(key, 3);
}

QString GetNewIdForTable(const QString& tcTableName) {
    // Without an application the data counts as local. An empty answer means that no key could be
    // had, so the caller has to test for it.
    if (goApp && !goApp->llocaldata) {
        // Remote data: the server's key procedure on the application's connection; a server
        // type other than "SQL" has no key procedure here.
        rt::Connection* server =
            goApp->nconnhandle ? rt::RemoteConnections::byHandle(*goApp->nconnhandle) : nullptr;
        if (goApp->cremotedatatype != QLatin1String("SQL") || !server) return QString();
        try {
            return rt::ServerKeys::draw(*server, tcTableName);
        } catch (const rt::Error& e) {
            showKeyError(e);
            return QString();
        }
    }
    rt::Database* db = session().currentDatabase();
    return db ? db->newId(tcTableName) : QString();
}

bool IsAdding(const QString& tcAlias) {
    if (tcAlias.trimmed().isEmpty()) return false;
    rt::Cursor* c = session().cursor(tcAlias.trimmed());
    if (!c || c->buffering() == rt::Buffering::None) return false;
    const std::optional<QString> states = c->fieldStateText();
    // One field in state 3 or 4 is enough: "1121" gives false, "3343" gives true. An alias that is
    // not open gives false here, while IsNewRecord raises an error for it.
    return states && (states->contains(QLatin1Char('3')) || states->contains(QLatin1Char('4')));
}

bool IsNewRecord(const QString& tcAlias) {
    if (tcAlias.trimmed().isEmpty()) return false;
    rt::Cursor& c = openCursor(tcAlias.trimmed());
    // The answer rests on the field cid alone, so a cursor without that field, or without
    // buffering, has no new records.
    if (c.buffering() == rt::Buffering::None || c.fieldIndex(QStringLiteral("cid")) < 0) return false;
    return inAddedRow(c.fieldState(QStringLiteral("cid")));
}

void MakeUpdatableCursor(const QString& tcExistingAlias, const QString& tcNewAlias) {
    CSelect keep;
    keep.Init();
    // The two aliases must differ: whatever is open under the new one is closed before the
    // existing one is looked up.
    if (session().cursor(tcNewAlias)) session().close(tcNewAlias);
    rt::Cursor& existing = openCursor(tcExistingAlias);
    // Copied while the source is still open. The source is then closed, and the session takes over
    // the copy under the new alias.
    std::unique_ptr<rt::Cursor> copy = rt::Cursor::copyOf(existing);
    session().close(tcExistingAlias);
    session().open(std::move(copy), tcNewAlias);
}

void MergeUnionCompitibleDBFs(const QString& tcFirstDBF, const QString& tcSecondDBF) {
    CSelect keep;
    keep.Init();
    rt::Cursor& first = openCursor(tcFirstDBF);
    rt::Cursor& second = openCursor(tcSecondDBF);
    // Fields are paired by position, not by name, up to the shorter list. With five fields in the
    // first cursor and three in the second, the last two stay blank in the appended rows.
    const int fields = std::min(int(first.fields().size()), int(second.fields().size()));
    for (second.goTop(); !second.eof(); second.skip(1)) {
        first.appendBlank();
        for (int n = 0; n < fields; ++n) {
            const rt::Value v = second.value(n);
            // A null is not carried over; the field keeps the blank value of the appended row.
            if (!v.isNull()) first.setValue(n, v);
        }
    }
}

QString GetNewTempFileName() {
    // 26 letters and 10 digits; the bound of 36 below has to match this list.
    static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const QDir temp = QDir::temp();
    for (;;) {
        // A name that is a valid alias, so that the cursor named after the file can use it.
        QString base = QStringLiteral("T");
        for (int i = 0; i < 7; ++i)
            base += QLatin1Char(kDigits[QRandomGenerator::global()->bounded(36)]);
        const QString path = temp.absoluteFilePath(base + QStringLiteral(".tmp"));
        // Tried again until the name is free both as a file and as an alias. The file itself is
        // not created here.
        if (!QFileInfo::exists(path) && !session().cursor(base)) return path;
    }
}

void SetControlSource(QObject* toObject) {
    if (!toObject) return;
    const QString source = rt::readProperty(toObject, QStringLiteral("ccontrolsource")).toString();
    if (!source.isEmpty()) rt::writeProperty(toObject, QStringLiteral("ControlSource"), source);
    // Goes down through the whole tree of children, the parent before its members. An object with
    // an empty ccontrolsource keeps its ControlSource, but its children are still visited.
    for (QObject* member : toObject->children()) SetControlSource(member);
}

void DeleteTempFile(const QString& tcTmpFileName) {
    if (QFileInfo(tcTmpFileName).isFile()) QFile::remove(tcTmpFileName);
}

void AddAliasToDataEnvSaveList(QObject* loObject, const QString& tcAlias, bool tlTableBuffered) {
    auto* env = loObject ? qobject_cast<CDataEnvironment*>(
                               loObject->property("oDataEnvironment").value<QObject*>())
                         : nullptr;
    // A null object, a missing property and an object of another class all end in this same error.
    if (!env)
        throw rt::Error(rt::errc::PropertyNotFound, QStringLiteral("Property ODATAENVIRONMENT is not found."),
                        QStringLiteral("oDataEnvironment"));
    // One row per alias, compared without case. A second call keeps the first row and its
    // buffering flag, even when tlTableBuffered differs.
    for (const CDataEnvironment::SaveListRow& row : std::as_const(env->aUpdateCursors))
        if (row.alias.compare(tcAlias, Qt::CaseInsensitive) == 0) return;
    env->aUpdateCursors.append({tcAlias, tlTableBuffered});
}

void NotYet() { rt::ui::messageBox(GetString(QStringLiteral("NOTYET_LOC")), 64, appName()); }

qint64 FileSize(const QString& tcFileName) {
    if (tcFileName.trimmed().isEmpty()) return -1;
    const QFileInfo info(rt::fs::resolve(tcFileName.trimmed()));
    // A folder or a missing file gives -1, which keeps it apart from an empty file, whose size is
    // 0.
    return info.isFile() ? info.size() : -1;
}
