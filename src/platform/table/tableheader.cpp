/*
 * Converts between a list of fields and the binary header of a .dbf file, and handles the parts of
 * a record that the header defines. forFields() lays out a new table and bytes() serialises that
 * layout, while read() parses a file's header into the same structure and refuses one that does
 * not add up. The lists fields, offsets and nullBit run in parallel, so one index serves all
 * three. read() does not look at the record count: readCount() fetches it and checkFits() holds it
 * against the file's size.
 */
#include "platform/table/tableheader.h"

#include "platform/error.h"
#include "platform/table/fieldcodec.h"
#include "platform/table/tableio.h"

#include <QDate>
#include <QtEndian>
#include <cstring>

namespace rt {

namespace {

constexpr uchar kVisualFoxPro = 0x30;
constexpr uchar kCodePage1252 = 0x03;
constexpr int kBackLinkSize = 263;
constexpr uchar kFlagSystem = 0x01;
constexpr uchar kFlagNullable = 0x02;
constexpr uchar kFlagBinary = 0x04;
// Two bits, one of them shared with kFlagBinary, so a test must compare the whole mask: a field
// with 0x04 alone does not count by itself.
constexpr uchar kFlagAutoIncrement = 0x0C;
constexpr uchar kTableHasMemo = 0x02;

[[noreturn]] void notATable(const QString& path, const QString& why) {
    throw Error(errc::NotATable, QStringLiteral("Not a table: %1 (%2)").arg(path, why), path);
}

void putDate(char* p) {
    const QDate today = QDate::currentDate();
    p[0] = char(today.year() - 1900);
    p[1] = char(today.month());
    p[2] = char(today.day());
}

} // namespace

// The widths are added up as given, so the fields must be normalized. Offsets start at 1, after
// the deletion mark. A nullable C of 10 and an M give offsets 1 and 11, null bits at 15, a record
// of 16 bytes and a header of 32 + 32 * 3 + 1 + 263 = 392.
TableHeader TableHeader::forFields(const QList<TableField>& fields) {
    TableHeader h;
    h.fields = fields;
    int offset = 1;
    int nullable = 0;
    for (const TableField& f : fields) {
        h.offsets.push_back(offset);
        offset += f.width;
        h.nullBit.push_back(f.nullable ? nullable++ : -1);
        if (f.type == 'M') h.hasMemo = true;
    }
    h.nullFlagsOffset = nullable ? offset : -1;
    // Rounded up to whole bytes: 8 nullable fields take 1 byte, 9 take 2.
    if (nullable) offset += (nullable + 7) / 8;
    h.recordLength = offset;
    h.headerLength = 32 + 32 * (int(fields.size()) + (nullable ? 1 : 0)) + 1 + kBackLinkSize;
    return h;
}

QByteArray TableHeader::bytes(qint64 recordCount) const {
    QByteArray h(headerLength, '\0');
    h[0] = char(kVisualFoxPro);
    putDate(h.data() + 1);
    qToLittleEndian<quint32>(static_cast<quint32>(recordCount), h.data() + 4);
    qToLittleEndian<quint16>(static_cast<quint16>(headerLength), h.data() + 8);
    qToLittleEndian<quint16>(static_cast<quint16>(recordLength), h.data() + 10);
    h[28] = char(hasMemo ? kTableHasMemo : 0);
    h[29] = char(kCodePage1252);
    auto entry = [&](int i, const QByteArray& name, char type, int offset, int width, int dec, uchar flags) {
        char* p = h.data() + 32 + 32 * i;
        // The buffer starts as zeros, so a short name is padded with them, and the limit of 10
        // keeps byte 10 zero to end the longest name.
        std::memcpy(p, name.constData(), std::min<qsizetype>(name.size(), 10));
        p[11] = type;
        qToLittleEndian<quint32>(static_cast<quint32>(offset), p + 12);
        p[16] = char(width);
        p[17] = char(dec);
        p[18] = char(flags);
    };
    // No field is flagged binary: a reader would then take a memo's text for bytes.
    for (int i = 0; i < fields.size(); ++i) {
        const TableField& f = fields[i];
        entry(i, f.name.toLatin1(), f.type, offsets[i], f.width, f.decimals, f.nullable ? kFlagNullable : 0);
    }
    int entries = int(fields.size());
    // The hidden entry follows the real fields and spans the record from the null bits to its end;
    // forFields() has counted it in headerLength, so there is room for it.
    if (nullFlagsOffset >= 0)
        entry(entries++, "_NullFlags", '0', nullFlagsOffset, recordLength - nullFlagsOffset, 0, kFlagSystem | kFlagBinary);
    h[32 + 32 * entries] = '\x0D';
    return h;
}

TableHeader TableHeader::read(int fd, const QString& path) {
    char head[32];
    if (!tableio::readAt(fd, head, 32, 0)) notATable(path, QStringLiteral("no header"));
    TableHeader h;
    h.version = uchar(head[0]);
    const bool foxPro = h.version == 0x30 || h.version == 0x31;
    if (!foxPro && h.version != 0x03 && h.version != 0x83)
        notATable(path, QStringLiteral("version byte 0x%1").arg(h.version, 2, 16, QLatin1Char('0')));
    h.dBase = !foxPro;
    h.binaryMemo = foxPro;
    h.headerLength = qFromLittleEndian<quint16>(head + 8);
    h.recordLength = qFromLittleEndian<quint16>(head + 10);
    h.codePage = uchar(head[29]);
    if (h.headerLength < 33) notATable(path, QStringLiteral("header too short"));
    QByteArray bytes(h.headerLength, '\0');
    if (!tableio::readAt(fd, bytes.data(), h.headerLength, 0)) notATable(path, QStringLiteral("header cut short"));

    int nullable = 0;
    int offset = 1;
    for (int at = 32; at + 32 <= h.headerLength && bytes[at] != '\x0D'; at += 32) {
        const char* p = bytes.constData() + at;
        const QString name = QString::fromLatin1(p, qstrnlen(p, 11));
        const char type = p[11];
        const int width = uchar(p[16]);
        const uchar flags = foxPro ? uchar(p[18]) : 0;
        // Its width counts towards the record, but it is not added to the fields, so an index into
        // them never meets it.
        if (type == '0') { // _NullFlags
            h.nullFlagsOffset = offset;
            offset += width;
            continue;
        }
        TableField f{name, type, width, uchar(p[17]), (flags & kFlagNullable) != 0};
        // A dBase III table may use only the six types listed here; the others would pass
        // valueType() but are refused for it.
        if (f.valueType() == Type::Null || (h.dBase && QByteArrayView("CNFLDM").indexOf(type) < 0))
            notATable(path, QStringLiteral("field %1 has the type %2, which is not supported")
                                .arg(name, QString(QLatin1Char(type))));
        if ((flags & kFlagAutoIncrement) == kFlagAutoIncrement) h.autoIncrement = true;
        h.fields.append(f);
        h.offsets.push_back(offset);
        h.nullBit.push_back(f.nullable ? nullable++ : -1);
        offset += width;
        if (type == 'M') h.hasMemo = true;
    }
    // Offsets are summed from the widths, and those stored in the entries are not read, so this
    // equality ties the layout to the file and keeps each field inside the record. A length of at
    // least 1 also lets checkFits() divide by it.
    if (offset != h.recordLength || h.recordLength < 1)
        notATable(path, QStringLiteral("record length does not match its fields"));
    if (nullable && h.nullFlagsOffset < 0) notATable(path, QStringLiteral("nullable fields without _NullFlags"));
    if (h.nullFlagsOffset >= 0 && h.nullFlagsOffset + (nullable + 7) / 8 > h.recordLength)
        notATable(path, QStringLiteral("_NullFlags too short"));
    return h;
}

// The count is unsigned, so values above 2^31 stay positive in the 64-bit result. On failure count
// is left as it was.
bool TableHeader::readCount(int fd, qint64& count) {
    uchar b[4];
    if (!tableio::readAt(fd, reinterpret_cast<char*>(b), 4, 4)) return false;
    count = qFromLittleEndian<quint32>(b);
    return true;
}

// Three bytes of date and four of count are adjacent in the header, at 1 and 4, so a single write
// at countOffset updates both.
QByteArray TableHeader::countBytes(qint64 count) {
    QByteArray b(7, '\0');
    putDate(b.data());
    qToLittleEndian<quint32>(static_cast<quint32>(count), b.data() + 3);
    return b;
}

void TableHeader::checkFits(qint64 count, qint64 fileSize, const QString& path) const {
    // A header that claims more than the file holds would have every reader walk rows that are
    // not there; such a table is refused as it is opened, the work bounded by the file's size.
    if (fileSize < headerLength) notATable(path, QStringLiteral("the file is shorter than its header"));
    // Only whole records count: with a header of 392 and records of 16 bytes, a file of 425 holds
    // 33 / 16 = 2. Bytes left over are accepted.
    if (count > (fileSize - headerLength) / recordLength)
        notATable(path, QStringLiteral("the header claims %1 records, the file holds %2")
                            .arg(count).arg((fileSize - headerLength) / recordLength));
}

// Bits run from the lowest up: bit 9 is position 1 of the second null byte. A field that is not
// nullable has bit -1 and is never null.
bool TableHeader::isNull(const QByteArray& record, int field) const {
    const int bit = nullBit[field];
    if (bit < 0) return false;
    return (uchar(record[nullFlagsOffset + bit / 8]) >> (bit % 8)) & 1;
}

// The field must be nullable, so that its bit is 0 or more. Only that bit changes; the field's own
// bytes stay as they are.
void TableHeader::setNull(QByteArray& record, int field, bool null) const {
    const int bit = nullBit[field];
    char& byte = record[nullFlagsOffset + bit / 8];
    byte = null ? char(byte | (1 << (bit % 8))) : char(byte & ~(1 << (bit % 8)));
}

// The zero fill leaves the null bits clear, so a nullable field starts out blank, not null.
QByteArray TableHeader::blankRecord() const {
    QByteArray rec(recordLength, '\0');
    rec[0] = ' ';
    for (int i = 0; i < fields.size(); ++i) fieldcodec::encodeBlank(fields[i], rec.data() + offsets[i]);
    return rec;
}

} // namespace rt
