/*
 * Keeps a journal beside a table so that an interrupted change can be undone and an interrupted
 * swap of files settled. For a change in place the order is begin(), cover() for each range about
 * to be overwritten, sync(), the writes themselves, then commit() or rollBack(). For a swap it is
 * writeSwap(), the renames, then finishSwap(). Both kinds are stored as entries of length,
 * checksum and payload, and recover() picks undo() or swap() by the kind of the first entry. While
 * the journal file exists, the change counts as unfinished.
 */
#include "platform/table/tablejournal.h"

#include "platform/error.h"
#include "platform/table/tableio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace rt {

namespace {

const QByteArray kMagic("QVJRNL1\n");
constexpr char kStart = 'S';
constexpr char kBefore = 'B';
constexpr char kSwap = 'R';
constexpr int kEntryHead = 8; // length and checksum, 32 bits each

// The default argument is evaluated at the call, so the error carries the caller's place. The
// reason comes from errno, which must still hold the value of the call that failed.
[[noreturn]] void failure(const QString& path, const QString& what,
                          const std::source_location& where = std::source_location::current()) {
    throw Error(errc::FileAccessDenied,
                QStringLiteral("File access is denied: %1 (%2: %3)")
                    .arg(path, what, QString::fromLocal8Bit(strerror(errno))),
                path, where);
}

// Each byte is mixed in by xor and a multiplication that wraps at 32 bits. Writer and reader must
// agree on it, or whole entries would be taken for incomplete ones.
quint32 checksum(const QByteArray& bytes) {
    quint32 h = 2166136261u;
    for (char c : bytes) h = (h ^ quint8(c)) * 16777619u;
    return h;
}

void putInt(QByteArray& out, qint64 v) {
    char b[8];
    qToLittleEndian<qint64>(v, b);
    out.append(b, 8);
}

void putText(QByteArray& out, const QString& text) {
    const QByteArray bytes = QFile::encodeName(text);
    char b[4];
    qToLittleEndian<quint32>(quint32(bytes.size()), b);
    out.append(b, 4).append(bytes);
}

// Reads the entries of a journal one after another; stops at the first one that is incomplete.
class EntryReader {
public:
    // Keeps a reference, so the byte array must outlive the reader. Reading starts behind the
    // magic, which recover() has checked.
    explicit EntryReader(const QByteArray& bytes) : m_bytes(bytes), m_pos(kMagic.size()) {}
    bool next(QByteArray& payload) {
        if (m_pos + kEntryHead > m_bytes.size()) return false;
        const quint32 length = qFromLittleEndian<quint32>(m_bytes.constData() + m_pos);
        const quint32 sum = qFromLittleEndian<quint32>(m_bytes.constData() + m_pos + 4);
        // Refusing length 0 lets callers look at payload[0] without a check. The length is
        // compared with what is left, in 64 bits, so a huge value cannot overflow a sum.
        if (length == 0 || length > quint64(m_bytes.size() - m_pos - kEntryHead)) return false;
        payload = m_bytes.mid(m_pos + kEntryHead, length);
        if (checksum(payload) != sum) return false;
        m_pos += kEntryHead + length;
        return true;
    }

private:
    const QByteArray& m_bytes;
    qsizetype m_pos;
};

// Reads the fields of one entry; every read is checked against the entry's length.
class Fields {
public:
    // Starts at 1 because byte 0 is the entry's kind, which the caller has already looked at.
    explicit Fields(const QByteArray& payload) : m_p(payload), m_pos(1) {}
    bool integer(qint64& v) {
        if (m_pos + 8 > m_p.size()) return false;
        v = qFromLittleEndian<qint64>(m_p.constData() + m_pos);
        m_pos += 8;
        return true;
    }
    bool byte(quint8& v) {
        if (m_pos + 1 > m_p.size()) return false;
        v = quint8(m_p[m_pos++]);
        return true;
    }
    bool text(QString& v) {
        if (m_pos + 4 > m_p.size()) return false;
        const quint32 n = qFromLittleEndian<quint32>(m_p.constData() + m_pos);
        if (n > quint64(m_p.size() - m_pos - 4)) return false;
        v = QFile::decodeName(m_p.mid(m_pos + 4, n));
        m_pos += 4 + n;
        return true;
    }
    QByteArray rest() const { return m_p.mid(m_pos); }
    bool atEnd() const { return m_pos >= m_p.size(); }

private:
    const QByteArray& m_p;
    qsizetype m_pos;
};

QByteArray readWhole(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return QByteArray();
    const qint64 size = tableio::sizeOf(fd);
    QByteArray bytes(size > 0 ? size : 0, '\0');
    const bool ok = size > 0 && tableio::readAt(fd, bytes.data(), size, 0);
    ::close(fd);
    return ok ? bytes : QByteArray();
}

// A name kept in the journal is a file of the table's folder, never a path elsewhere.
QString inFolder(const QString& tablePath, const QString& name) {
    // An empty result means no usable name: undo() then opens no memo file, and swap() gives up
    // before it touches anything.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String("..")) return QString();
    return QFileInfo(tablePath).absoluteDir().filePath(name);
}

// Only shortens: it drops what was appended since begin(). A file already at or below the length
// is left alone.
void cutTo(int fd, qint64 length, const QString& path) {
    if (fd < 0 || length < 0) return;
    const qint64 size = tableio::sizeOf(fd);
    if (size > length && !tableio::truncate(fd, length)) failure(path, QStringLiteral("cannot cut back"));
}

// Puts the old bytes back, then the old lengths, then flushes. The table's descriptor must be open
// for writing. When the start entry cannot be parsed, it returns Nothing with no file touched.
TableJournal::Recovered undo(const QString& tablePath, int tableFd, const QByteArray& start,
                             EntryReader& entries) {
    Fields s(start);
    qint64 lengths[2] = {-1, -1};
    QString memoName;
    if (!s.integer(lengths[0]) || !s.integer(lengths[1]) || !s.text(memoName))
        return TableJournal::Recovered::Nothing;
    const QString memoPath = inFolder(tablePath, memoName);
    int memoFd = -1;
    if (!memoPath.isEmpty() && lengths[1] >= 0)
        memoFd = ::open(QFile::encodeName(memoPath).constData(), O_RDWR | O_CLOEXEC);
    // Closes the memo file on every way out, including the exceptions that failure() throws.
    struct Closer {
        int fd;
        ~Closer() { if (fd >= 0) ::close(fd); }
    } closeMemo{memoFd};
    const int fds[2] = {tableFd, memoFd};
    std::vector<QByteArray> befores;
    QByteArray payload;
    // Reading ends at the first incomplete entry. As long as sync() came before the writes, the
    // bytes that entry was to guard had not been changed yet.
    while (entries.next(payload))
        if (payload[0] == kBefore) befores.push_back(payload);
    // Newest first, so that if two entries held the same byte, the oldest copy would be written
    // last and win.
    for (auto it = befores.rbegin(); it != befores.rend(); ++it) {
        Fields b(*it);
        quint8 file = 0;
        qint64 at = 0;
        if (!b.byte(file) || file > 1 || !b.integer(at)) continue;
        const QByteArray bytes = b.rest();
        if (fds[file] < 0) continue;
        if (!tableio::writeAt(fds[file], bytes.constData(), bytes.size(), at))
            failure(file == 0 ? tablePath : memoPath, QStringLiteral("cannot put back"));
    }
    cutTo(tableFd, lengths[0], tablePath);
    cutTo(memoFd, lengths[1], memoPath);
    if (!tableio::sync(tableFd)) failure(tablePath, QStringLiteral("cannot flush"));
    if (memoFd >= 0 && !tableio::sync(memoFd)) failure(memoPath, QStringLiteral("cannot flush"));
    return TableJournal::Recovered::Undone;
}

// All names are parsed and checked before the first file is touched, so a malformed entry changes
// nothing.
TableJournal::Recovered swap(const QString& tablePath, const QByteArray& entry) {
    Fields f(entry);
    QList<std::pair<QString, QString>> renames;
    while (!f.atEnd()) {
        QString from, to;
        if (!f.text(from) || !f.text(to)) return TableJournal::Recovered::Nothing;
        from = inFolder(tablePath, from);
        to = inFolder(tablePath, to);
        if (from.isEmpty() || to.isEmpty()) return TableJournal::Recovered::Nothing;
        renames.append({from, to});
    }
    // A rename whose new file is gone has been done: then the swap is finished, otherwise undone.
    bool begun = false;
    // Decided in a loop of its own, because the next loop makes source files vanish. If a.new has
    // become a and b.new is still there, begun is true and b.new is renamed too; if both new files
    // are still there, both are removed and the old ones stay.
    for (const auto& r : renames) begun = begun || !QFileInfo::exists(r.first);
    for (const auto& [from, to] : renames) {
        if (!QFileInfo::exists(from)) continue;
        if (begun ? !tableio::rename(from, to) : !tableio::remove(from))
            failure(from, begun ? QStringLiteral("cannot finish the swap") : QStringLiteral("cannot remove"));
    }
    if (!tableio::syncFolderOf(tablePath)) failure(tablePath, QStringLiteral("cannot flush the folder"));
    return begun ? TableJournal::Recovered::Swapped : TableJournal::Recovered::Undone;
}

} // namespace

