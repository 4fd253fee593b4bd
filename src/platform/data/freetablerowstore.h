#pragma once
// rt::FreeTableRowStore: the rows of a free table (rt::FreeTable, a .dbf file) for a cursor.
//
// Every record is read with its deletion mark; a row is found again by its record number. A
// commit locks the records it changes, checks that each still holds what the cursor read of it
// (every field the where-type names: the changed fields; a record deleted meanwhile counts as
// changed), and only then writes: a row another user changed gives error 1585 and nothing of the
// commit is written, unless forced. The writes run as the table's changes (FreeTable::
// beginChanges()): should one fail, or the program be killed halfway, none of them stays. Added rows are appended; a deleted row is marked deleted in the file. The table
// has no catalogue: no rules, triggers or field defaults, and it takes no part in transactions.
//
//   FreeTableRowStore s(dir + "/errors.dbf", false);   // shared
//   s.read({}, s.fields(), arena);                     // one row per record, locator = recno
#include "platform/data/rowstore.h"
#include "platform/table/freetable.h"

namespace rt {

class FreeTableRowStore : public RowStore {
public:
    // Opens the table shared or exclusive (errors of rt::FreeTable::open).
    FreeTableRowStore(const QString& file, bool exclusive);

    // The file's base name ("Errors" for errors.dbf).
    QString name() const { return m_name; }

    QList<FieldInfo> fields() override;
    std::vector<CursorRow> read(const Parameters& params, const QList<FieldInfo>& fields,
                                RowArena& arena) override;
    void write(const std::vector<CursorRow*>& rows, const QList<FieldInfo>& fields, bool force,
               const QString& alias, int workArea) override;
    int transactionLevel() const override { return 0; }
    Value fieldDefault(const QString&) override { return Value(); }
    std::optional<std::vector<std::optional<Value>>>
    reread(const CursorRow& row, const QList<FieldInfo>& fields) override;
    void zap() override;
    void pack() override;
    void packMemo() override;
    void reindex() override;

private:
    void checkUnchanged(const CursorRow& row, const QList<FieldInfo>& fields, const QString& alias,
                        int workArea);
    void writeRow(CursorRow& row, const QList<FieldInfo>& fields);

    FreeTable m_table;
    QString m_name;
};

} // namespace rt
