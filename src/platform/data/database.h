#pragma once
// rt::Database: one database (the program's NAME.DBC): a SQLite file holding the tables, and the
// catalogue of its views, rules, triggers and procedures (rt::Catalog).
//
// States: open shared (the default; others may open it too) or open exclusive (nobody else may
// open it, as pack and reindex need), or open read-only (shared, and nothing is written through
// it: a form that only reads asks for it, so that a folder or disk that cannot be written still
// lets it read). Opening a database that another open holds exclusively, or
// exclusively one that another open holds at all, is refused with error 1709. Tables opened
// through it are locked the same way (error 108 when an exclusive open is refused).
//
// Each data session opens its own Database object (and so its own connection), so one session's
// transaction never takes in another session's writes.
//
// Keys: newId(table) draws the next six-character key of a table (digits and capitals, counting
// up: "000001", "000002", ... "00000A"), inside a transaction, so two processes never draw the
// same key; a key already present in the table's `cid` is skipped. Inside a session's
// transaction the draw is part of it: a rollback gives the key back, to be drawn again.
//
//   auto db = rt::Database::create(dir + "/BUGS.DBC");
//   db->connection().execute("CREATE TABLE person (cid CHAR(6) PRIMARY KEY, cname CHAR(30))");
//   db->newId("person") == "000001"
#include "platform/data/catalog.h"
#include "platform/data/connection.h"
#include "platform/data/uselock.h"

#include <memory>

namespace rt {

class Database {
public:
    enum Mode { Shared, Exclusive, ReadOnly };

    // A new database file with an empty catalogue; error 1709 when the file exists and is in use.
    static std::unique_ptr<Database> create(const QString& file);
    // An existing database file; error 1 when it does not exist, 1552 when it is no database,
    // 1709 when it is in use in a way the mode excludes.
    static std::unique_ptr<Database> open(const QString& file, Mode mode = Shared);

    QString name() const { return m_name; }   // the file's base name ("BUGS")
    QString file() const { return m_file; }
    bool isExclusive() const { return m_mode == Exclusive; }
    Connection& connection() { return *m_conn; }
    Catalog& catalog() { return *m_catalog; }

    // The connection a view runs on: the database's own, or for a remote view the connection
    // open under the name of its connection definition (rt::RemoteConnections); error 1526 when
    // the catalogue defines no such connection or it is not open.
    Connection& connectionFor(const ViewDefinition& view);
    // The handles of the remote connections this database's views have run on and that are
    // still open, each once: the data session's transactions take them in.
    QList<int> remoteHandles() const;

    QString newId(const QString& table);
    // A stored procedure: NEWID is built in; the others are the registered functions the
    // catalogue lists. Error 1 when the name is unknown.
    Value call(const QString& procedure, const QList<Value>& args);
    // The default of a field: the value of its default-value procedure called with the table's
    // name, or a null of no type when it has none.
    Value fieldDefault(const QString& table, const QString& field);

    // Locks a table for a cursor; error 108 when another open excludes it. Locks of one table
    // are counted, so a second cursor on it keeps the lock when the first one closes.
    void lockTable(const QString& table, bool exclusive);
    void unlockTable(const QString& table);

private:
    Database(const QString& file, Mode mode, bool create);

    QString m_file;
    QString m_name;
    Mode m_mode;
    std::unique_ptr<UseLock> m_lock;
    std::unique_ptr<Connection> m_conn;
    std::unique_ptr<Catalog> m_catalog;
    QHash<QString, int> m_tableLocks; // lower-case table -> count
    QList<int> m_remoteHandles;
};

} // namespace rt
