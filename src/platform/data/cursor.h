#pragma once
// rt::Cursor: the rows of a table, a view or the program's own making, held in memory, with a
// record pointer, a filter, an order and buffered changes.
//
// The pointer. Rows are numbered 1..recCount() in the order they were read (added rows after).
// After opening, the pointer is on the first visible row; a cursor with no visible row is at
// both ends at once: bof() and eof() true, recNo() = recCount() + 1. skip(1) from the last
// visible row goes past it: eof() true, recNo() = recCount() + 1; skip(-1) from the first
// visible row sets bof() and stays on that row. A further skip(1) at eof is error 4, a further
// skip(-1) at bof error 38; go(n) outside 1..recCount() is error 5. With rows 1, 2, 3, 4:
// open, skip(1) three times, skip(-1) visits 1, 2, 3, 4, 3; skip(1) twice more leaves eof() true.
//
// Visible rows. A row is skipped over when the session hides deleted rows and it is deleted, or
// when the filter refuses it; recCount() counts every row all the same. go(n) reaches any row.
//
// Buffering. With none, every change is written to the source at once. With optimistic row or
// table buffering a change stays in the cursor until commit() writes it or revert() drops it;
// what the source held when the row was read is kept (oldValue), and the field-state text tells
// per field what is pending: one character for the deletion mark, then one per field, "1"
// unchanged, "2" changed, "3" unchanged in an added row, "4" changed in an added row. Row
// buffering commits the current row by itself when the pointer leaves it (an error then keeps
// the pointer where it was); table buffering keeps every row's changes until commit(AllRows).
// Nothing is written behind the caller's back otherwise, and a failed commit writes nothing of
// that commit and leaves every change pending, as it was.
//
// Conflicts. A commit writes with the row's key and, for the where-type, its original values in
// the WHERE clause; a row another user changed meanwhile gives error 1585 unless forced.
//
// Sources. The rows come from and go to a rt::RowStore: a table or view of a database
// (SqlRowStore) or a free table (FreeTableRowStore, whose rows are found again by their record
// numbers). A program cursor has none: its changes stay in memory.
//
//   auto c = rt::Cursor::view(db, "lv_Person", params);   // row buffering
//   c->setValue("cname", rt::Value("Ada"));
//   c->fieldStateText() == "12..."; c->commit();          // "11..." afterwards
#include "platform/data/cursorrow.h"
#include "platform/data/rowstore.h"
#include "platform/data/rowview.h"
#include "platform/data/rowwriter.h"
#include "platform/data/sessionsettings.h"

#include <functional>
#include <optional>

namespace rt {

class Database;

using RowPredicate = std::function<bool(const RowView&)>;

// A row whose changes its source does not hold yet, as a commit would write them: what was read,
// what it holds now, and per field whether it was changed (field state "2" or "4"). An added row
// reads as blanks; deleted is set for a row marked deleted since it was read.
struct PendingRow {
    int recNo = 0;
    bool added = false;
    bool deleted = false;
    QList<Value> original;
    QList<Value> current;
    QList<bool> changed;
};

class Cursor {
public:
    enum class Kind { Table, View, Program };

    // A table of the database, with every row (buffering none); exclusive refuses others.
    static std::unique_ptr<Cursor> table(Database& db, const QString& table, bool exclusive = false);
    // A view of the catalogue, run with the parameters (row buffering). noData opens it empty:
    // its rows come with the first requery().
    static std::unique_ptr<Cursor> view(Database& db, const QString& view,
                                        const Parameters& params = {}, bool noData = false);
    // A free table (a .dbf file), with every row (buffering none); exclusive refuses others. The
    // source is the file's base name. Its rows are not part of a session's transactions.
    static std::unique_ptr<Cursor> freeTable(const QString& file, bool exclusive = false);
    // A cursor of the program's own, with the given fields and no source (buffering none).
    static std::unique_ptr<Cursor> create(const QList<FieldInfo>& fields);
    // A program cursor holding the rows of another as they are now (values and deletion marks,
    // nothing pending), writable whatever the other is.
    static std::unique_ptr<Cursor> copyOf(const Cursor& other);

