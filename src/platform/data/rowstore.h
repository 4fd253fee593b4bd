#pragma once
// rt::RowStore: where a cursor's rows come from and where its changes go: a table or view of a
// database (SqlRowStore, on whatever connection the database gives), or a free table
// (FreeTableRowStore). The cursor keeps the rows, the pointer, the buffers and the journal; what
// differs between sources lives behind this interface. (Not the report writer's rt::RowSource,
// the rows a report reads.)
//
// A store reads every row in its own order, each with its values, its deletion mark and its
// locator (where the source finds the row again: a free table's record number; 0 for a source
// that finds rows by their key), straight into the cursor's own rows (no id, nothing pending),
// their values in the storage of the read (rt::RowArena), which the cursor keeps as long as the
// rows. write() takes the pending changes of several rows as one: it writes all of them
// or, on an error, none, and finds other users' changes on the way (error 1585 unless forced).
//
//   RowArena arena;
//   auto rows = store.read(params, fields, arena);   // CursorRow{values, deleted, locator}
//   store.write({&row}, fields, false, "v_Bugs", 2);
#include "platform/data/cursorrow.h"

#include <optional>

namespace rt {

class RowStore {
public:
    virtual ~RowStore() = default;

    // The fields of the rows; a field the source declares no type for has the type Null.
    virtual QList<FieldInfo> fields() = 0;
    // Every row, run with the parameters (a view's; error 12 when one is missing), its values
    // in the arena.
    virtual std::vector<CursorRow> read(const Parameters& params, const QList<FieldInfo>& fields,
                                        RowArena& arena) = 0;
    // Writes the pending changes of the rows, all or none; an added row learns its locator.
    virtual void write(const std::vector<CursorRow*>& rows, const QList<FieldInfo>& fields,
                       bool force, const QString& alias, int workArea) = 0;
    // The transaction level the writes take part in; 0 when none is open.
    virtual int transactionLevel() const = 0;
    // What a new row holds in the field; a null of no type when the source sets nothing.
    virtual Value fieldDefault(const QString& field) = 0;
    // The row as the source holds it now, one value per cursor field (nullopt for a field the
    // source does not hold); nullopt when the source holds the row no more.
    virtual std::optional<std::vector<std::optional<Value>>>
    reread(const CursorRow& row, const QList<FieldInfo>& fields) = 0;

    // Maintenance of a table opened exclusively.
    virtual void zap() = 0;
    virtual void pack() = 0;
    virtual void packMemo() = 0;
    virtual void reindex() = 0;
};

} // namespace rt
