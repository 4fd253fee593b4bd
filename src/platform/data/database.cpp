/*
 * Opens or creates a SQLite database under a use lock and then serves keys, procedure calls,
 * connections and table locks from it. The constructor does the whole opening in a fixed order:
 * lock, connection, catalogue. Default values lead through the catalogue's rules to the procedure
 * call, which either draws a key from the counter table or runs a registered function. Table locks
 * are counted here, so the underlying lock is taken at the first use and given back at the last.
 */
#include "platform/data/database.h"

#include "platform/data/remoteconnections.h"
#include "platform/data/sqliteconnection.h"

#include <QFileInfo>

namespace rt {

namespace {

constexpr int kKeyWidth = 6;

// Base 36 padded with zeros: 35 gives "00000Z" and 36 gives "000010". The padding never cuts, so a
// number of seven digits comes out longer than the width, which is how newId() notices that the
// keys are used up.
QString keyText(qint64 n) {
    return QString::number(n, 36).toUpper().rightJustified(kKeyWidth, QLatin1Char('0'));
}

Error inUse(const QString& file, const std::source_location& where = std::source_location::current()) {
    return Error(errc::DatabaseInUse, QStringLiteral("Database is in use by another user."), file, where);
}

} // namespace

std::unique_ptr<Database> Database::create(const QString& file) {
    return std::unique_ptr<Database>(new Database(file, Exclusive, true));
}

std::unique_ptr<Database> Database::open(const QString& file, Mode mode) {
    return std::unique_ptr<Database>(new Database(file, mode, false));
}

// A creating open stores Shared as its mode although it starts under an exclusive lock, because it
// is back to a shared lock by the time the constructor ends.
Database::Database(const QString& file, Mode mode, bool create)
    : m_file(QFileInfo(file).absoluteFilePath()), m_name(QFileInfo(file).completeBaseName()),
      m_mode(create ? Shared : mode) {
    if (!create && !QFileInfo::exists(m_file))
        throw Error(errc::FileNotFound, QStringLiteral("File '%1' does not exist.").arg(file), file);
    // The lock is taken before SQLite touches the file, so a refused open neither creates nor
    // changes the database. Creating needs the exclusive lock because the catalogue tables are
    // about to be written.
    m_lock = std::make_unique<UseLock>(m_file, !create && mode == ReadOnly);
    if (!m_lock->lockDatabase(create || mode == Exclusive ? UseLock::Exclusive : UseLock::Shared))
        throw inUse(m_file);
    m_conn = std::make_unique<SqliteConnection>(
        m_file, create             ? SqliteConnection::Create
                : mode == ReadOnly ? SqliteConnection::ReadOnly
                                   : SqliteConnection::OpenExisting);
    if (create) {
        Catalog::create(*m_conn);
        // A new database stays open shared, as an open of an existing one does by default.
        m_lock->lockDatabase(UseLock::Shared);
    } else if (m_conn->tableName(QStringLiteral("rt_views")).isEmpty()) {
        throw Error(errc::NotADatabase, QStringLiteral("File '%1' is not a database.").arg(file), file);
    }
    m_catalog = std::make_unique<Catalog>(*m_conn);
}

// Finds the connection by the name in the view's definition. A remote handle is remembered the
// first time a view asks for it, which is what lets remoteHandles() report it to the session's
// transactions. An undefined name and a defined but closed connection end in the same error.
Connection& Database::connectionFor(const ViewDefinition& view) {
    if (view.connection.isEmpty()) return *m_conn;
    if (m_catalog->connectionDefinition(view.connection)) {
        const int handle = RemoteConnections::handleOf(view.connection);
        if (Connection* remote = RemoteConnections::byHandle(handle)) {
            if (!m_remoteHandles.contains(handle)) m_remoteHandles << handle;
            return *remote;
        }
    }
    throw Error(errc::ConnectionFailed,
                QStringLiteral("Connectivity error: connection '%1' cannot be reached.")
                    .arg(view.connection),
                view.connection);
}

QList<int> Database::remoteHandles() const {
    QList<int> open;
    // Handles stay in the list after their connection closes, so they are filtered here at each
    // call; callers may use the returned ones without a null check.
    for (int h : m_remoteHandles)
        if (RemoteConnections::byHandle(h)) open << h;
    return open;
}

// Counter and search share one transaction, and any error rolls both back, so a failed draw leaves
// the counter as it was.
QString Database::newId(const QString& table) {
    const QString name = m_conn->tableName(table);
    if (name.isEmpty())
        throw Error(errc::FileNotFound, QStringLiteral("Table '%1' does not exist.").arg(table), table);
    const bool hasCid = fieldIndexOf(m_conn->tableFields(name), QStringLiteral("cid")) >= 0;
    m_conn->begin();
    try {
        // The first draw for a table makes its counter row at 0, so the first key is 1; a row
        // already there is left alone.
        auto seed = m_conn->prepare(
            QStringLiteral("INSERT OR IGNORE INTO rt_keys (tablename, lastkey) VALUES (?, 0)"));
        seed->bind(1, Value(name));
        seed->execute();
        QString key;
        for (;;) {
            auto draw = m_conn->prepare(QStringLiteral(
                "UPDATE rt_keys SET lastkey = lastkey + 1 WHERE tablename = ? RETURNING lastkey"));
            draw->bind(1, Value(name));
            if (!draw->next())
                throw Error(errc::ConnectionFailed, QStringLiteral("No key counter for '%1'.").arg(name), name);
            const qint64 n = draw->value(0, FieldInfo{QString(), Type::Integer}).toInt();
            draw->execute();
            key = keyText(n);
            // The last key that fits is "ZZZZZZ", number 2176782335; the next number has seven
            // digits and is refused.
            if (key.size() > kKeyWidth)
                throw Error(errc::UniqueIndex, QStringLiteral("The keys of '%1' are used up.").arg(name), name);
            if (!hasCid) break;
            auto used = m_conn->prepare(QStringLiteral("SELECT 1 FROM %1 WHERE cid = ?")
                                            .arg(m_conn->quoted(name)));
            used->bind(1, Value(key));
            // No row means the key is free. Otherwise the loop draws again: with the counter at 4
            // and "000005" already in the table, the result is "000006".
            if (!used->next()) break;
        }
        m_conn->commit();
        return key;
    } catch (...) {
        m_conn->rollback();
        throw;
    }
}

// A procedure needs both a registered function and an entry in the catalogue; either one missing
// gives the same error. NEWID is tested first, so a registered function of that name is not
// reached.
Value Database::call(const QString& procedure, const QList<Value>& args) {
    if (procedure.compare(QLatin1String("NEWID"), Qt::CaseInsensitive) == 0)
        return Value::character(newId(args.value(0).toString().trimmed()), kKeyWidth);
    const DataFunctions::Procedure* fn = DataFunctions::procedure(m_name, procedure);
    if (!fn || !m_catalog->hasProcedure(procedure))
        throw Error(errc::FileNotFound,
                    QStringLiteral("Procedure '%1' is not found.").arg(procedure), procedure);
    return (*fn)(args);
}

Value Database::fieldDefault(const QString& table, const QString& field) {
    const auto& fields = m_catalog->rules(table).fields;
    auto it = fields.constFind(field.toLower());
    if (it == fields.constEnd() || it->defaultProcedure.isEmpty()) return Value();
    return call(it->defaultProcedure, {Value(table)});
}

// Only the first lock on a table goes to the use lock; later shared requests just raise the count.
// An exclusive request is refused while this object holds the table at all, even once and shared.
void Database::lockTable(const QString& table, bool exclusive) {
    const QString key = table.toLower();
    const int held = m_tableLocks.value(key);
    if (held > 0 && exclusive)
        throw Error(errc::FileInUse, QStringLiteral("File is in use."), table);
    if (held == 0 && !m_lock->lockTable(key, exclusive ? UseLock::Exclusive : UseLock::Shared))
        throw Error(errc::FileInUseByAnother, QStringLiteral("File is in use by another user."), table);
    m_tableLocks[key] = held + 1;
}

void Database::unlockTable(const QString& table) {
    const QString key = table.toLower();
    auto it = m_tableLocks.find(key);
    if (it == m_tableLocks.end()) return;
    // Two locks need two unlocks: the count goes from 2 to 1 with the lock kept, then to 0, where
    // it is released. Unlocking a table that is not held does nothing.
    if (--it.value() == 0) {
        m_tableLocks.erase(it);
        m_lock->unlockTable(key);
    }
}

} // namespace rt