    ~Cursor();
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    Kind kind() const { return m_kind; }
    // The table or view the cursor was opened on; empty for a program cursor.
    QString source() const { return m_source; }
    Database* database() const { return m_db; }   // nullptr for a free table
    const UpdateTarget& updateTarget() const { return m_target; }
    bool isExclusive() const { return m_exclusive; }
    QString alias() const { return m_alias; }
    int workArea() const { return m_area; }
    // A read-only cursor refuses every change with error 111.
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    // Called by the data session that holds the cursor.
    void attach(const SessionSettings* settings, const QString& alias, int area);

    const QList<FieldInfo>& fields() const { return m_fields; }
    int fieldIndex(const QString& name) const { return fieldIndexOf(m_fields, name); }

    // Pointer.
    int recNo() const;
    int recCount() const { return int(m_rows.size()); }
    bool bof() const { return m_bof; }
    bool eof() const { return m_eof; }
    bool hasCurrentRow() const { return m_cur >= 0; }
    void goTop();
    void goBottom();
    void go(int recNo);
    void skip(int n = 1);

    // Called after every move of the record pointer, so that another cursor can follow it (the
    // child of a relation, rt::DataSession::setRelation). It must not throw.
    using MoveHandler = std::function<void(const Cursor&)>;
    void setMoveHandler(MoveHandler handler) { m_moved = std::move(handler); }

    // Filter and order. A filter made from a condition text keeps that text (filterText()), so
    // that code which changes the filter for a while can say what it put back; a filter set in
    // code alone has none.
    void setFilter(RowPredicate filter, const QString& text = QString()) {
        m_filter = std::move(filter);
        m_filterText = m_filter ? text : QString();
    }
    bool hasFilter() const { return bool(m_filter); }
    const RowPredicate& filter() const { return m_filter; }
    const QString& filterText() const { return m_filterText; }
    void addTag(const QString& name, const QStringList& fields, bool descending = false);
    void setOrder(const QString& tag);   // empty: the natural order
    QString order() const;
    QStringList tagNames() const;        // in the order the tags were added
    // The first visible row, in the current order, whose key begins with (exact: equals) key;
    // found() tells. Not found leaves the pointer at eof. Error 26 without an order.
    bool seek(const QList<Value>& key);
    bool locate(RowPredicate condition);
    bool continueLocate();
    bool found() const { return m_found; }

    // The record numbers of the visible rows in the current order, and a value of any row by its
    // record number; neither moves the pointer, so a list can show every row while the pointer
    // stays where the user put it. valueAt outside 1..recCount() is error 5.
    QList<int> visibleRecNos() const;
    const Value& valueAt(int recNo, int field) const;

    // Values of the current row (blanks at eof). A value read is the cursor's own: it reads as
    // the row holds it until the row is changed or the pointer moves; keep a copy to hold it.
    const Value& value(int field) const {
        if (field < 0 || field >= m_fields.size()) fieldOutOfRange();
        return m_cur < 0 ? blankOf(field) : m_rows[size_t(m_cur)].values[size_t(field)];
    }
    const Value& value(const QString& field) const;
    RowView row() const;
    void setValue(int field, const Value& v);
    void setValue(const QString& field, const Value& v);
    void appendBlank();
    void deleteRow();
    void recall();
    bool isDeleted() const;
    // Every row gone; a table's rows too (the table must be open exclusively).
    void zap();

    // Buffering.
    Buffering buffering() const { return m_buffering; }
    void setBuffering(Buffering b);
    std::optional<QString> fieldStateText() const;
    // State of one field (0: the deletion mark); nullopt without a current row.
    std::optional<int> fieldState(int column) const;
    std::optional<int> fieldState(const QString& field) const;
    void setFieldState(int column, int state);
    void setFieldState(const QString& field, int state);
    bool hasPendingChanges() const;        // any row
    bool rowHasPendingChanges() const;     // the current row
    Value oldValue(const QString& field) const;      // as read from the source
    // Every row with pending changes, in record-number order, read without moving the pointer.
    // An added row marked deleted is left out: a commit writes nothing of it.
    QList<PendingRow> pendingRows() const;
    Value sourceValue(const QString& field) const;   // as the source holds it now

