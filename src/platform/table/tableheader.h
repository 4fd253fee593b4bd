#pragma once
// rt::TableHeader: the header of a .dbf file — its fields and where each sits in a record.
//
// Layout written (Visual FoxPro, version byte 0x30): 32 bytes of table data (last update, record
// count at 4, header length at 8, record length at 10, table flags at 28 with 0x02 for a memo
// file, code page mark at 29, 0x03 for Windows-1252), one 32-byte entry per field (name, type,
// offset in the record, width, decimals, flags: 0x02 nullable), the hidden field _NullFlags when
// a field is nullable (one bit per nullable field, in field order), the byte 0x0D, and a 263-byte
// back link, empty for a free table. A record is one byte of deletion mark (' ' or '*') followed
// by the fields. Also parsed: dBase III headers (0x03, 0x83), whose memo fields hold ten digits.
//
//   rt::TableHeader h = rt::TableHeader::forFields({{"KEY", 'C', 10}, {"M", 'M'}});
//   h.recordLength == 15; h.offsets == {1, 11}; h.bytes(0).size() == h.headerLength
#include "platform/table/tablefield.h"

#include <QByteArray>
#include <QList>
#include <vector>

namespace rt {

struct TableHeader {
    uchar version = 0x30;
    uchar codePage = 0x03;
    int headerLength = 0;
    int recordLength = 0;
    QList<TableField> fields;
    std::vector<int> offsets;  // of each field in a record
    std::vector<int> nullBit;  // of each field in _NullFlags, -1 when not nullable
    int nullFlagsOffset = -1;
    bool binaryMemo = true;    // memo blocks as 32-bit integers, not ten digits
    bool hasMemo = false;
    bool dBase = false;        // a dBase III table
    bool autoIncrement = false; // a field counts up by itself, which this layer does not keep

    // A new Visual FoxPro table of these fields (already normalized).
    static TableHeader forFields(const QList<TableField>& fields);
    // The header of the open file; throws errc::NotATable when it is not one this layer reads.
    static TableHeader read(int fd, const QString& path);
    QByteArray bytes(qint64 recordCount) const;

    // The record count in the file's header; false when it cannot be read.
    static bool readCount(int fd, qint64& count);
    // Today as the last update and the record count: the bytes at countOffset.
    static QByteArray countBytes(qint64 count);
    static constexpr int countOffset = 1;
    // Throws errc::NotATable unless the header and that many records fit in a file of the size.
    void checkFits(qint64 count, qint64 fileSize, const QString& path) const;

    bool isNull(const QByteArray& record, int field) const;
    void setNull(QByteArray& record, int field, bool null) const;
    // A record of blank fields, not marked deleted.
    QByteArray blankRecord() const;
};

} // namespace rt
