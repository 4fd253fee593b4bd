#include "platform/table/freetable.h"

#include "platform/error.h"
#include "platform/table/cp1252.h"
#include "platform/table/fieldcodec.h"
#include "platform/table/filemap.h"
#include "platform/table/memofile.h"
#include "platform/table/tableheader.h"
#include "platform/table/tableio.h"
#include "platform/table/tablejournal.h"
#include "platform/table/tablelocks.h"
#include "platform/table/tabletag.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace rt {

namespace {

[[noreturn]] void ioFailure(const QString& path, const std::source_location& where = std::source_location::current()) {
    throw Error(errc::FileAccessDenied,
                QStringLiteral("File access is denied: %1 (%2)").arg(path, QString::fromLocal8Bit(strerror(errno))),
                path, where);
}

[[noreturn]] void inUse(const QString& path, const std::source_location& where = std::source_location::current()) {
    throw Error(errc::FileInUseByAnother, QStringLiteral("File is in use by another user"), path, where);
}

// The file beside the table with the extension, found without regard to case when the name
// written the table's way is missing.
QString sibling(const QString& tablePath, const QString& extension) {
    const QFileInfo info(tablePath);
    const QString wanted = info.completeBaseName() + QLatin1Char('.') + extension;
    const QDir dir = info.absoluteDir();
    const bool upper = info.suffix() == info.suffix().toUpper() && !info.suffix().isEmpty();
    const QString preferred = upper ? info.completeBaseName() + QLatin1Char('.') + extension.toUpper() : wanted;
    if (dir.exists(preferred)) return dir.filePath(preferred);
    for (const QString& name : dir.entryList(QDir::Files))
        if (name.compare(wanted, Qt::CaseInsensitive) == 0) return dir.filePath(name);
    return dir.filePath(preferred);
}

[[noreturn]] void shortFile(const QString& path, const std::source_location& where = std::source_location::current()) {
    throw Error(errc::NotATable, QStringLiteral("Not a table: %1 (the file ends before its last record)").arg(path), path,
                where);
}

void writeAll(int fd, const char* data, qint64 size, qint64 at, const QString& path) {
    if (!tableio::writeAt(fd, data, size, at)) ioFailure(path);
}

// Whether the descriptor still stands for the file at the path (a pack may have put a new
// table in its place between the open and the lock).
bool isFileAt(int fd, const QString& path) {
    struct stat open {}, named {};
    return fstat(fd, &open) == 0 && stat(QFile::encodeName(path).constData(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// Recovers the journal beside the table, if there is one (see tablejournal.h), after whatever
// change still runs has ended. True when the recovery put new files in place, so that the open
// must begin again.
bool recoverAtOpen(const QString& path, int fd, bool writable, int waitMsecs) {
    if (!TableJournal::exists(path)) return false;
    const int rw = writable ? fd : ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    if (rw < 0)
        throw Error(errc::FileAccessDenied,
                    QStringLiteral("File access is denied: %1 (a change to it was cut off and must be "
                                   "undone first, which needs write access)").arg(path), path);
    struct Closer {
        int fd;
        bool own;
        ~Closer() { if (own) ::close(fd); }
    } closer{rw, rw != fd};
    TableLocks locks;
    locks.attach(rw);
    locks.setWaitMsecs(waitMsecs);
    if (!locks.lockJournal()) inUse(path);
    TableJournal::Recovered done = TableJournal::Recovered::Nothing;
    try {
        done = TableJournal::recover(path, rw);
    } catch (...) {
        locks.unlockJournal();
        throw;
    }
    locks.unlockJournal();
    return done == TableJournal::Recovered::Swapped;
}

} // namespace

struct FreeTable::Impl {
    QString path;
    int fd = -1;
    bool exclusive = false;
    bool readOnly = false;
    TableHeader h;

    qint64 count = 0;  // the record count as last read
    qint64 recno = 1;
    QByteArray record; // the current row's bytes
    FileMap map;
    MemoFile memo;
    TableLocks locks;
    bool fileLocked = false;
    QSet<qint64> lockedRecords;
    std::vector<TableTag> tags;
    qint64 indexedCount = 0; // rows the tags hold

    // Changes begun by beginChanges(), with the locks they hold until they end.
    TableJournal journal;
    bool changing = false;
    bool heldJournal = false;
    bool heldHeader = false;
    bool heldMemo = false;

    Impl() { memo.setJournal(&journal); }
    ~Impl() { closeFiles(); }

    void closeFiles() {
        if (changing) {
            // Closed halfway through changes: they are undone, as a kill would have them.
            changing = false;
            try {
                journal.rollBack();
            } catch (const Error&) {
                // The journal stays; the next opener undoes the changes.
            }
        }
        map.detach();
        memo.close();
        if (fd >= 0) ::close(fd); // releases every lock of this open
        fd = -1;
        fileLocked = false;
        lockedRecords.clear();
        heldJournal = heldHeader = heldMemo = false;
    }

    qint64 recordOffset(qint64 n) const { return h.headerLength + (n - 1) * qint64(h.recordLength); }
    bool atEof() const { return recno > count; }

    // The count the header says now; a count the file cannot hold is a corrupt table.
    void readHeaderCount() {
        qint64 n = count;
        if (!TableHeader::readCount(fd, n)) shortFile(path);
        // Looking at the header again is looking at the file again: a file cut short since is
        // seen at its new size from here on.
        const qint64 size = tableio::sizeOf(fd);
        if (size < map.size()) map.refresh();
        h.checkFits(n, size, path);
        count = n;
    }

    // Every write of the table file; while changes run, what it overwrites is journaled first.
    void writeTable(const char* data, qint64 size, qint64 at) {
        if (changing) {
            journal.cover(TableJournal::File::Table, at, size);
            journal.sync();
        }
        writeAll(fd, data, size, at, path);
    }

    void writeHeaderCount() {
        const QByteArray bytes = TableHeader::countBytes(count);
        writeTable(bytes.constData(), bytes.size(), TableHeader::countOffset);
    }

    bool readRecord(qint64 n, QByteArray& out) {
        out.resize(h.recordLength);
        const qint64 at = recordOffset(n);
        // A file too large to map is read by the system call.
        return map.read(at, h.recordLength, out.data()) || tableio::readAt(fd, out.data(), h.recordLength, at);
    }

    Value decode(const QByteArray& rec, int field) {
        const TableField& f = h.fields[field];
        if (h.isNull(rec, field)) return Value::null(f.valueType());
        const char* p = rec.constData() + h.offsets[field];
        if (f.type != 'M') return fieldcodec::decode(f, p);
        const quint32 block = fieldcodec::memoBlock(p, f.width, h.binaryMemo);
        if (block == 0) return Value::memo(QString());
        const QByteArray bytes = memo.read(block);
        return Value::memo(cp1252::decode(bytes.constData(), bytes.size()));
    }

    int requireField(const QString& name) const {
        for (int i = 0; i < h.fields.size(); ++i)
            if (h.fields[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
        throw Error(errc::FieldNotFound, QStringLiteral("Variable '%1' is not found").arg(name), name);
    }

    void requireWritable() const {
        if (readOnly)
            throw Error(errc::ReadOnly, QStringLiteral("Cannot update the cursor %1, since it is read-only")
                                            .arg(QFileInfo(path).completeBaseName()), path);
    }

    // The table as the files hold it after a journal was recovered under this object.
    void reloadAfterRecovery() {
        readHeaderCount();
        if (atEof()) recno = count + 1; // the row it was on was appended by what was undone
        else if (!readRecord(recno, record)) shortFile(path);
        indexedCount = count;
        for (TableTag& tag : tags) buildTag(tag);
    }

    // A row past the count was written by an append cut off before it wrote the count: it is no
    // row of the table. The end mark goes back after the last row, so that readers that read up
    // to the end mark, not by the count, do not take it for one. Under the header lock, so that
    // an append that runs now is not cut short; a lock that does not come leaves it to later.
    void endAfterLastRow() {
        // Nothing past the last row but the end mark: the common case, seen without a lock.
        if (tableio::sizeOf(fd) <= recordOffset(count + 1) + 1) return;
        const bool takeLock = !exclusive;
        if (takeLock && !locks.lockHeader()) return;
        try {
            readHeaderCount();
            const qint64 end = recordOffset(count + 1);
            char mark = 0;
            if (tableio::sizeOf(fd) > end && tableio::readAt(fd, &mark, 1, end) && mark != '\x1A')
                writeAll(fd, "\x1A", 1, end, path);
        } catch (...) {
            if (takeLock) locks.unlockHeader();
            throw;
        }
        if (takeLock) locks.unlockHeader();
    }

    void recoverJournal() {
        TableJournal::recover(path, fd);
        reloadAfterRecovery();
    }

    // Before a change outside beginChanges(): a journal left by a change that was cut off is
    // recovered first, or it would later put back bytes over this change.
    void settleJournal() {
        if (changing || !TableJournal::exists(path)) return;
        if (!locks.lockJournal()) inUse(path);
        try {
            if (TableJournal::exists(path)) recoverJournal();
        } catch (...) {
            locks.unlockJournal();
            throw;
        }
        locks.unlockJournal();
    }

    // The locks that keep others from changing what a rollback would cut off or put back: the
    // header's (no appends), the journal's and the memo file's (no new blocks). They are taken in
    // the order an append takes them, the header before the journal, so that neither waits for
    // the other's.
    void holdForChanges() {
        try {
            if (!fileLocked) {
                if (!locks.lockHeader()) inUse(path);
                heldHeader = true;
            }
            if (!locks.lockJournal()) inUse(path);
            heldJournal = true;
            // The journal lock is ours: a journal found now was left by a change that was cut off.
            if (TableJournal::exists(path)) recoverJournal();
            if (h.hasMemo) {
                if (!locks.lockMemo()) inUse(path);
                heldMemo = true;
            }
        } catch (...) {
            releaseForChanges();
            throw;
        }
    }

    void releaseForChanges() {
        if (heldMemo) locks.unlockMemo();
        if (heldHeader && !fileLocked) locks.unlockHeader(); // the file lock holds the header byte
        if (heldJournal) locks.unlockJournal();
        heldJournal = heldHeader = heldMemo = false;
    }

    // Puts the values into the record bytes; writes memo texts into new memo blocks.
    void encodeInto(QByteArray& rec, const FieldValues& values) {
        struct Resolved { int field; const Value* value; };
        std::vector<Resolved> resolved;
        for (const auto& [name, value] : values) resolved.push_back({requireField(name), &value});
        // Every value is checked before anything is written, so a refused value leaves no trace.
        QByteArray out = rec;
        std::vector<std::pair<int, QByteArray>> memos;
        for (const Resolved& r : resolved) {
            const TableField& f = h.fields[r.field];
            if (r.value->isNull()) {
                if (!f.nullable)
                    throw Error(errc::NullNotAllowed, QStringLiteral("Field %1 does not accept null values").arg(f.name), f.name);
                h.setNull(out, r.field, true);
                continue;
            }
            if (f.nullable) h.setNull(out, r.field, false);
            if (f.type == 'M') {
                fieldcodec::checkMemoValue(f, *r.value);
                memos.emplace_back(r.field, cp1252::encode(r.value->toString()));
            } else {
                fieldcodec::encode(f, *r.value, out.data() + h.offsets[r.field]);
            }
        }
        if (!memos.empty()) {
            if (!h.binaryMemo)
                throw Error(errc::ReadOnly, QStringLiteral("Memo h.fields of dBase III tables are not written"), path);
            const bool needLock = !exclusive && !heldMemo;
            if (needLock && !locks.lockMemo()) inUse(path);
            try {
                for (const auto& [field, bytes] : memos)
                    fieldcodec::setMemoBlock(out.data() + h.offsets[field], memo.write(bytes));
            } catch (...) {
                if (needLock) locks.unlockMemo();
                throw;
            }
            if (needLock) locks.unlockMemo();
        }
        rec = out;
    }

    QByteArray keyOf(const TableTag& tag, const QByteArray& rec) {
        return tag.keyOf([&](int field) { return decode(rec, field); });
    }

    // Adds the rows appended since the tags were last brought up to date.
    void catchUpTags() {
        if (tags.empty()) { indexedCount = count; return; }
        QByteArray rec;
        for (qint64 n = indexedCount + 1; n <= count; ++n) {
            if (!readRecord(n, rec)) shortFile(path);
            for (TableTag& tag : tags) tag.insert(keyOf(tag, rec), n);
            indexedCount = n;
        }
    }

    void buildTag(TableTag& tag) {
        tag.clear();
        QByteArray rec;
        for (qint64 n = 1; n <= indexedCount; ++n) {
            if (!readRecord(n, rec)) shortFile(path);
            tag.insert(keyOf(tag, rec), n);
        }
    }

    bool holdsRecord(qint64 n) const { return exclusive || fileLocked || lockedRecords.contains(n); }

    // Writes the current record under its lock, with the change applied to its bytes on disk.
    template <typename Change>
    void changeCurrent(Change change) {
        requireWritable();
        if (atEof())
            throw Error(errc::EndOfFile, QStringLiteral("End of file encountered"), path);
        const bool takeLock = !holdsRecord(recno);
        if (takeLock && !locks.lockRecord(recno))
            throw Error(errc::RecordNotLocked, QStringLiteral("Record is in use by another user"), path);
        try {
            settleJournal();
            QByteArray rec;
            if (!readRecord(recno, rec)) shortFile(path);
            std::vector<QByteArray> oldKeys;
            for (TableTag& tag : tags) oldKeys.push_back(keyOf(tag, rec));
            change(rec);
            writeTable(rec.constData(), h.recordLength, recordOffset(recno));
            record = rec;
            for (size_t i = 0; i < tags.size(); ++i) {
                tags[i].remove(oldKeys[i], recno);
                tags[i].insert(keyOf(tags[i], rec), recno);
            }
        } catch (...) {
            if (takeLock) locks.unlockRecord(recno);
            throw;
        }
        if (takeLock) locks.unlockRecord(recno);
    }

    void requireExclusive(const char* what) const {
        requireWritable();
        if (!exclusive)
            throw Error(errc::ExclusiveRequired, QStringLiteral("File must be opened exclusively"),
                        QString::fromLatin1(what));
    }

    void requireNoChanges(const char* what) const {
        if (changing)
            throw Error(errc::InvalidArgument,
                        QStringLiteral("%1 cannot run while changes are begun").arg(QLatin1String(what)),
                        QString::fromLatin1(what));
    }
};

FreeTable::FreeTable() : d(std::make_unique<Impl>()) {}
FreeTable::~FreeTable() = default;

void FreeTable::create(const QString& path, const QList<TableField>& fieldDefs) {
    close();
    QList<TableField> defs;
    QSet<QString> names;
    for (const TableField& f : fieldDefs) {
        defs.append(f.normalized());
        if (names.contains(defs.last().name))
            throw Error(errc::SyntaxError, QStringLiteral("Field name is a duplicate: %1").arg(f.name), f.name);
        names.insert(defs.last().name);
    }
    if (defs.isEmpty()) throw Error(errc::SyntaxError, QStringLiteral("A table needs at least one field"), path);

    auto impl = std::make_unique<Impl>();
    impl->path = QFileInfo(path).absoluteFilePath();
    impl->fd = tableio::create(impl->path, O_RDWR);
    if (impl->fd < 0) ioFailure(impl->path);
    impl->locks.attach(impl->fd);
    if (!impl->locks.openExclusive()) inUse(impl->path);
    impl->exclusive = true;
    // Nobody has the table open: a journal beside it was left by a change cut off in the table
    // this one replaces, and must not be played back into the new one.
    if (TableJournal::exists(impl->path) && !tableio::remove(TableJournal::pathFor(impl->path))) ioFailure(impl->path);
    impl->h = TableHeader::forFields(defs);
    if (!tableio::truncate(impl->fd, 0)) ioFailure(impl->path);
    QByteArray bytes = impl->h.bytes(0);
    bytes.append('\x1A');
    writeAll(impl->fd, bytes.constData(), bytes.size(), 0, impl->path);
    const QString memoPath = sibling(impl->path, QStringLiteral("fpt"));
    if (impl->h.hasMemo)
        impl->memo.create(memoPath);
    else if (QFileInfo::exists(memoPath))
        tableio::remove(memoPath); // a memo file left from an older table of that name
    impl->map.attach(impl->fd);
    d = std::move(impl);
}

void FreeTable::open(const QString& path, Access access, bool readOnly) {
    close();
    auto impl = std::make_unique<Impl>();
    impl->path = QFileInfo(path).absoluteFilePath();
    impl->exclusive = access == Access::Exclusive;
    impl->locks.setWaitMsecs(d->locks.waitMsecs());
    // An exclusive open holds a write lock, which needs a descriptor open for writing.
    const bool writeFd = !readOnly || impl->exclusive;
    for (int attempt = 0;; ++attempt) {
        impl->fd = ::open(QFile::encodeName(impl->path).constData(), (writeFd ? O_RDWR : O_RDONLY) | O_CLOEXEC);
        if (impl->fd < 0) {
            if (errno == ENOENT)
                throw Error(errc::FileNotFound, QStringLiteral("File '%1' does not exist").arg(path), path);
            ioFailure(impl->path);
        }
        impl->locks.attach(impl->fd);
        if (!(impl->exclusive ? impl->locks.openExclusive() : impl->locks.openShared())) inUse(impl->path);
        // The file may have been replaced (by a pack, or by the recovery of one) since it was
        // opened: then the open begins again on the new one.
        const bool replaced = !isFileAt(impl->fd, impl->path) ||
                              recoverAtOpen(impl->path, impl->fd, writeFd, impl->locks.waitMsecs());
        if (!replaced) break;
        ::close(impl->fd);
        impl->fd = -1;
        if (attempt == 10) inUse(impl->path);
    }
    impl->h = TableHeader::read(impl->fd, impl->path);
    impl->map.attach(impl->fd);
    impl->readHeaderCount();
    // dBase III tables are read here, not written; nor are tables with fields that count up by
    // themselves, whose next values this layer does not keep.
    impl->readOnly = readOnly || impl->h.dBase || impl->h.autoIncrement;
    if (!impl->readOnly) impl->endAfterLastRow();
    if (impl->h.hasMemo) {
        const bool dbt = impl->h.dBase;
        impl->memo.open(sibling(impl->path, dbt ? QStringLiteral("dbt") : QStringLiteral("fpt")),
                        dbt ? MemoFile::Kind::Dbt : MemoFile::Kind::Fpt, impl->readOnly);
    }
    impl->indexedCount = impl->count;
    d = std::move(impl);
    if (d->count > 0) go(1);
    else d->recno = 1;
}

void FreeTable::close() {
    const int wait = d ? d->locks.waitMsecs() : 10000;
    d = std::make_unique<Impl>();
    d->locks.setWaitMsecs(wait);
}

bool FreeTable::isOpen() const { return d->fd >= 0; }
QString FreeTable::path() const { return d->path; }
bool FreeTable::isExclusive() const { return d->exclusive; }
bool FreeTable::isReadOnly() const { return d->readOnly; }
int FreeTable::codePageMark() const { return d->h.codePage; }
const QList<TableField>& FreeTable::fields() const { return d->h.fields; }

int FreeTable::fieldIndex(const QString& name) const {
    for (int i = 0; i < d->h.fields.size(); ++i)
        if (d->h.fields[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

qint64 FreeTable::recordCount() {
    if (!d->exclusive && isOpen()) {
        const bool wasEof = d->atEof();
        d->readHeaderCount();
        d->catchUpTags();
        if (wasEof) d->recno = d->count + 1;
    }
    return d->count;
}

qint64 FreeTable::recno() const { return d->recno; }
bool FreeTable::eof() const { return d->atEof(); }

void FreeTable::go(qint64 n) {
    if (n > d->count && !d->exclusive) recordCount();
    if (n < 1 || n > d->count)
        throw Error(errc::RecordOutOfRange, QStringLiteral("Record is out of range"), QString::number(n));
    if (!d->readRecord(n, d->record)) shortFile(d->path);
    d->recno = n;
}

Value FreeTable::value(int field) const {
    if (field < 0 || field >= d->h.fields.size())
        throw Error(errc::FieldNotFound, QStringLiteral("Field %1 is not found").arg(field), QString::number(field));
    if (d->atEof()) {
        const TableField& f = d->h.fields[field];
        return Value::blank(f.valueType(), f.width, f.decimals);
    }
    return d->decode(d->record, field);
}

Value FreeTable::value(const QString& name) const { return value(d->requireField(name)); }

bool FreeTable::deleted() const { return !d->atEof() && d->record[0] == '*'; }

void FreeTable::append(const FieldValues& values) {
    d->requireWritable();
    const bool takeLock = !d->exclusive && !d->fileLocked && !d->heldHeader;
    if (takeLock && !d->locks.lockHeader()) inUse(d->path);
    try {
        // The lock first: changes with a journal hold the header, so that a journal found under
        // it was left by changes that were cut off, even while this append waited for the lock.
        // It is undone now, before the row is written, never later over the row.
        d->settleJournal();
        QByteArray rec = d->h.blankRecord();
        d->encodeInto(rec, values);
        // Another user may have appended since we last looked: the count is the header's now.
        if (!d->exclusive) d->readHeaderCount();
        const qint64 n = d->count + 1;
        QByteArray bytes = rec;
        bytes.append('\x1A');
        // The record first, the count after it: cut off between the two, the table has its old rows.
        d->writeTable(bytes.constData(), bytes.size(), d->recordOffset(n));
        d->count = n;
        d->writeHeaderCount();
        d->recno = n;
        d->record = rec;
    } catch (...) {
        if (takeLock) d->locks.unlockHeader();
        throw;
    }
    if (takeLock) d->locks.unlockHeader();
    d->catchUpTags();
}

void FreeTable::setValue(const QString& name, const Value& value) { update({{name, value}}); }

void FreeTable::update(const FieldValues& values) {
    d->changeCurrent([&](QByteArray& rec) { d->encodeInto(rec, values); });
}

void FreeTable::deleteRecord() {
    d->changeCurrent([](QByteArray& rec) { rec[0] = '*'; });
}

void FreeTable::recall() {
    d->changeCurrent([](QByteArray& rec) { rec[0] = ' '; });
}

void FreeTable::beginChanges(const QList<qint64>& records) {
    d->requireWritable();
    d->requireNoChanges("BEGIN");
    d->holdForChanges();
    try {
        if (!d->exclusive) d->readHeaderCount();
        d->journal.begin(d->path, d->fd, d->memo.path(), d->h.hasMemo ? d->memo.fd() : -1);
        // What is known to change is journaled at once, so that the journal is flushed once.
        d->journal.cover(TableJournal::File::Table, 0, 32);
        if (d->h.hasMemo) d->journal.cover(TableJournal::File::Memo, 0, 8);
        for (qint64 n : records)
            if (n >= 1 && n <= d->count) d->journal.cover(TableJournal::File::Table, d->recordOffset(n), d->h.recordLength);
        d->journal.sync();
    } catch (...) {
        if (d->journal.isActive()) {
            try {
                d->journal.rollBack(); // nothing was written yet: this only removes the journal
            } catch (const Error&) {
            }
        }
        d->releaseForChanges();
        throw;
    }
    d->changing = true;
}

void FreeTable::commitChanges() {
    if (!d->changing) return;
    try {
        d->journal.commit();
    } catch (...) {
        rollbackChanges();
        throw;
    }
    d->changing = false;
    d->releaseForChanges();
}

bool FreeTable::rollbackChanges() {
    if (!d->changing) return true;
    d->changing = false;
    bool undone = true;
    try {
        d->journal.rollBack();
        d->reloadAfterRecovery();
    } catch (const Error&) {
        undone = false; // the journal stays; the next opener, or the next change, undoes them
    }
    d->releaseForChanges();
    return undone;
}

bool FreeTable::inChanges() const { return d->changing; }

void FreeTable::setLockWaitMsecs(int msecs) { d->locks.setWaitMsecs(msecs); }
int FreeTable::lockWaitMsecs() const { return d->locks.waitMsecs(); }

bool FreeTable::lockRecord() { return lockRecord(d->recno); }

bool FreeTable::lockRecord(qint64 n) {
    if (!isOpen() || n < 1) return false;
    if (d->holdsRecord(n)) return true;
    if (!d->locks.lockRecord(n)) return false;
    d->lockedRecords.insert(n);
    return true;
}

bool FreeTable::lockFile() {
    if (!isOpen()) return false;
    if (d->exclusive || d->fileLocked) return true;
    if (!d->locks.lockFile()) return false;
    d->fileLocked = true;
    d->lockedRecords.clear(); // the file lock took their bytes over
    return true;
}

void FreeTable::unlock() {
    if (!isOpen() || d->exclusive) return;
    if (d->changing) {
        // Running changes keep the header byte, which the file lock may have held for them.
        d->locks.unlockRecords();
        if (d->fileLocked) d->heldHeader = true;
    } else {
        d->locks.unlockAll();
    }
    d->fileLocked = false;
    d->lockedRecords.clear();
}

bool FreeTable::isRecordLocked(qint64 n) const { return isOpen() && d->holdsRecord(n); }
bool FreeTable::isFileLocked() const { return isOpen() && (d->exclusive || d->fileLocked); }

void FreeTable::addTag(const QString& name, const QString& expression) {
    TableTag tag(name, expression, d->h.fields);
    d->catchUpTags();
    d->buildTag(tag);
    for (TableTag& existing : d->tags)
        if (existing.name() == tag.name()) { existing = std::move(tag); return; }
    d->tags.push_back(std::move(tag));
}

bool FreeTable::hasTag(const QString& name) const {
    for (const TableTag& tag : d->tags)
        if (tag.name().compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

void FreeTable::reindex() {
    recordCount();
    d->indexedCount = d->count;
    for (TableTag& tag : d->tags) d->buildTag(tag);
}

bool FreeTable::seek(const QString& tagName, const Value& key, bool exact) {
    recordCount(); // rows others appended join the tags first
    for (const TableTag& tag : d->tags) {
        if (tag.name().compare(tagName, Qt::CaseInsensitive) != 0) continue;
        const qint64 n = tag.find(tag.seekKey(key), exact);
        if (n > 0) {
            go(n);
            return true;
        }
        d->recno = d->count + 1;
        return false;
    }
    throw Error(errc::IndexTagNotFound, QStringLiteral("Index tag is not found"), tagName);
}

// Writes the live rows (none for keepLive false) and their memos into a new table at tmpPath,
// held open in packed.
void FreeTable::writePacked(FreeTable& packed, const QString& tmpPath, bool keepLive) {
    packed.create(tmpPath, d->h.fields);
    QByteArray rec;
    QByteArray out;
    qint64 live = 0;
    for (qint64 n = 1; keepLive && n <= d->count; ++n) {
        if (!d->readRecord(n, rec)) shortFile(d->path);
        if (rec[0] == '*') continue;
        for (int i = 0; i < d->h.fields.size(); ++i) {
            if (d->h.fields[i].type != 'M') continue;
            char* p = rec.data() + d->h.offsets[i];
            const quint32 block = fieldcodec::memoBlock(p, d->h.fields[i].width, d->h.binaryMemo);
            fieldcodec::setMemoBlock(p, block ? packed.d->memo.write(d->memo.read(block)) : 0);
        }
        out.append(rec);
        ++live;
    }
    out.append('\x1A');
    writeAll(packed.d->fd, out.constData(), out.size(), packed.d->h.headerLength, tmpPath);
    packed.d->count = live;
    packed.d->writeHeaderCount();
    if (!tableio::sync(packed.d->fd)) ioFailure(tmpPath);
    if (d->h.hasMemo) packed.d->memo.sync();
}

void FreeTable::pack() {
    d->requireExclusive("PACK");
    d->requireNoChanges("PACK");
    rewrite(true);
}

// A zap is a pack that keeps no row: the empty files take the place of the old ones the same way,
// so that a kill leaves the old table or the empty one, and no reader sees rows the count denies.
void FreeTable::zap() {
    d->requireExclusive("ZAP");
    d->requireNoChanges("ZAP");
    rewrite(false);
}

void FreeTable::rewrite(bool keepLive) {
    // The new table is written beside the table, then takes its place, so that a failure on the
    // way leaves the table as it was.
    const QString tmpPath = d->path + QStringLiteral(".pack.dbf");
    FreeTable packed;
    try {
        writePacked(packed, tmpPath, keepLive);
    } catch (...) {
        packed.close();
        QFile::remove(tmpPath);
        QFile::remove(sibling(tmpPath, QStringLiteral("fpt")));
        throw;
    }
    // Two renames put the new files in place; a journal of them, on the disk first, lets the
    // next opener finish them (or undo them, when none was done) should they be cut off between.
    QList<std::pair<QString, QString>> renames;
    if (d->h.hasMemo) renames.append({packed.d->memo.path(), d->memo.path()});
    renames.append({tmpPath, d->path});
    TableJournal::writeSwap(d->path, renames);
    try {
        if (d->h.hasMemo) packed.d->memo.moveTo(d->memo.path());
        if (!tableio::rename(tmpPath, d->path)) ioFailure(d->path);
        if (!tableio::syncFolderOf(d->path)) ioFailure(d->path);
        TableJournal::finishSwap(d->path);
    } catch (...) {
        // The old files may be gone already: this object lets them go, and the next opener
        // finishes the swap from its journal.
        packed.close();
        close();
        throw;
    }
    // The new files hold their own exclusive lock from their creation, so nobody can open the
    // table between the renames and this swap.
    packed.d->path = d->path;
    packed.d->tags = std::move(d->tags);
    packed.d->locks.setWaitMsecs(d->locks.waitMsecs());
    std::swap(d, packed.d);
    d->indexedCount = d->count;
    for (TableTag& tag : d->tags) d->buildTag(tag);
    if (d->count > 0) go(1);
    else d->recno = 1;
}

} // namespace rt
