/*
 * Writes the pending changes of one cursor into the log cursor, one log row for each field that
 * counts as changed. The pending rows are collected first and, on request, cut down to the current
 * one; logged then decides field by field what is written, while keyText and logText supply the
 * texts. The log cursor has to be selected while rows are added, because the key procedure works
 * on the selected view. Nothing is committed here.
 */
#include "core/procs/changelogprocs.h"

#include "core/app/capplication.h"
#include "core/data/cselect.h"
#include "core/data/recordprocs.h"
#include "platform/data/datasession.h"
#include "platform/object/procedureregistry.h"

#include <QDate>
#include <QTime>

namespace {

// Makes the procedure callable by name. A call with fewer than three arguments logs all pending
// rows, and the fourth argument lists the secret fields separated by commas.
const rt::ProcedureRegistration
    registration("qvproc", "makefilechangeslog", [](const QList<rt::Value>& a) {
        makefilechangeslog(a.value(0).toString().trimmed(), a.value(1).toString().trimmed(),
                           a.size() < 3 || a[2].toBool(),
                           a.value(3).toString().split(QLatin1Char(','), Qt::SkipEmptyParts));
        return rt::Value(true);
    });

const QString kLogAlias = QStringLiteral("v_logfile");

rt::Cursor& openCursor(rt::DataSession& s, const QString& alias) {
    rt::Cursor* c = s.cursor(alias);
    if (!c)
        throw rt::Error(rt::errc::AliasNotFound,
                        QStringLiteral("Alias '%1' is not found.").arg(alias), alias);
    return *c;
}

// A value as the log keeps it: text without the blanks that fill a field's width.
QString logText(const rt::Value& v) {
    QString text = v.toString();
    // Only character values are trimmed, and only at the end, so leading blanks stay in the log.
    if (v.type() == rt::Type::Character) {
        qsizetype end = text.size();
        while (end > 0 && text[end - 1] == QLatin1Char(' ')) --end;
        text.truncate(end);
    }
    return text;
}

// The row's key: its key fields as they were read (as now for an added row), joined by commas.
QString keyText(const rt::Cursor& c, const rt::PendingRow& row) {
    QStringList parts;
    for (const QString& key : c.updateTarget().keyFields) {
        const int i = c.fieldIndex(key);
        // A changed row is identified by the key it was read with, so an edit of the key itself is
        // logged under the old key. Key fields the cursor does not have are skipped.
        if (i >= 0) parts << logText(row.added ? row.current[i] : row.original[i]);
    }
    return parts.join(QLatin1Char(','));
}

bool logged(const rt::PendingRow& row, int field) {
    if (row.deleted) return true;
    if (row.added) return row.changed[field];
    // The change mark alone is not enough: a field edited and then set back to its old value is
    // not logged.
    return row.changed[field] && row.original[field] != row.current[field];
}

} // namespace

void makefilechangeslog(const QString& tcAlias, const QString& tcViewName, bool tlallrows,
                        const QStringList& secretFields) {
    rt::DataSession& s = rt::DataSession::current();
    const rt::Cursor& data = openCursor(s, tcAlias);
    // Opened before the test for pending rows, so a missing log cursor raises its error even when
    // there is nothing to log.
    rt::Cursor& log = openCursor(s, kLogAlias);
    QList<rt::PendingRow> rows = data.pendingRows();
    if (!tlallrows) {
        // 0 stands for no current row; the filter below then compares every pending row with 0.
        const int current = data.hasCurrentRow() ? data.recNo() : 0;
        rows.removeIf([current](const rt::PendingRow& r) { return r.recNo != current; });
    }
    if (rows.isEmpty()) return;
    CSelect keep(&s);
    // GetNewPrimaryKeyValue fills the key of the selected view, so the log must be selected before
    // the loop starts.
    keep.Init(log.alias());
    // Day, time and user are read once, so all log rows of one call carry the same values.
    const QDate day = QDate::currentDate();
    const QString time = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    const QString user = goApp ? goApp->cuserid.trimmed() : QString();
    for (const rt::PendingRow& row : rows) {
        const QString action = row.added ? QStringLiteral("A")
                               : row.deleted ? QStringLiteral("D")
                                             : QStringLiteral("C");
        const QString key = keyText(data, row);
        for (int f = 0; f < data.fields().size(); ++f) {
            if (!logged(row, f)) continue;
            // A secret field still gets its log row with name, key and action; just the two values
            // are blanked below.
            const bool secret =
                secretFields.contains(data.fields()[f].name.trimmed(), Qt::CaseInsensitive);
            log.appendBlank();
            // Called without the reset, so the key's state is not put back to unchanged. An error
            // here leaves the loop with the row just appended still in the log cursor.
            GetNewPrimaryKeyValue(false);
            log.setValue(QStringLiteral("ddate"), rt::Value(day));
            log.setValue(QStringLiteral("ctime"), rt::Value(time));
            log.setValue(QStringLiteral("cuserid"), rt::Value(user));
            log.setValue(QStringLiteral("ctable"), rt::Value(tcViewName));
            log.setValue(QStringLiteral("caction"), rt::Value(action));
            log.setValue(QStringLiteral("ckeyvalue"), rt::Value(key));
            log.setValue(QStringLiteral("cfield"), rt::Value(data.fields()[f].name));
            log.setValue(
                QStringLiteral("moldvalue"),
                rt::Value::memo(row.added || secret ? QString() : logText(row.original[f])));
            log.setValue(
                QStringLiteral("mnewvalue"),
                rt::Value::memo(row.deleted || secret ? QString() : logText(row.current[f])));
        }
    }
}