TableJournal::~TableJournal() { close(); }

QString TableJournal::pathFor(const QString& tablePath) { return tablePath + QStringLiteral("-journal"); }

bool TableJournal::exists(const QString& tablePath) { return QFileInfo::exists(pathFor(tablePath)); }

// Closes only the journal's own descriptor; those of the table and memo stay open for the caller.
// The journal file stays on the disk, so destroying an uncommitted journal leaves recover()
// something to undo. The paths are kept too, which rollBack() relies on.
void TableJournal::close() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_files[0] = m_files[1] = -1;
    m_covered[0].clear();
    m_covered[1].clear();
}

// m_size moves on only after a complete write, so the remains of a failed entry are overwritten by
// the next one.
void TableJournal::append(const QByteArray& payload) {
    QByteArray entry(kEntryHead, '\0');
    qToLittleEndian<quint32>(quint32(payload.size()), entry.data());
    qToLittleEndian<quint32>(checksum(payload), entry.data() + 4);
    entry.append(payload);
    if (!tableio::writeAt(m_fd, entry.constData(), entry.size(), m_size))
        failure(m_path, QStringLiteral("cannot write the journal"));
    m_size += entry.size();
    m_unsynced = true;
}

// Truncates a journal that is already there, so a leftover one must be recovered before this is
// called.
void TableJournal::begin(const QString& tablePath, int tableFd, const QString& memoPath, int memoFd) {
    close();
    m_tablePath = tablePath;
    m_path = pathFor(tablePath);
    m_fd = tableio::create(m_path, O_RDWR | O_TRUNC);
    if (m_fd < 0) failure(m_path, QStringLiteral("cannot create the journal"));
    m_files[0] = tableFd;
    m_files[1] = memoFd;
    // The lengths before any change: undo() cuts back to them, and cover() saves nothing beyond
    // them. A table without a memo file records -1 and an empty name.
    m_lengths[0] = tableio::sizeOf(tableFd);
    m_lengths[1] = memoFd >= 0 ? tableio::sizeOf(memoFd) : -1;
    m_memoChanged = false;
    m_folderSynced = false;
    if (!tableio::writeAt(m_fd, kMagic.constData(), kMagic.size(), 0))
        failure(m_path, QStringLiteral("cannot write the journal"));
    m_size = kMagic.size();
    QByteArray start(1, kStart);
    putInt(start, m_lengths[0]);
    putInt(start, m_lengths[1]);
    putText(start, memoFd >= 0 ? QFileInfo(memoPath).fileName() : QString());
    append(start);
}

