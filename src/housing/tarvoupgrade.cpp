#include "housing/tarvoupgrade.h"

#include "housing/hincprog.h"
#include "platform/data/database.h"
#include "platform/error.h"

namespace {

const QString kSysValue = QStringLiteral("SysValue");

void run(rt::Connection& conn, const QString& sql, const QList<rt::Value>& values = {}) {
    auto st = conn.prepare(sql);
    for (int i = 0; i < values.size(); ++i) st->bind(i + 1, values[i]);
    st->execute();
}

// The system values table of a given value width, under a name of its own.
void createSysValue(rt::Connection& conn, const QString& name, int width) {
    run(conn, QStringLiteral("CREATE TABLE %1 (\"ckey\" CHAR(30), \"cvalue\" CHAR(%2))").arg(conn.quoted(name)).arg(width));
}

// 2.31: the housing system values, read by key, with the change log off.
void addSystemValues(rt::Database& db) {
    rt::Connection& conn = db.connection();
    createSysValue(conn, kSysValue, 30);
    run(conn, QStringLiteral("INSERT INTO \"SysValue\" (\"ckey\", \"cvalue\") VALUES (?, ?)"),
        {rt::Value(QStringLiteral("KEEP_LOG_TRACK")), rt::Value(QStringLiteral("N"))});
    rt::ViewDefinition v;
    v.name = QStringLiteral("lv_SysValue");
    v.sql = QStringLiteral("SELECT \"ckey\", \"cvalue\" FROM \"SysValue\" ORDER BY rowid");
    v.tables = {kSysValue};
    v.sendUpdates = false;
    db.catalog().defineView(v);
}

// 2.32: system values of up to 60 characters. SQLite cannot change a column's declared type, so
// the table is made again with its rows in their order.
void widenSystemValues(rt::Database& db) {
    rt::Connection& conn = db.connection();
    const QString wider = QStringLiteral("SysValue_232");
    createSysValue(conn, wider, 60);
    run(conn, QStringLiteral("INSERT INTO \"SysValue_232\" (\"ckey\", \"cvalue\") "
                             "SELECT \"ckey\", \"cvalue\" FROM \"SysValue\" ORDER BY rowid"));
    run(conn, QStringLiteral("DROP TABLE \"SysValue\""));
    run(conn, QStringLiteral("ALTER TABLE \"SysValue_232\" RENAME TO \"SysValue\""));
}

const TarvoUpgrade::Step kSteps[] = {
    {"2.20", "2.31", addSystemValues},
    {"2.31", "2.32", widenSystemValues},
};

// The table that holds the system text: the table of the view v_SysMemo, checked to exist.
QString sysMemoTable(rt::Database& db) {
    const auto view = db.catalog().view(QStringLiteral("lv_SysMemo"));
    const QString table = view && !view->tables.isEmpty() ? db.connection().tableName(view->tables.first()) : QString();
    if (table.isEmpty())
        throw rt::Error(rt::errc::FileNotFound, QStringLiteral("The database has no system text."), QStringLiteral("v_SysMemo"));
    return table;
}

void writeVersion(rt::Database& db, const QString& version) {
    rt::Connection& conn = db.connection();
    const QString table = conn.quoted(sysMemoTable(db));
    auto read = conn.prepare(QStringLiteral("SELECT rowid, \"msysmemo\" FROM %1 ORDER BY rowid LIMIT 1").arg(table));
    if (!read->next())
        throw rt::Error(rt::errc::FileNotFound, QStringLiteral("The database has no system text."), QStringLiteral("v_SysMemo"));
    const rt::Value row = read->value(0, rt::FieldInfo{QString(), rt::Type::Integer});
    const QString text = read->value(1, rt::FieldInfo{QString(), rt::Type::Memo}).toString();
    read.reset();
    run(conn, QStringLiteral("UPDATE %1 SET \"msysmemo\" = ? WHERE rowid = ?").arg(table),
        {rt::Value::memo(TarvoUpgrade::retagged(text, version)), row});
}

} // namespace

QList<TarvoUpgrade::Step> TarvoUpgrade::path(double from, double to) {
    QList<Step> steps;
    double at = from;
    for (const Step& s : kSteps) {
        if (at == to) break;
        if (versionnumber(QString::fromLatin1(s.from)) != at) continue;
        steps << s;
        at = versionnumber(QString::fromLatin1(s.to));
    }
    return at == to ? steps : QList<Step>{};
}

void TarvoUpgrade::run(rt::Database& db, const QList<Step>& steps, const QString& version) {
    rt::Connection& conn = db.connection();
    conn.begin();
    try {
        for (const Step& s : steps) s.apply(db);
        writeVersion(db, version);
        conn.commit();
    } catch (...) {
        // The rollback of a transaction that failed to commit can fail too; the error that
        // stopped the upgrade is the one to report.
        try {
            conn.rollback();
        } catch (const rt::Error&) {
        }
        db.catalog().reload();
        throw;
    }
}

QString TarvoUpgrade::retagged(const QString& text, const QString& version) {
    const VersionTag tag = VersionTag::find(text);
    if (!tag.found()) return text;
    const QString rest = tag.end < 0 ? QStringLiteral(">") : text.mid(tag.end);
    return text.left(tag.from) + QLatin1Char(' ') + version.trimmed() + rest;
}
