#pragma once
// rt::Connection: the place a database's SQL runs, local or remote.
//
// Views, cursors and commits talk to a connection only, so that they work the same whichever
// engine is behind it; what differs between engines (how named parameters are written, how types
// are stored, what an engine failure means) lives in the connection's implementation.
//
// Transactions nest: begin() at level 0 starts a real transaction, deeper levels are save points;
// rollback() undoes the innermost level only, commit() ends it (the work is written when the
// outermost level ends).
//
//   conn.begin();                       // level 1
//   conn.prepare("UPDATE ...")->execute();
//   conn.begin(); ... conn.rollback();   // level 2 undone, level 1 kept
//   conn.commit();                      // written
#include "platform/data/statement.h"

#include <memory>

namespace rt {

class Connection {
public:
    virtual ~Connection() = default;

    virtual std::unique_ptr<Statement> prepare(const QString& sql) = 0;
    // The SELECT of a view (a text of the catalogue), prepared only when it is one statement that
    // only reads rows; anything else is refused with error 10 naming the view, and nothing of it
    // runs (rt::selectcheck).
    virtual std::unique_ptr<Statement> prepareView(const QString& sql, const QString& view) = 0;
    void execute(const QString& sql) { prepare(sql)->execute(); }

    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    virtual int transactionLevel() const = 0;

    // The fields of a table as declared, in order; empty when there is no such table.
    virtual QList<FieldInfo> tableFields(const QString& table) = 0;
    // The primary-key fields of a table, in order.
    virtual QStringList primaryKey(const QString& table) = 0;
    // The table's name as the database spells it; empty when there is no such table.
    virtual QString tableName(const QString& table) = 0;
    // Rebuilds the indexes of a table; gives back unused space of the whole file.
    virtual void reindex(const QString& table) = 0;
    virtual void compact() = 0;

    // Where the connection leads (a file name, a data source name), for messages.
    virtual QString location() const = 0;

    // An identifier quoted for this engine. Callers quote only names they checked against
    // tableFields() or tableName(); it is a second line of defence, not the first.
    virtual QString quoted(const QString& identifier) const = 0;
};

} // namespace rt