// Must run before the range is overwritten, as it copies the bytes from the file itself. It saves
// only the gaps between ranges already saved, since a second copy could hold changed bytes. After
// cover(10, 20) in a file of 100 bytes, cover(0, 50) saves 0 to 10, skips to 30 and saves 30 to
// 50.
void TableJournal::cover(File file, qint64 at, qint64 length) {
    const int f = int(file);
    if (file == File::Memo) m_memoChanged = true;
    // Bytes past the old end have no earlier content to save: with a length of 100, a range of 20
    // at 90 saves 90 to 100, and undo() cuts off the rest.
    const qint64 end = std::min(at + length, m_lengths[f]);
    std::map<qint64, qint64>& covered = m_covered[f];
    qint64 pos = at;
    while (pos < end) {
        // The recorded range that holds pos or comes first after it.
        auto next = covered.upper_bound(pos);
        if (next != covered.begin()) {
            auto prev = std::prev(next);
            if (prev->second > pos) { pos = prev->second; continue; }
        }
        const qint64 gapEnd = next == covered.end() ? end : std::min(end, next->first);
        QByteArray payload(1, kBefore);
        payload.append(char(f));
        putInt(payload, pos);
        const qsizetype head = payload.size();
        payload.resize(head + (gapEnd - pos));
        if (!tableio::readAt(m_files[f], payload.data() + head, gapEnd - pos, pos))
            failure(m_tablePath, QStringLiteral("cannot read what is to be overwritten"));
        append(payload);
        // Noted only after append() has succeeded; if it throws, the range still counts as
        // unsaved.
        covered[pos] = gapEnd;
        pos = gapEnd;
    }
}