    void commit(Scope scope = Scope::CurrentRow, bool force = false);
    // Drops pending changes; an added row goes away (the pointer is then at eof).
    // Answers the number of rows reverted.
    int revert(Scope scope = Scope::CurrentRow);
    // Reads the current row again from its source: its original values, and the current values
    // of fields without a pending change.
    void reloadRow();
    // Runs a view again with the parameters (error 1545 while changes are pending).
    void requery(const Parameters& params);
    void requery() { requery(m_params); }
    // The parameters the view was last run with.
    const Parameters& parameters() const { return m_params; }

    // Maintenance of an exclusively opened table: drop its deleted rows and compact the file;
    // compact the file only; rebuild its indexes.
    void pack();
    void packMemo();
    void reindex();

    // Called by the data session when the transaction level `level` of this cursor's database
    // ends or is rolled back: rolled back restores the rows committed inside it.
    void transactionEnded(int level);
    void transactionRolledBack(int level);

private:
    Cursor(Kind kind, const QList<FieldInfo>& fields);
    [[noreturn]] static void fieldOutOfRange(const std::source_location& where = std::source_location::current());
    const Value& blankOf(int field) const;
    void load(std::vector<CursorRow> rows);
    void runSelect();
    bool visible(int index) const;
    const std::vector<int>& orderedRows() const;
    int positionOf(int index) const;
    int firstVisibleFrom(int position, int step) const;
    void leaveRow();
    CursorRow& current();
    void requireWritable() const;
    RowBuffer& bufferOf(CursorRow& row);
    void settle(CursorRow& row);
    void writeThrough();
    void commitRows(const std::vector<int>& indexes, bool force);
    void removeRow(int index);
    Value coerced(int field, const Value& v) const;
    void requireExclusiveTable(const char* what) const;
    void invalidateOrder() { m_orderValid = false; }
    // Tells the move handler, when the function that made it ends, however it ends.
    struct MoveNotice {
        const Cursor& cursor;
        ~MoveNotice() {
            if (cursor.m_moved) cursor.m_moved(cursor);
        }
    };

    struct Tag {
        QString name;
        std::vector<int> fields;
        bool descending = false;
    };
    struct JournalEntry {
        int level;
        CursorRow before;
    };

    Kind m_kind;
    QString m_source;
    Database* m_db = nullptr;
    std::unique_ptr<RowStore> m_store; // nullptr for a program cursor
    QList<FieldInfo> m_fields;
    UpdateTarget m_target;
    Parameters m_params;
    bool m_exclusive = false;
    bool m_readOnly = false;

    SessionSettings m_ownSettings;
    const SessionSettings* m_settings = &m_ownSettings;
    QString m_alias;
    int m_area = 0;

    std::unique_ptr<RowArena> m_arena; // the storage of the last read's rows: it outlives them
    std::vector<CursorRow> m_rows;
    qint64 m_nextId = 1;
    int m_cur = -1;
    bool m_bof = true;
    bool m_eof = true;
    bool m_found = false;
    Buffering m_buffering = Buffering::None;
    RowPredicate m_filter;
    QString m_filterText;
    RowPredicate m_locate;

    std::vector<Tag> m_tags;
    int m_tag = -1;
    mutable std::vector<int> m_order;    // row indexes in tag order
    mutable std::vector<int> m_rank;     // row index -> position in m_order
    mutable bool m_orderValid = false;

    std::vector<JournalEntry> m_journal;
    MoveHandler m_moved;
    mutable std::vector<Value> m_blanks; // what each field reads as at eof, made on first use
};

} // namespace rt
