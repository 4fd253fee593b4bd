#pragma once
// rt::OdbcConnection: a connection to a SQL server through ODBC (Qt's ODBC driver on unixODBC).
//
// It is opened with a full ODBC connection string, login included; the password is used for
// the opening only: the connection keeps and shows its string without it (location()). The
// options the engine needs are added to the string: with PostgreSQL's driver, booleans read as
// logicals (BoolsAsChar=0); the driver leaves a failed transaction to its caller
// (Protocol=7.4-0) instead of rolling all of it back behind the connection's levels; and the
// driver, not the server, keeps the prepared form of a statement (UseServerSidePrepare=0), since
// a server-side one outlives a failed transaction and collides with a later statement's. The
// values are bound by the driver either way. Other drivers ignore these keywords.
//
// Transactions nest as rt::Connection says: level 1 is the server's transaction, deeper levels
// are save points. Where the server differs from the local engine: a statement that fails
// inside a transaction spoils the work of its level, which the caller rolls back (as the cursor
// and the data session do on every failure); a rollback of that level, or of any level around
// it, makes the transaction usable again. Committing the transaction instead is refused with
// error 1526 and rolls it back, as is a commit the server refuses itself (a deferred
// constraint: 1884; a serialization failure: 109). After a refused commit the level is 0 and
// nothing of the transaction is written: a refused commit is never taken for a written one.
// Outside a transaction every statement is written at once.
//
//   OdbcConnection conn("DRIVER={PostgreSQL Unicode};SERVER=127.0.0.1;PORT=5432;"
//                       "DATABASE=qv;UID=ann;PWD=secret;");
//   conn.location() == "DRIVER={PostgreSQL Unicode};SERVER=127.0.0.1;PORT=5432;DATABASE=qv;UID=ann;PWD=;"
//   conn.begin(); conn.execute("UPDATE person SET cname = 'Ada'"); conn.commit();
#include "platform/data/connection.h"

#include "platform/error.h"

#include <QSqlDatabase>

namespace rt {

class OdbcConnection : public Connection {
public:
    // Error 1526 when the server cannot be reached or refuses the login.
    explicit OdbcConnection(const QString& connectionString);
    ~OdbcConnection() override;
    OdbcConnection(const OdbcConnection&) = delete;
    OdbcConnection& operator=(const OdbcConnection&) = delete;

    std::unique_ptr<Statement> prepare(const QString& sql) override;
    std::unique_ptr<Statement> prepareView(const QString& sql, const QString& view) override;
    void begin() override;
    void commit() override;
    void rollback() override;
    int transactionLevel() const override { return m_level; }
    QList<FieldInfo> tableFields(const QString& table) override;
    QStringList primaryKey(const QString& table) override;
    QString tableName(const QString& table) override;
    void reindex(const QString& table) override;
    void compact() override;
    QString location() const override { return m_location; }
    QString quoted(const QString& identifier) const override;

    QSqlDatabase database() const { return m_db; }
    // Called by a statement that failed: inside a transaction its level's work is spoilt.
    void statementFailed() {
        if (m_level > 0) m_spoilt = true;
    }

private:
    Error failure(const QString& what, const std::source_location& where = std::source_location::current()) const;
    void run(const QString& sql);

    QString m_name;       // Qt's name of the connection, unique in the process
    QString m_location;
    QSqlDatabase m_db;
    int m_level = 0;
    bool m_spoilt = false;
};

} // namespace rt
