#pragma once
// rt::FreeTable: a free table in the xBase table format (a .dbf file, with a .fpt memo file when
// it has memo fields), read and written the way the run time does, by several processes at once.
//
// What a table object models: an open table with a record pointer. After open() the pointer is on
// record 1, or past the last record (eof()) when the table is empty. go(n) moves it; append() adds
// a row and moves onto it; value(), deleted() read the current row; update(), setValue(),
// deleteRecord() and recall() change it on disk at once (there is no buffering). Records keep
// their numbers until pack() removes the rows marked deleted. With four rows 1, 2, 3, 4 and row 2
// deleted: go(2); deleted() is true; pack(); recordCount() is 3 and the old row 3 is now row 2.
//
//   rt::FreeTable t;
//   t.create(dir + "/strings.dbf", {{"KEY", 'C', 30}, {"STRING", 'M'}});
//   t.append({{"KEY", "ABOUT_LOC"}, {"STRING", rt::Value::memo("About")}});
//   t.close();
//   t.open(dir + "/strings.dbf", rt::FreeTable::Access::Shared, true); // shared and read-only
//   t.addTag("KEY", "UPPER(KEY)");
//   if (t.seek("KEY", "ABOUT")) t.value("STRING").toString() == "About";
//
// Files written: the Visual FoxPro layout (version byte 0x30, code page mark 0x03 for
// Windows-1252, a 263-byte back link, nullable fields flagged in the hidden field _NullFlags, memo
// blocks of 64 bytes). Files read: that layout, and dBase III tables (0x03, 0x83 with a .dbt memo
// file), which are opened read-only. Text is Windows-1252 whatever the code page mark says.
// Character fields read with their trailing blanks, as the run time gives them.
//
// Sharing: a table is open Shared (others may open it shared too) or Exclusive (nobody else may
// have it open: open() throws errc::FileInUseByAnother while another open exists, in this process
// or another). In a shared table each change takes the lock it needs (the record's, or the header's
// for an append, under which the record count is read again) unless this object already holds it
// through lockRecord() or lockFile(); a lock held elsewhere is waited for up to lockWaitMsecs(),
// then the change throws errc::RecordNotLocked (record) or errc::FileInUseByAnother (append). The
// protocol is described in tablelocks.h. pack() and zap() need the table open exclusively
// (errc::ExclusiveRequired). Rows other processes append show once recordCount() is asked.
//
// All or none: changes made between beginChanges() and commitChanges() reach the files together
// or not at all, across a kill too. Until the commit an undo journal beside the table
// (tablejournal.h) keeps what they overwrite; rollbackChanges(), or whoever next opens or changes
// the table after a kill, puts it back. While they run, the changes hold the journal, header and
// memo locks of a shared table: others' appends and memo writes wait for them, others' changes
// of other records do not, and an open waits for them to end. Closing the table before the
// commit rolls them back. A single change outside them is one write of its record (after its
// memo blocks) or, for an append, the record before the count: cut off, it is undone by itself.
// pack() and zap() write new files and swap them in with a journal too, so that a kill leaves the
// old table or the new one. A table read by this layer is never memory-mapped: a file another program shrinks
// gives errc::NotATable, not a signal.
//
//   t.lockRecord(2);
//   t.beginChanges({2});            // the records to be overwritten, journaled at once
//   t.go(2); t.update({{"KEY", "B"}}); t.append({{"KEY", "C"}});
//   t.commitChanges();              // or rollbackChanges(): row 2 as it was, no row 3
//
// Index tags are kept in memory: addTag() builds one over every row; this object's appends and
// changes keep it current, and rows others append join it when recordCount() or seek() sees them
// (changes others make to existing rows need reindex()). A tag's key is a field, UPPER(field), or fields
// joined with "+" (character fields only). Keys order as the run time's machine collation does:
// by the bytes of the Windows-1252 text, numbers and dates by value. seek() finds the first row in
// key order whose key begins with the value given (the run time's inexact comparison), or, exact,
// whose key equals it apart from trailing blanks.
//
// Errors are rt::Error with the run time's numbers: errc::FileNotFound, errc::NotATable (also for
// a header that claims more records than the file holds), errc::MemoFileInvalid (also for a memo
// pointer or a next free block outside the memo file), errc::FieldNotFound, errc::RecordOutOfRange, errc::ReadOnly,
// errc::DataTypeMismatch, errc::NumericOverflow, errc::NullNotAllowed, errc::IndexTagNotFound.
#include "platform/table/tablefield.h"
#include "platform/value/value.h"

