#include "platform/table/freetable.h"

#include "platform/error.h"
#include "platform/table/cp1252.h"
#include "platform/table/fieldcodec.h"
#include "platform/table/filemap.h"
#include "platform/table/memofile.h"
#include "platform/table/tableheader.h"
#include "platform/table/tablelocks.h"
#include "platform/table/tabletag.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace rt {

namespace {

[[noreturn]] void ioFailure(const QString& path) {
    throw Error(errc::FileAccessDenied,
                QStringLiteral("File access is denied: %1 (%2)").arg(path, QString::fromLocal8Bit(strerror(errno))),
                path);
}

[[noreturn]] void inUse(const QString& path) {
    throw Error(errc::FileInUseByAnother, QStringLiteral("File is in use by another user"), path);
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

void writeAll(int fd, const char* data, qint64 size, qint64 at, const QString& path) {
    while (size > 0) {
        const ssize_t n = pwrite(fd, data, static_cast<size_t>(size), at);
        if (n <= 0) ioFailure(path);
        data += n;
        size -= n;
        at += n;
    }
}

bool readAll(int fd, char* data, qint64 size, qint64 at) {
    while (size > 0) {
        const ssize_t n = pread(fd, data, static_cast<size_t>(size), at);
        if (n <= 0) return false;
        data += n;
        size -= n;
        at += n;
    }
    return true;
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

    ~Impl() { closeFiles(); }

    void closeFiles() {
        map.detach();
        memo.close();
        if (fd >= 0) ::close(fd); // releases every lock of this open
        fd = -1;
        fileLocked = false;
        lockedRecords.clear();
    }

    qint64 recordOffset(qint64 n) const { return h.headerLength + (n - 1) * qint64(h.recordLength); }
    bool atEof() const { return recno > count; }

    void readHeaderCount() { TableHeader::readCount(fd, count); }

    void writeHeaderCount() {
        if (!TableHeader::writeCount(fd, count)) ioFailure(path);
    }

    bool readRecord(qint64 n, QByteArray& out) {
        out.resize(h.recordLength);
        const qint64 at = recordOffset(n);
        if (map.covers(at, h.recordLength)) {
            std::memcpy(out.data(), map.data() + at, h.recordLength);
            return true;
        }
        return readAll(fd, out.data(), h.recordLength, at);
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
            const bool needLock = !exclusive;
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
            if (!readRecord(n, rec)) break;
            for (TableTag& tag : tags) tag.insert(keyOf(tag, rec), n);
            indexedCount = n;
        }
    }

    void buildTag(TableTag& tag) {
        tag.clear();
        QByteArray rec;
        for (qint64 n = 1; n <= indexedCount; ++n)
            if (readRecord(n, rec)) tag.insert(keyOf(tag, rec), n);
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
            QByteArray rec;
            if (!readRecord(recno, rec)) ioFailure(path);
            std::vector<QByteArray> oldKeys;
            for (TableTag& tag : tags) oldKeys.push_back(keyOf(tag, rec));
            change(rec);
            writeAll(fd, rec.constData(), h.recordLength, recordOffset(recno), path);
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
    impl->fd = ::open(QFile::encodeName(impl->path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (impl->fd < 0) ioFailure(impl->path);
    impl->locks.attach(impl->fd);
    if (!impl->locks.openExclusive()) inUse(impl->path);
    impl->exclusive = true;
    impl->h = TableHeader::forFields(defs);
    if (ftruncate(impl->fd, 0) != 0) ioFailure(impl->path);
    QByteArray bytes = impl->h.bytes(0);
    bytes.append('\x1A');
    writeAll(impl->fd, bytes.constData(), bytes.size(), 0, impl->path);
    const QString memoPath = sibling(impl->path, QStringLiteral("fpt"));
    if (impl->h.hasMemo)
        impl->memo.create(memoPath);
    else
        QFile::remove(memoPath); // a memo file left from an older table of that name
    impl->map.attach(impl->fd);
    d = std::move(impl);
}

void FreeTable::open(const QString& path, Access access, bool readOnly) {
    close();
    auto impl = std::make_unique<Impl>();
    impl->path = QFileInfo(path).absoluteFilePath();
    impl->exclusive = access == Access::Exclusive;
    // An exclusive open holds a write lock, which needs a descriptor open for writing.
    const bool writeFd = !readOnly || impl->exclusive;
    impl->fd = ::open(QFile::encodeName(impl->path).constData(), (writeFd ? O_RDWR : O_RDONLY) | O_CLOEXEC);
    if (impl->fd < 0) {
        if (errno == ENOENT)
            throw Error(errc::FileNotFound, QStringLiteral("File '%1' does not exist").arg(path), path);
        ioFailure(impl->path);
    }
    impl->locks.attach(impl->fd);
    if (!(impl->exclusive ? impl->locks.openExclusive() : impl->locks.openShared())) inUse(impl->path);
    impl->h = TableHeader::read(impl->fd, impl->path);
    TableHeader::readCount(impl->fd, impl->count);
    // dBase III tables are read here, not written; nor are tables with fields that count up by
    // themselves, whose next values this layer does not keep.
    impl->readOnly = readOnly || impl->h.dBase || impl->h.autoIncrement;
    if (impl->h.hasMemo) {
        const bool dbt = impl->h.dBase;
        impl->memo.open(sibling(impl->path, dbt ? QStringLiteral("dbt") : QStringLiteral("fpt")),
                        dbt ? MemoFile::Kind::Dbt : MemoFile::Kind::Fpt, impl->readOnly);
    }
    impl->map.attach(impl->fd);
    impl->indexedCount = impl->count;
    d = std::move(impl);
    if (d->count > 0) go(1);
    else d->recno = 1;
}

void FreeTable::close() {
    d = std::make_unique<Impl>();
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
    if (n < 1 || n > d->count || !d->readRecord(n, d->record))
        throw Error(errc::RecordOutOfRange, QStringLiteral("Record is out of range"), QString::number(n));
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
    QByteArray rec = d->h.blankRecord();
    d->encodeInto(rec, values);
    const bool takeLock = !d->exclusive && !d->fileLocked;
    if (takeLock && !d->locks.lockHeader()) inUse(d->path);
    try {
        // Another user may have appended since we last looked: the count is the header's now.
        if (!d->exclusive) d->readHeaderCount();
        const qint64 n = d->count + 1;
        QByteArray bytes = rec;
        bytes.append('\x1A');
        writeAll(d->fd, bytes.constData(), bytes.size(), d->recordOffset(n), d->path);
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
    d->locks.unlockAll();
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

// Writes the live rows and their memos into a new table at tmpPath, held open in packed.
void FreeTable::writePacked(FreeTable& packed, const QString& tmpPath) {
    packed.create(tmpPath, d->h.fields);
    QByteArray rec;
    QByteArray out;
    qint64 live = 0;
    for (qint64 n = 1; n <= d->count; ++n) {
        if (!d->readRecord(n, rec)) ioFailure(d->path);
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
    if (fsync(packed.d->fd) != 0) ioFailure(tmpPath);
    if (d->h.hasMemo) packed.d->memo.sync();
}

void FreeTable::pack() {
    d->requireExclusive("PACK");
    // The packed table is written beside the table, then takes its place, so that a failure on
    // the way leaves the table as it was.
    const QString tmpPath = d->path + QStringLiteral(".pack.dbf");
    FreeTable packed;
    try {
        writePacked(packed, tmpPath);
    } catch (...) {
        packed.close();
        QFile::remove(tmpPath);
        QFile::remove(sibling(tmpPath, QStringLiteral("fpt")));
        throw;
    }
    // Both files are complete on disk; the memo file goes first, the table right after.
    if (d->h.hasMemo) packed.d->memo.moveTo(d->memo.path());
    if (::rename(QFile::encodeName(tmpPath).constData(), QFile::encodeName(d->path).constData()) != 0)
        ioFailure(d->path);
    // The packed files hold their own exclusive lock from their creation, so nobody can open the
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

void FreeTable::zap() {
    d->requireExclusive("ZAP");
    if (ftruncate(d->fd, d->h.headerLength) != 0) ioFailure(d->path);
    writeAll(d->fd, "\x1A", 1, d->h.headerLength, d->path);
    d->count = 0;
    d->writeHeaderCount();
    if (d->h.hasMemo) d->memo.clear();
    d->map.attach(d->fd);
    d->recno = 1;
    d->indexedCount = 0;
    for (TableTag& tag : d->tags) tag.clear();
}

} // namespace rt
