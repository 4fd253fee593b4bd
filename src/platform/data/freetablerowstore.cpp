/*
 * Moves rows between a free table and a cursor's buffered rows. read() turns every record into a
 * row whose locator is the record number, and write() uses that number to find the record again. A
 * commit first locks and compares the existing records, then writes between beginChanges() and
 * commitChanges(). The methods share one table whose current record each go() moves, so a method
 * positions it before it uses a record's values.
 */
#include "platform/data/freetablerowstore.h"

#include "platform/data/keyorder.h"
#include "platform/error.h"

#include <QFileInfo>

namespace rt {

namespace {

// Tells whether a row has something to put in the file. A row added and deleted again before the
// commit never reached the file, and one read as deleted already has its mark, so neither needs a
// write.
bool needsWrite(const CursorRow& r) {
    if (!r.buffer) return false;
    if (r.deleted) return !r.buffer->added && !r.buffer->originalDeleted;
    return true;
}

} // namespace

FreeTableRowStore::FreeTableRowStore(const QString& file, bool exclusive)
    : m_name(QFileInfo(file).completeBaseName()) {
    m_table.open(file, exclusive ? FreeTable::Access::Exclusive : FreeTable::Access::Shared);
}

QList<FieldInfo> FreeTableRowStore::fields() {
    QList<FieldInfo> out;
    // The order matters: the other methods use a position in this list as the field's index in the
    // table.
    for (const TableField& f : m_table.fields())
        out << FieldInfo{f.name, f.valueType(), f.width, f.decimals};
    return out;
}

std::vector<CursorRow> FreeTableRowStore::read(const Parameters&, const QList<FieldInfo>& fields,
                                               RowArena& arena) {
    std::vector<CursorRow> rows;
    const qint64 n = m_table.recordCount();
    rows.reserve(size_t(n));
    for (qint64 rec = 1; rec <= n; ++rec) {
        m_table.go(rec);
        CursorRow r;
        r.values = RowValues::inArena(arena, size_t(fields.size()));
        for (int i = 0; i < fields.size(); ++i)
            r.values[size_t(i)] = m_table.value(i);
        r.deleted = m_table.deleted();
        r.locator = rec;
        rows.push_back(std::move(r));
    }
    return rows;
}

void FreeTableRowStore::checkUnchanged(const CursorRow& row, const QList<FieldInfo>& fields,
                                        const QString& alias, int workArea) {
    const Error conflict = Error(errc::UpdateConflict, QStringLiteral("Update conflict"), alias)
                               .withWorkArea(workArea);
    // A record number past the end, as after the table was packed shorter, counts as a conflict.
    if (row.locator < 1 || row.locator > m_table.recordCount()) throw conflict;
    m_table.go(row.locator);
    if (m_table.deleted()) throw conflict;
    const RowValues& original = row.original();
    for (int i = 0; i < fields.size(); ++i) {
        // A deletion checks the row as a whole; an update the fields it changes.
        if (!row.deleted && !row.buffer->changed[size_t(i)]) continue;
        // With 'Ann' read, 'Anna' typed and 'Eve' now in the file, 'Eve' differs from 'Ann' and
        // the commit stops. Another user's change to a field this update leaves alone does not
        // stop it.
        if (compareValues(m_table.value(i), original[size_t(i)]) != 0) throw conflict;
    }
}

void FreeTableRowStore::writeRow(CursorRow& row, const QList<FieldInfo>& fields) {
    FreeTable::FieldValues values;
    if (row.buffer->added) {
        for (int i = 0; i < fields.size(); ++i)
            values.append({fields[i].name, row.values[size_t(i)]});
        m_table.append(values);
        row.locator = m_table.recno();
        return;
    }
    m_table.go(row.locator);
    if (row.deleted) {
        m_table.deleteRecord();
        return;
    }
    // Only changed fields are sent, so what another user wrote to the others stays.
    for (int i = 0; i < fields.size(); ++i)
        if (row.buffer->changed[size_t(i)]) values.append({fields[i].name, row.values[size_t(i)]});
    if (!values.isEmpty()) m_table.update(values);
    if (!row.buffer->originalDeleted) return;
    m_table.recall(); // brought back from a deletion that was written
}

void FreeTableRowStore::write(const std::vector<CursorRow*>& rows, const QList<FieldInfo>& fields,
                               bool force, const QString& alias, int workArea) {
    std::vector<CursorRow*> pending;
    for (CursorRow* r : rows)
        if (needsWrite(*r)) pending.push_back(r);
    if (pending.empty()) return;
    // Declared before the try block, so the locks are released on every way out and, after a
    // failure, only once the changes have been rolled back.
    struct Unlock {
        FreeTable& t;
        ~Unlock() { t.unlock(); }
    } unlock{m_table};
    QList<qint64> overwritten;
    for (CursorRow* r : pending) {
        if (r->buffer->added) continue;
        if (!m_table.lockRecord(r->locator))
            throw Error(errc::RecordNotLocked, QStringLiteral("Record is in use by another user."),
                        alias)
                .withWorkArea(workArea);
        // A row read as deleted skips the check, which would take its deletion mark in the file
        // for a conflict.
        if (!force && !r->buffer->originalDeleted) checkUnchanged(*r, fields, alias, workArea);
        overwritten.append(r->locator);
    }
    try {
        m_table.beginChanges(overwritten);
        for (CursorRow* r : pending)
            writeRow(*r, fields);
        m_table.commitChanges();
    } catch (const Error& e) {
        // Nothing of the commit stays: the table's changes are rolled back as a whole.
        m_table.rollbackChanges();
        // The appended records are gone, so their numbers must not stay in the rows; 0 lies
        // outside the range that checkUnchanged() and reread() accept.
        for (CursorRow* r : pending)
            if (r->buffer->added) r->locator = 0;
        Error located = e;
        throw located.withWorkArea(workArea);
    } catch (...) {
        m_table.rollbackChanges();
        for (CursorRow* r : pending)
            if (r->buffer->added) r->locator = 0;
        throw;
    }
}

std::optional<std::vector<std::optional<Value>>>
FreeTableRowStore::reread(const CursorRow& row, const QList<FieldInfo>& fields) {
    if (row.locator < 1 || row.locator > m_table.recordCount()) return std::nullopt;
    m_table.go(row.locator);
    std::vector<std::optional<Value>> out;
    for (int i = 0; i < fields.size(); ++i)
        out.push_back(m_table.value(i));
    return out;
}

void FreeTableRowStore::zap() {
    m_table.zap();
}

void FreeTableRowStore::pack() {
    m_table.pack();
}

// The table format keeps memos and rows together: only a full pack rewrites the memo file.
void FreeTableRowStore::packMemo() {
    throw Error(
        errc::InvalidArgument,
        QStringLiteral("The memo file of a free table is rewritten by PACK, not by PACK MEMO."),
        m_name);
}

void FreeTableRowStore::reindex() {
    m_table.reindex();
}

} // namespace rt
