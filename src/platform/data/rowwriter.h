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
// runs the writes of one commit inside a transaction level and undoes it on any error. The rows
// of one writer that need the same statement text share one prepared statement.
//
//   RowWriter w(db, target, fields, "v_Person", 2);
//   w.write(row, /*force*/ false);   // throws rt::Error
#include "platform/data/catalog.h"
#include "platform/data/cursorrow.h"
#include "platform/data/datafunctions.h"
#include "platform/data/statement.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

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
    ~RowWriter();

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
    // The fields of the WHERE that finds the row as it was read: the key and, unless forced,
    // the original values the where-type asks for (every updatable one for a deletion).
    std::vector<int> whereFields(const CursorRow& row, bool force, bool forDelete) const;
    // Which of those conditions test a null, added to a statement's shape.
    void addWhere(const CursorRow& row, const std::vector<int>& fields, std::string& shape) const;
    QString whereText(const CursorRow& row, const std::vector<int>& fields);
    void bindWhere(Statement& st, int& position, const CursorRow& row,
                   const std::vector<int>& fields) const;
    void runTrigger(const CursorRow& row, TriggerKind kind);
    void executeOnRow(Statement& st, const CursorRow& row, TriggerKind kind);
    // The statement of that shape, prepared from text() the first time and reset for new values
    // after that, for as long as the writer lives.
    template <typename Text>
    Statement& statement(const std::string& shape, const Text& text) {
        if (Statement* st = cachedStatement(shape)) return *st;
        return prepareStatement(shape, text());
    }
    Statement* cachedStatement(const std::string& shape);
    Statement& prepareStatement(const std::string& shape, const QString& text);
    // The table's rules as the catalogue held them when the writer first needed them: one
    // look-up for all the rows the writer writes.
    const TableRules& rules();
    const QString& quotedTable();
    const QString& quotedField(int i);
    Error located(Error e) const { return e.withWorkArea(m_area); }

    Database& m_db;
    Connection& m_conn;
    const UpdateTarget& m_target;
    const QList<FieldInfo>& m_fields;
    QString m_alias;
    int m_area;
    std::vector<int> m_updatable; // cursor field indexes written to the table
    std::vector<int> m_keys;
    QStringList m_ruleNames; // each field's name as the table's rules are keyed
    QString m_quotedTable;
    QStringList m_quotedFields;
    std::map<std::string, std::unique_ptr<Statement>> m_statements;
    std::optional<TableRules> m_rules;
};

} // namespace rt
