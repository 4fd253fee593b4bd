#pragma once
// rt::RowWriter: writes the pending change of one cursor row to its source table as one bound
// INSERT, UPDATE or DELETE, with the table's rules and triggers.
//
// Before an insert or update it checks the field rules of the fields written (every field of an
// added row) and then the record rule: a failure is error 1582 (with the field as parameter) or
// 1583. The UPDATE's and DELETE's WHERE names the key as it was read and, unless the write is
// forced, the original values the where-type asks for; when no row matches, another user changed
// or deleted it meanwhile: error 1585, and nothing of it is overwritten. After the statement the
// table's trigger of that kind runs; its refusal is error 1539 with the trigger kind. The caller
// runs the writes of one commit inside a transaction level and undoes it on any error.
//
//   RowWriter w(db, target, fields, "v_Person", 2);
//   w.write(row, /*force*/ false);   // throws rt::Error
#include "platform/data/cursorrow.h"
#include "platform/data/datafunctions.h"

namespace rt {

class Database;
class Connection;

// Where a cursor's changes go.
struct UpdateTarget {
    QString table;                 // empty: the cursor has no source to write to
    QStringList keyFields;
    QStringList updatableFields;
    WhereType whereType = WhereType::KeyAndModified;
    bool sendUpdates = false;
};

class RowWriter {
public:
    RowWriter(Database& db, Connection& conn, const UpdateTarget& target,
              const QList<FieldInfo>& fields, const QString& alias, int workArea);

    void write(const CursorRow& row, bool force);

    // The condition that a field holds the value it was read with: "f IS NULL" for a null, else
    // "f = ?" with the value added to binds. Both forms are standard SQL that every engine's
    // index serves.
    static QString sameValue(const Connection& conn, const QString& field, const Value& v,
                             std::vector<Value>& binds);

private:
    void checkRules(const CursorRow& row);
    void insert(const CursorRow& row);
    void update(const CursorRow& row, bool force);
    void remove(const CursorRow& row, bool force);
    // Appends the key and conflict conditions to the WHERE of sql, and the values to bind.
    void whereClause(const CursorRow& row, bool force, bool forDelete, QString& sql,
                     std::vector<Value>& binds) const;
    void runTrigger(const CursorRow& row, TriggerKind kind);
    void executeOnRow(const QString& sql, const std::vector<Value>& binds, const CursorRow& row,
                      TriggerKind kind);
    Error located(Error e) const { return e.withWorkArea(m_area); }

    Database& m_db;
    Connection& m_conn;
    const UpdateTarget& m_target;
    const QList<FieldInfo>& m_fields;
    QString m_alias;
    int m_area;
    std::vector<int> m_updatable; // cursor field indexes written to the table
    std::vector<int> m_keys;
};

} // namespace rt
