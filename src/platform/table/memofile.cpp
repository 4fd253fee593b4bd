#include "platform/table/memofile.h"

#include "platform/error.h"

#include <QFile>
#include <QtEndian>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace rt {

namespace {
constexpr int kHeaderSize = 512;
constexpr int kDbtBlockSize = 512;
constexpr quint32 kTextBlock = 1;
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
    m_fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (m_fd < 0) invalid(QString::fromLocal8Bit(strerror(errno)));
    writeHeader(kHeaderSize / blockSize);
    m_map.attach(m_fd);
}

void MemoFile::open(const QString& path, Kind kind, bool readOnly) {
    close();
    m_path = path;
    m_kind = kind;
    m_fd = ::open(QFile::encodeName(path).constData(), (readOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC);
    if (m_fd < 0) invalid(QString::fromLocal8Bit(strerror(errno)));
    m_map.attach(m_fd);
    if (!m_map.covers(0, kHeaderSize)) invalid(QStringLiteral("no header"));
    if (kind == Kind::Dbt) {
        m_blockSize = kDbtBlockSize;
    } else {
        m_blockSize = qFromBigEndian<quint16>(m_map.data() + 6);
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
    if (m_kind == Kind::Dbt) {
        // The text runs to the first 0x1A, or to the end of the file.
        if (!m_map.covers(at, 1)) invalid(QStringLiteral("block %1 is past the end").arg(block));
        qint64 end = at;
        while (m_map.covers(end, 1) && m_map.data()[end] != '\x1A') ++end;
        return QByteArray(m_map.data() + at, end - at);
    }
    if (!m_map.covers(at, 8)) invalid(QStringLiteral("block %1 is past the end").arg(block));
    const quint32 length = qFromBigEndian<quint32>(m_map.data() + at + 4);
    if (!m_map.covers(at + 8, length)) invalid(QStringLiteral("block %1 is cut short").arg(block));
    return QByteArray(m_map.data() + at + 8, length);
}

quint32 MemoFile::nextFreeBlock() const {
    uchar b[4];
    if (pread(m_fd, b, 4, 0) != 4) invalid(QStringLiteral("no header"));
    return qFromBigEndian<quint32>(b);
}

void MemoFile::writeHeader(quint32 nextFree) {
    char header[kHeaderSize] = {};
    qToBigEndian<quint32>(nextFree, header);
    qToBigEndian<quint16>(static_cast<quint16>(m_blockSize), header + 6);
    if (pwrite(m_fd, header, kHeaderSize, 0) != kHeaderSize) invalid(QStringLiteral("cannot write"));
}

quint32 MemoFile::write(const QByteArray& bytes) {
    if (bytes.isEmpty()) return 0;
    if (m_kind != Kind::Fpt) invalid(QStringLiteral("only .fpt memo files are written"));
    const quint32 block = nextFreeBlock();
    const qint64 used = 8 + bytes.size();
    const qint64 blocks = (used + m_blockSize - 1) / m_blockSize;
    // The whole last block is written, so the file always ends on a block boundary.
    QByteArray out(blocks * m_blockSize, '\0');
    qToBigEndian<quint32>(kTextBlock, out.data());
    qToBigEndian<quint32>(static_cast<quint32>(bytes.size()), out.data() + 4);
    std::memcpy(out.data() + 8, bytes.constData(), bytes.size());
    const qint64 at = qint64(block) * m_blockSize;
    if (pwrite(m_fd, out.constData(), out.size(), at) != out.size()) invalid(QStringLiteral("cannot write"));
    uchar next[4];
    qToBigEndian<quint32>(static_cast<quint32>(block + blocks), next);
    if (pwrite(m_fd, next, 4, 0) != 4) invalid(QStringLiteral("cannot write"));
    return block;
}

void MemoFile::sync() {
    if (fsync(m_fd) != 0) invalid(QStringLiteral("cannot write"));
}

void MemoFile::moveTo(const QString& path) {
    if (::rename(QFile::encodeName(m_path).constData(), QFile::encodeName(path).constData()) != 0)
        invalid(QString::fromLocal8Bit(strerror(errno)));
    m_path = path;
}

void MemoFile::clear() {
    if (m_kind != Kind::Fpt) invalid(QStringLiteral("only .fpt memo files are written"));
    m_map.detach();
    if (ftruncate(m_fd, 0) != 0) invalid(QStringLiteral("cannot write"));
    writeHeader(kHeaderSize / m_blockSize);
    m_map.attach(m_fd);
}

} // namespace rt
