#pragma once
// rt::SqlRowStore: the rows of a table or a view of a database, read with its SELECT on the
// connection the database gives for it and written through rt::RowWriter (bound INSERT, UPDATE and
// DELETE with the catalogue's rules and triggers, other users' changes found by the where-type).
// A commit of several rows runs inside one transaction level of the connection. The source holds
// the database's locks of the tables it reads for as long as it lives. A table source gives new
// rows the field defaults of the catalogue.
//
//   SqlRowStore s(db, conn, "SELECT cid, cname FROM person ORDER BY rowid", target,
//                  {"person"}, SqlRowStore::Table);
#include "platform/data/rowstore.h"
#include "platform/data/rowwriter.h"

namespace rt {

class Database;
class Connection;

class SqlRowStore : public RowStore {
public:
    enum Kind { Table, View };

    // Locks the tables (shared, or exclusive for an exclusive table); error 108 / 1705 when an
    // open of another excludes it.
    // A view's SELECT (the catalogue's text, named by the view's name) runs only when it is one
    // statement that only reads (Connection::prepareView).
    SqlRowStore(Database& db, Connection& conn, const QString& selectSql,
                 const UpdateTarget& target, const QStringList& tables, Kind kind,
                 bool exclusive = false, const QString& view = QString());
    ~SqlRowStore() override;

    QList<FieldInfo> fields() override;
    std::vector<CursorRow> read(const Parameters& params, const QList<FieldInfo>& fields,
                                RowArena& arena) override;
    void write(const std::vector<CursorRow*>& rows, const QList<FieldInfo>& fields, bool force,
               const QString& alias, int workArea) override;
    int transactionLevel() const override;
    Value fieldDefault(const QString& field) override;
    std::optional<std::vector<std::optional<Value>>>
    reread(const CursorRow& row, const QList<FieldInfo>& fields) override;
    void zap() override;
    void pack() override;
    void packMemo() override;
    void reindex() override;

private:
    std::unique_ptr<Statement> prepareSelect();

    Database& m_db;
    Connection& m_conn;
    QString m_selectSql;
    UpdateTarget m_target;
    QStringList m_lockedTables;
    Kind m_kind;
    QString m_view;
};

} // namespace rt
