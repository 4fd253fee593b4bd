#pragma once
// rt::CursorRow: one row of a cursor as it is held in memory: its current values, its deletion
// mark, and, while it has changes not yet written to its source, the buffer of what it was when
// last read (original values, deletion mark) with a changed flag per field and whether the row
// was added. A row without a buffer has nothing pending.
//
//   row.buffer == nullptr              -> every field state "1"
//   row.buffer->added, nothing changed -> every field state "3"
#include "platform/data/datatypes.h"
#include "platform/data/rowvalues.h"

#include <QVarLengthArray>

#include <memory>
#include <vector>

namespace rt {

struct RowBuffer {
    RowValues original;
    QVarLengthArray<char, 32> changed; // one flag per field, in place for a row of few fields
    bool added = false;
    bool originalDeleted = false;

    bool anyFieldChanged() const {
        for (char c : changed)
            if (c) return true;
        return false;
    }
};

struct CursorRow {
    qint64 id = 0;               // stable while the cursor lives, for the transaction journal
    qint64 locator = 0;          // where its source finds it (a free table's record number)
    RowValues values;            // a read row's are in the storage of its read (RowArena)
    bool deleted = false;
    std::unique_ptr<RowBuffer> buffer;

    CursorRow() = default;
    CursorRow(CursorRow&&) = default;
    CursorRow& operator=(CursorRow&&) = default;

    CursorRow clone() const {
        CursorRow r;
        r.id = id;
        r.locator = locator;
        r.values = values;
        r.deleted = deleted;
        if (buffer) r.buffer = std::make_unique<RowBuffer>(*buffer);
        return r;
    }

    bool added() const { return buffer && buffer->added; }
    bool deletionChanged() const { return buffer && buffer->originalDeleted != deleted; }
    // The values the source holds for this row, as last read.
    const RowValues& original() const { return buffer ? buffer->original : values; }
};

} // namespace rt
