/*
 * Keeps one Qt database connection open and counts the nested transaction levels on it. Statements
 * made by prepare() hold a pointer back to this object, so they must be gone before it is. They
 * report failures through statementFailed(), which sets a flag that makes the outermost commit()
 * refuse and that rollback() clears. Table lookups go through tableName(), which turns a name in
 * any case into the server's spelling.
 */
#include "platform/data/odbcconnection.h"

#include "platform/data/connectionstring.h"
#include "platform/data/odbcerror.h"
#include "platform/data/odbcstatement.h"
#include "platform/data/selectcheck.h"

#include <QAtomicInt>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlRecord>
#include <sql.h>

namespace rt {

namespace {

QAtomicInt g_serial;

// What the engine needs to behave as the local one does (see the header); a driver that does
// not know a keyword ignores it.
const char kOptions[] = "BoolsAsChar=0;Protocol=7.4-0;UseServerSidePrepare=0;";

} // namespace

// Qt registers connections by name, and adding a name twice replaces the first, so each object
// takes a fresh number: rt-odbc-1, then rt-odbc-2.
OdbcConnection::OdbcConnection(const QString& connectionString)
    : m_name(QStringLiteral("rt-odbc-%1").arg(g_serial.fetchAndAddRelaxed(1) + 1)),
      m_location(ConnectionString::withoutPassword(connectionString)) {
    QString full = connectionString;
    // Without this semicolon the first option would run into the last value of the string.
    if (!full.endsWith(QLatin1Char(';'))) full += QLatin1Char(';');
    full += QLatin1String(kOptions);
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_name);
    m_db.setDatabaseName(full);
    full.fill(QLatin1Char(' '));
    const bool opened = m_db.open();
    // Qt keeps the text it was given; from here on it holds no password.
    m_db.setDatabaseName(m_location);
    if (!opened) {
        const Error e = failure(m_location);
        // Qt wants no QSqlDatabase copy left when a connection is removed, so the member is
        // emptied first. The destructor does not run after a throw here, hence the cleanup.
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        throw e;
    }
}

OdbcConnection::~OdbcConnection() {
    if (m_level > 0) m_db.rollback();
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

Error OdbcConnection::failure(const QString& what, const std::source_location& where) const {
    const QVariant h = m_db.driver() ? m_db.driver()->handle() : QVariant();
    // The driver's handle comes wrapped in a QVariant, whose data is the pointer itself.
    void* handle = h.isValid() ? *static_cast<void* const*>(h.constData()) : nullptr;
    OdbcDiagnostic d = odbcDiagnostic(SQL_HANDLE_DBC, handle);
    if (d.text.isEmpty()) d.text = m_db.lastError().text();
    return odbcError(d.state, d.text, what, where);
}

std::unique_ptr<Statement> OdbcConnection::prepare(const QString& sql) {
    return std::make_unique<OdbcStatement>(this, sql);
}

std::unique_ptr<Statement> OdbcConnection::prepareView(const QString& sql, const QString& view) {
    // The server's engine cannot be asked what a text does before it runs: its text is judged.
    if (!selectcheck::isOneSelect(sql)) throw selectcheck::notOneSelect(view);
    return prepare(sql);
}

void OdbcConnection::run(const QString& sql) { prepare(sql)->execute(); }

void OdbcConnection::begin() {
    if (m_level == 0) {
        if (!m_db.transaction()) throw failure(m_location);
    } else {
        // The second begin() makes lv2, the third lv3; the level rises only once the server has
        // agreed.
        run(QStringLiteral("SAVEPOINT lv%1").arg(m_level + 1));
    }
    ++m_level;
}

void OdbcConnection::commit() {
    if (m_level == 0) return;
    if (m_level > 1) {
        // If this throws, the level stays as it was, and the caller's rollback() still finds it.
        run(QStringLiteral("RELEASE SAVEPOINT lv%1").arg(m_level));
        --m_level;
        return;
    }
    // PostgreSQL answers COMMIT of a failed transaction with a rollback and no error, so without
    // this test lost work would pass for written.
    if (m_spoilt) {
        m_db.rollback();
        m_level = 0;
        m_spoilt = false;
        throw Error(errc::ConnectionFailed,
                    QStringLiteral("Connectivity error: the transaction failed and was rolled back."),
                    m_location);
    }
    if (!m_db.commit()) {
        // Read before the rollback, since the next call on the handle clears its diagnostics.
        const Error e = failure(m_location);
        // The server has dropped the transaction; this also puts the connection back into
        // writing every statement at once.
        m_db.rollback();
        m_level = 0;
        throw e;
    }
    m_level = 0;
}

void OdbcConnection::rollback() {
    if (m_level == 0) return;
    m_spoilt = false;
    if (m_level == 1) {
        const bool ok = m_db.rollback();
        m_level = 0;
        if (!ok) throw failure(m_location);
        return;
    }
    const QString name = QStringLiteral("lv%1").arg(m_level);
    --m_level;
    // Rolling back to a save point leaves it standing, so it is released as well.
    run(QStringLiteral("ROLLBACK TO SAVEPOINT %1").arg(name));
    run(QStringLiteral("RELEASE SAVEPOINT %1").arg(name));
}

QString OdbcConnection::tableName(const QString& table) {
    for (const QString& t : m_db.tables(QSql::Tables))
        if (t.compare(table, Qt::CaseInsensitive) == 0) return t;
    return QString();
}

QList<FieldInfo> OdbcConnection::tableFields(const QString& table) {
    QList<FieldInfo> fields;
    const QString name = tableName(table);
    if (name.isEmpty()) return fields;
    const QSqlRecord r = m_db.record(name);
    for (int i = 0; i < r.count(); ++i) fields << OdbcStatement::fieldOf(r.field(i));
    return fields;
}

QStringList OdbcConnection::primaryKey(const QString& table) {
    QStringList keys;
    const QString name = tableName(table);
    if (name.isEmpty()) return keys;
    const QSqlIndex index = m_db.primaryIndex(name);
    for (int i = 0; i < index.count(); ++i) keys << index.fieldName(i);
    return keys;
}

QString OdbcConnection::quoted(const QString& identifier) const {
    QString q = identifier;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

void OdbcConnection::reindex(const QString& table) {
    const QString name = tableName(table);
    if (name.isEmpty())
        throw Error(errc::FileNotFound, QStringLiteral("Table '%1' does not exist.").arg(table), table);
    run(QStringLiteral("REINDEX TABLE ") + quoted(name));
}

// PostgreSQL refuses VACUUM inside a transaction, so there this needs level 0.
void OdbcConnection::compact() { run(QStringLiteral("VACUUM")); }

} // namespace rt