#include <QList>
#include <QString>
#include <memory>
#include <utility>

namespace rt {

class FreeTable {
public:
    enum class Access { Shared, Exclusive };
    // Values by field name (matched without regard to case).
    using FieldValues = QList<std::pair<QString, Value>>;

    FreeTable();
    ~FreeTable();
    FreeTable(const FreeTable&) = delete;
    FreeTable& operator=(const FreeTable&) = delete;

    // Creates the table (replacing one that exists and that nobody has open) and leaves it open
    // exclusively, with no rows.
    void create(const QString& path, const QList<TableField>& fields);
    void open(const QString& path, Access access = Access::Shared, bool readOnly = false);
    void close();

    bool isOpen() const;
    QString path() const;
    bool isExclusive() const;
    bool isReadOnly() const;
    int codePageMark() const;
    // The table's fields in order (the hidden _NullFlags field is not one of them).
    const QList<TableField>& fields() const;
    // Index of the field, matched without regard to case; -1 when the table has no such field.
    int fieldIndex(const QString& name) const;

    // The number of rows, deleted ones included, as the header now says.
    qint64 recordCount();
    qint64 recno() const;
    bool eof() const;
    // Moves onto record n (1 to recordCount()); errc::RecordOutOfRange otherwise.
    void go(qint64 n);

    // The field of the current row; at eof() the blank value of the field's type.
    Value value(int field) const;
    Value value(const QString& name) const;
    bool deleted() const;

    // Adds a row (blank fields, then the values given) and moves onto it.
    void append(const FieldValues& values = {});
    void setValue(const QString& name, const Value& value);
    void update(const FieldValues& values);
    void deleteRecord();
    void recall();
    // Begins changes that reach the files all or none (see above); the records listed are those
    // that will be overwritten (others are journaled as they are first written). Throws
    // errc::FileInUseByAnother when another user's changes do not end within lockWaitMsecs().
    void beginChanges(const QList<qint64>& records = {});
    // Makes them: flushed to the disk, the journal removed. On a failure they are rolled back.
    void commitChanges();
    // Undoes them; false when the files could not be put back (the journal then stays, and the
    // next opener or change undoes them).
    bool rollbackChanges();
    bool inChanges() const;

    // Removes the rows marked deleted and rewrites the memo file with the live memos only.
    void pack();
    // Removes every row.
    void zap();

    // How long a lock held elsewhere is waited for (10 seconds at first); it holds for the
    // object's later opens too.
    void setLockWaitMsecs(int msecs);
    int lockWaitMsecs() const;
    // Locks the current record (or record n) for this object; false when another holds it.
    bool lockRecord();
    bool lockRecord(qint64 n);
    bool lockFile();
    // Releases every record lock and the file lock of this object.
    void unlock();
    bool isRecordLocked(qint64 n) const;
    bool isFileLocked() const;

    // Adds (or replaces) the tag and builds it.
    void addTag(const QString& name, const QString& expression);
    bool hasTag(const QString& name) const;
    // Builds every tag again from the rows on disk.
    void reindex();
    // Moves onto the found row and returns true; otherwise moves past the last row (eof()).
    bool seek(const QString& tag, const Value& key, bool exact = false);

private:
    void writePacked(FreeTable& packed, const QString& tmpPath, bool keepLive);
    void rewrite(bool keepLive);

    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace rt
