#pragma once
// rt::TableJournal: what makes a change of a free table all or none across a kill.
//
// A table's journal is the file beside it named after it with "-journal" ("errors.dbf-journal").
// It holds one of two things:
//
// - An undo journal, for a set of changes made in place (FreeTable::beginChanges()): the lengths
//   of the table and its memo file when the changes began, then the bytes of every range the
//   changes overwrite, as they were before. Each range is recorded, and the journal flushed to the
//   disk, before the range is first written; ranges past the old lengths are not recorded, since
//   cutting the files back to their lengths undoes them. Removing the journal is the moment the
//   changes count as made. Rolling back writes the recorded ranges back (the last recorded first),
//   cuts both files back to their old lengths and removes the journal; doing it twice does no harm,
//   so a rollback that is itself killed is simply done again.
// - A swap journal, for pack(): the renames that put a new table and memo file in place of the
//   old ones. A swap whose renames have begun is finished (the new files are complete and on the
//   disk before the journal is written); one whose renames have not begun is undone by removing the
//   new files. Either way the next reader finds the old table or the new one, whole.
//
// A journal found beside a table belongs to a change that is running or was cut off: the change
// holds the journal lock (rt::TableLocks) while it runs, so whoever takes that lock and still finds
// the journal recovers it (recover()). The journal's entries carry their length and a checksum: an
// entry cut short by a kill is not read, and the change it would have announced was not begun.
//
//   TableJournal j;
//   j.begin(tablePath, tableFd, memoPath, memoFd);   // the lengths now
//   j.cover(TableJournal::File::Table, offset, 42);   // before-image of what is to be written
//   j.sync();                                         // on the disk before the write
//   pwrite(...);
//   j.commit();                                       // files flushed, journal removed
#include <QByteArray>
#include <QList>
#include <QString>
#include <map>
#include <utility>

namespace rt {

class TableJournal {
public:
    enum class File : quint8 { Table = 0, Memo = 1 };
    enum class Recovered { Nothing, Undone, Swapped };

    TableJournal() = default;
    ~TableJournal();
    TableJournal(const TableJournal&) = delete;
    TableJournal& operator=(const TableJournal&) = delete;

    static QString pathFor(const QString& tablePath);
    static bool exists(const QString& tablePath);

    // Starts an undo journal for the open files (memoFd -1 when the table has no memo file).
    // Throws rt::Error (errc::FileAccessDenied) when it cannot be written.
    void begin(const QString& tablePath, int tableFd, const QString& memoPath, int memoFd);
    bool isActive() const { return m_fd >= 0; }
    // Records the bytes [at, at + length) of the file hold now, as far as they lie within its length
    // at begin() and no earlier call recorded them.
    void cover(File file, qint64 at, qint64 length);
    // Puts what cover() recorded on the disk; called before the recorded bytes are overwritten.
    void sync();
    // The changes are made: flushes the changed files and removes the journal.
    void commit();
    // Puts the files back as they were at begin() and removes the journal.
    void rollBack();

    // Writes (and flushes) the swap journal of the renames, each a pair of file names in the
    // table's folder, done in this order.
    static void writeSwap(const QString& tablePath, const QList<std::pair<QString, QString>>& renames);
    // Removes the journal of a finished swap.
    static void finishSwap(const QString& tablePath);

    // Recovers the journal beside the table, the caller holding the journal lock; tableFd is open
    // for writing. Throws rt::Error (errc::FileAccessDenied) when the files cannot be put right;
    // the journal then stays for the next attempt.
    static Recovered recover(const QString& tablePath, int tableFd);

private:
    void append(const QByteArray& payload);
    void close();

    QString m_tablePath;
    QString m_path;
    int m_fd = -1;
    int m_files[2] = {-1, -1};
    qint64 m_lengths[2] = {-1, -1};
    qint64 m_size = 0;       // bytes of the journal written
    bool m_unsynced = false;
    bool m_folderSynced = false;
    bool m_memoChanged = false;
    std::map<qint64, qint64> m_covered[2]; // start -> end of the ranges recorded
};

} // namespace rt
