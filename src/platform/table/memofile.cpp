#include "platform/table/memofile.h"

#include "platform/error.h"
#include "platform/table/tableio.h"
#include "platform/table/tablejournal.h"

#include <QFile>
#include <QtEndian>
#include <cstring>
#include <limits>
#include <fcntl.h>
#include <unistd.h>

namespace rt {

namespace {
constexpr int kHeaderSize = 512;
constexpr int kDbtBlockSize = 512;
constexpr int kDbtFirstStep = 128; // the first read of a dBase III text
constexpr quint32 kTextBlock = 1;

// The first block after the 512-byte header.
quint32 firstBlock(int blockSize) { return quint32((kHeaderSize + blockSize - 1) / blockSize); }
} // namespace

MemoFile::~MemoFile() { close(); }

void MemoFile::invalid(const QString& why) const {
    throw Error(errc::MemoFileInvalid, QStringLiteral("Memo file %1 is missing or is invalid: %2")
                                           .arg(m_path, why), m_path);
}

void MemoFile::create(const QString& path, int blockSize) {
    close();
    m_path = path;
    m_kind = Kind::Fpt;
    m_blockSize = blockSize;
    m_fd = tableio::create(path, O_RDWR | O_TRUNC);
    if (m_fd < 0) invalid(QString::fromLocal8Bit(strerror(errno)));
    writeHeader(firstBlock(blockSize));
    m_map.attach(m_fd);
}

void MemoFile::open(const QString& path, Kind kind, bool readOnly) {
    close();
    m_path = path;
    m_kind = kind;
    m_fd = ::open(QFile::encodeName(path).constData(), (readOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC);
    if (m_fd < 0) invalid(QString::fromLocal8Bit(strerror(errno)));
    m_map.attach(m_fd);
    char header[8];
    if (!m_map.covers(0, kHeaderSize) || !m_map.read(0, 8, header)) invalid(QStringLiteral("no header"));
    if (kind == Kind::Dbt) {
        m_blockSize = kDbtBlockSize;
    } else {
        m_blockSize = qFromBigEndian<quint16>(header + 6);
        if (m_blockSize == 0) invalid(QStringLiteral("block size 0"));
    }
}

void MemoFile::close() {
    m_map.detach();
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

QByteArray MemoFile::read(quint32 block) {
    if (block == 0) return QByteArray();
    const qint64 at = qint64(block) * m_blockSize;
    if (at < kHeaderSize) invalid(QStringLiteral("block %1 lies in the header").arg(block));
    if (m_kind == Kind::Dbt) return readDbt(at);
    char head[8];
    if (!m_map.read(at, 8, head)) invalid(QStringLiteral("block %1 is past the end").arg(block));
    const quint32 length = qFromBigEndian<quint32>(head + 4);
    // The length is believed only as far as the file holds it.
    if (length > quint32(std::numeric_limits<int>::max()) - 8 || !m_map.covers(at + 8, length))
        invalid(QStringLiteral("block %1 is cut short").arg(block));
    QByteArray bytes(qsizetype(length), Qt::Uninitialized);
    if (!m_map.read(at + 8, length, bytes.data())) invalid(QStringLiteral("block %1 is cut short").arg(block));
    return bytes;
}

// A dBase III text runs to the first 0x1A, or to the end of the file. Most texts end inside their
// first block: the file is read in steps that grow from a short one up to a block, so that a short
// text copies little more than itself, and a text found in one step is made in one piece.
QByteArray MemoFile::readDbt(qint64 at) {
    if (!m_map.covers(at, 1)) invalid(QStringLiteral("block at %1 is past the end").arg(at));
    QByteArray out;
    char chunk[kDbtBlockSize];
    qint64 step = kDbtFirstStep;
    for (qint64 pos = at; pos < m_map.size();) {
        const qint64 n = std::min<qint64>(step, m_map.size() - pos);
        if (!m_map.read(pos, n, chunk)) break;
        const char* end = static_cast<const char*>(std::memchr(chunk, '\x1A', size_t(n)));
        const qint64 kept = end ? end - chunk : n;
        if (end && pos == at) return kept > 0 ? QByteArray(chunk, kept) : QByteArray();
        out.append(chunk, kept);
        if (end) break;
        pos += n;
        step = std::min<qint64>(step * 2, kDbtBlockSize);
    }
    return out;
}

quint32 MemoFile::nextFreeBlock() {
    uchar b[4];
    if (!tableio::readAt(m_fd, reinterpret_cast<char*>(b), 4, 0)) invalid(QStringLiteral("no header"));
    const quint32 next = qFromBigEndian<quint32>(b);
    // A block past the end would make the file as long as the header claims; one inside the
    // header would overwrite it.
    const qint64 size = tableio::sizeOf(m_fd);
    if (qint64(next) * m_blockSize < kHeaderSize || qint64(next - 1) * m_blockSize >= size)
        invalid(QStringLiteral("the next free block %1 lies outside the file").arg(next));
    return next;
}

void MemoFile::writeAt(const char* data, qint64 size, qint64 at) {
    if (m_journal && m_journal->isActive()) {
        m_journal->cover(TableJournal::File::Memo, at, size);
        m_journal->sync();
    }
    if (!tableio::writeAt(m_fd, data, size, at)) invalid(QStringLiteral("cannot write"));
}

void MemoFile::writeHeader(quint32 nextFree) {
    char header[kHeaderSize] = {};
    qToBigEndian<quint32>(nextFree, header);
    qToBigEndian<quint16>(static_cast<quint16>(m_blockSize), header + 6);
    writeAt(header, kHeaderSize, 0);
}

quint32 MemoFile::write(const QByteArray& bytes) {
    if (bytes.isEmpty()) return 0;
    if (m_kind != Kind::Fpt) invalid(QStringLiteral("only .fpt memo files are written"));
    const quint32 block = nextFreeBlock();
    const qint64 used = 8 + bytes.size();
    const qint64 blocks = (used + m_blockSize - 1) / m_blockSize;
    if (qint64(block) + blocks > qint64(std::numeric_limits<quint32>::max()))
        invalid(QStringLiteral("the file is full"));
    // The whole last block is written, so the file always ends on a block boundary.
    QByteArray out(blocks * m_blockSize, '\0');
    qToBigEndian<quint32>(kTextBlock, out.data());
    qToBigEndian<quint32>(static_cast<quint32>(bytes.size()), out.data() + 4);
    std::memcpy(out.data() + 8, bytes.constData(), bytes.size());
    writeAt(out.constData(), out.size(), qint64(block) * m_blockSize);
    uchar next[4];
    qToBigEndian<quint32>(static_cast<quint32>(block + blocks), next);
    writeAt(reinterpret_cast<const char*>(next), 4, 0);
    return block;
}

void MemoFile::sync() {
    if (!tableio::sync(m_fd)) invalid(QStringLiteral("cannot write"));
}

void MemoFile::moveTo(const QString& path) {
    if (!tableio::rename(m_path, path)) invalid(QString::fromLocal8Bit(strerror(errno)));
    m_path = path;
}

void MemoFile::clear() {
    if (m_kind != Kind::Fpt) invalid(QStringLiteral("only .fpt memo files are written"));
    // The header first: cut off after it, the file is still a valid, empty memo file.
    writeHeader(firstBlock(m_blockSize));
    if (!tableio::truncate(m_fd, kHeaderSize)) invalid(QStringLiteral("cannot write"));
    m_map.attach(m_fd);
}

} // namespace rt