// Call it after cover() and before the writes that the entries guard. It returns at once when
// nothing was appended since the last flush. The folder is flushed once per begin(), because later
// entries do not change the journal's name.
void TableJournal::sync() {
    if (!m_unsynced) return;
    if (!tableio::sync(m_fd)) failure(m_path, QStringLiteral("cannot flush the journal"));
    // The journal's name in its folder must be on the disk too before anything it guards changes.
    if (!m_folderSynced && !tableio::syncFolderOf(m_path)) failure(m_path, QStringLiteral("cannot flush the folder"));
    m_folderSynced = true;
    m_unsynced = false;
}

// The files are flushed before the journal is removed; the other way round, a crash could leave
// half of the change on the disk and nothing to undo it with. If a flush fails, the journal is
// still there for rollBack().
void TableJournal::commit() {
    if (!tableio::sync(m_files[0])) failure(m_tablePath, QStringLiteral("cannot flush"));
    if (m_memoChanged && m_files[1] >= 0 && !tableio::sync(m_files[1]))
        failure(m_tablePath, QStringLiteral("cannot flush the memo file"));
    if (!tableio::remove(m_path)) failure(m_path, QStringLiteral("cannot remove the journal"));
    close();
}

void TableJournal::rollBack() {
    // Taken before close(), which resets m_files. The memo's descriptor is not needed, as undo()
    // opens that file by its recorded name.
    const int tableFd = m_files[0];
    close();
    recover(m_tablePath, tableFd);
}

// The new files must already exist, in the table's folder: only file names are stored, and swap()
// takes a missing source as a rename already done. Journal and folder are flushed on return, so
// the renames may begin then and not earlier.
void TableJournal::writeSwap(const QString& tablePath, const QList<std::pair<QString, QString>>& renames) {
    const QString path = pathFor(tablePath);
    const int fd = tableio::create(path, O_RDWR | O_TRUNC);
    if (fd < 0) failure(path, QStringLiteral("cannot create the journal"));
    QByteArray payload(1, kSwap);
    for (const auto& [from, to] : renames) {
        putText(payload, QFileInfo(from).fileName());
        putText(payload, QFileInfo(to).fileName());
    }
    QByteArray bytes = kMagic;
    char head[kEntryHead];
    qToLittleEndian<quint32>(quint32(payload.size()), head);
    qToLittleEndian<quint32>(checksum(payload), head + 4);
    bytes.append(head, kEntryHead).append(payload);
    const bool ok = tableio::writeAt(fd, bytes.constData(), bytes.size(), 0) && tableio::sync(fd);
    ::close(fd);
    if (!ok || !tableio::syncFolderOf(path)) failure(path, QStringLiteral("cannot write the journal"));
}

// Call it only after the last rename, since without the journal recover() cannot complete the ones
// that remain.
void TableJournal::finishSwap(const QString& tablePath) {
    if (!tableio::remove(pathFor(tablePath))) failure(pathFor(tablePath), QStringLiteral("cannot remove the journal"));
}

// Only undo() uses tableFd. After a swap that renames a file over the table, a descriptor opened
// earlier still refers to the replaced file, so the caller must open the table again.
TableJournal::Recovered TableJournal::recover(const QString& tablePath, int tableFd) {
    const QString path = pathFor(tablePath);
    if (!QFileInfo::exists(path)) return Recovered::Nothing;
    const QByteArray bytes = readWhole(path);
    Recovered done = Recovered::Nothing;
    // A journal without its first entry whole was cut off before anything it guards was changed.
    if (bytes.startsWith(kMagic)) {
        EntryReader entries(bytes);
        QByteArray first;
        if (entries.next(first)) {
            if (first[0] == kStart) done = undo(tablePath, tableFd, first, entries);
            else if (first[0] == kSwap) done = swap(tablePath, first);
        }
    }
    // Removed last, so that if undo() throws or is cut short the journal remains and the next call
    // can put the same bytes back again. A journal that is already gone is not a failure.
    if (!tableio::remove(path) && errno != ENOENT) failure(path, QStringLiteral("cannot remove the journal"));
    return done;
}

} // namespace rt
