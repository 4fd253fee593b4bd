/*
 * Turns the bytes of one field into a Value and back, with the field's type letter choosing the
 * form. Nothing is kept between calls: the caller passes a pointer to the field's first byte and
 * deals with null flags itself. Reading is lenient, so digits that cannot be parsed become 0 or an
 * empty date, while writing checks the value first and throws before it touches the field's bytes.
 * Memo fields take a separate path, since the record holds just a block number and the text lives
 * in the memo file.
 */
#include "platform/table/fieldcodec.h"

#include "platform/error.h"
#include "platform/table/cp1252.h"
#include "platform/value/numberformat.h"

#include <QtEndian>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace rt::fieldcodec {

namespace {

[[noreturn]] void mismatch(const TableField& f) {
    throw Error(errc::DataTypeMismatch, QStringLiteral("Data type mismatch"), f.name);
}

[[noreturn]] void overflow(const TableField& f) {
    throw Error(errc::NumericOverflow, QStringLiteral("Numeric overflow. Data was lost"), f.name);
}

double parseNumber(const char* p, int width) {
    const char* end = p + width;
    while (p < end && *p == ' ') ++p;
    // from_chars accepts neither leading blanks nor a plus sign, so both are stepped over first: "
    // +12.5" is parsed from the 1.
    if (p < end && *p == '+') ++p;
    double d = 0.0;
    std::from_chars(p, end, d); // blanks or stars read as 0
    return d;
}

QDate parseDate(const char* p) {
    int y = 0, m = 0, day = 0;
    auto digits = [](const char* s, int n, int& out) {
        // The parse must use up all n characters, so a part such as "3 " fails and the whole date
        // reads as empty.
        return std::from_chars(s, s + n, out).ptr == s + n;
    };
    if (!digits(p, 4, y) || !digits(p + 4, 2, m) || !digits(p + 6, 2, day)) return QDate();
    return QDate(y, m, day);
}

} // namespace

Value decode(const TableField& f, const char* p) {
    switch (f.type) {
    case 'C': return Value::character(cp1252::decode(p, f.width), f.width);
    case 'N':
    case 'F': {
        Value v(parseNumber(p, f.width), f.decimals);
        v.setWidth(f.width);
        return v;
    }
    case 'L': return Value(*p == 'T' || *p == 't' || *p == 'Y' || *p == 'y');
    case 'D': return Value(parseDate(p));
    case 'T': {
        const qint32 day = qFromLittleEndian<qint32>(p);
        const qint32 ms = qFromLittleEndian<qint32>(p + 4);
        if (day == 0) return Value(QDateTime());
        return Value(QDateTime(QDate::fromJulianDay(day), QTime::fromMSecsSinceStartOfDay(ms)));
    }
    case 'I': return Value(static_cast<qint64>(qFromLittleEndian<qint32>(p)));
    case 'Y': return Value::currency(qFromLittleEndian<qint64>(p));
    case 'B': {
        double d;
        // The byte order is settled on an integer of the same size, and the bits are then copied
        // unchanged into the double.
        const quint64 bits = qFromLittleEndian<quint64>(p);
        std::memcpy(&d, &bits, sizeof d);
        return Value::doubleValue(d);
    }
    default: return Value();
    }
}

void encodeBlank(const TableField& f, char* p) {
    switch (f.type) {
    case 'C':
    case 'N':
    case 'F':
    case 'L':
    case 'D': std::memset(p, ' ', f.width); break;
    // Zero bytes are the empty state of the binary types: decode reads day 0 as an empty
    // date-time, and memo block 0 means no text.
    default: std::memset(p, 0, f.width); break;
    }
}

void encode(const TableField& f, const Value& v, char* p) {
    switch (f.type) {
    case 'C':
        if (!v.isText()) mismatch(f);
        cp1252::encodePadded(v.toString(), p, f.width);
        return;
    case 'N':
    case 'F': {
        if (!v.isNumber()) mismatch(f);
        const double d = v.type() == Type::Currency ? v.currencyUnits() / 10000.0 : v.toDouble();
        // A value that is not finite gives an empty text, which the next line treats as an
        // overflow. With two decimals 1234.5 becomes "1234.50", seven characters, and is refused
        // by a field of width 6.
        const QByteArray text = std::isfinite(d) ? rt::formatFixed(d, f.decimals).toLatin1() : QByteArray();
        if (text.isEmpty() || text.size() > f.width) overflow(f);
        std::memset(p, ' ', f.width - text.size());
        std::memcpy(p + f.width - text.size(), text.constData(), text.size());
        return;
    }
    case 'L':
        if (v.type() != Type::Logical) mismatch(f);
        *p = v.toBool() ? 'T' : 'F';
        return;
    case 'D': {
        if (v.type() != Type::Date && v.type() != Type::DateTime) mismatch(f);
        const QDate date = v.toDate();
        if (!date.isValid()) { std::memset(p, ' ', 8); return; }
        // Years outside this range do not fit the four digits that parseDate reads back.
        if (date.year() < 1 || date.year() > 9999) overflow(f);
        std::memcpy(p, date.toString(QStringLiteral("yyyyMMdd")).toLatin1().constData(), 8);
        return;
    }
    case 'T': {
        if (v.type() != Type::Date && v.type() != Type::DateTime) mismatch(f);
        const QDateTime stamp = v.toDateTime();
        if (!stamp.isValid()) { std::memset(p, 0, 8); return; }
        qToLittleEndian<qint32>(static_cast<qint32>(stamp.date().toJulianDay()), p);
        qToLittleEndian<qint32>(stamp.time().msecsSinceStartOfDay(), p + 4);
        return;
    }
    case 'I': {
        if (!v.isNumber()) mismatch(f);
        const double d = v.toDouble();
        // The range is tested on the double, before the cast to 32 bits could change the number:
        // 3000000000 throws here.
        if (d < std::numeric_limits<qint32>::min() || d > std::numeric_limits<qint32>::max()) overflow(f);
        qToLittleEndian<qint32>(static_cast<qint32>(v.toInt()), p);
        return;
    }
    case 'Y':
        if (!v.isNumber()) mismatch(f);
        qToLittleEndian<qint64>(v.currencyUnits(), p);
        return;
    case 'B': {
        if (!v.isNumber()) mismatch(f);
        const double d = v.toDouble();
        quint64 bits;
        std::memcpy(&bits, &d, sizeof bits);
        qToLittleEndian<quint64>(bits, p);
        return;
    }
    default: mismatch(f);
    }
}

quint32 memoBlock(const char* p, int width, bool binary) {
    if (binary) return qFromLittleEndian<quint32>(p);
    quint32 block = 0;
    const char* end = p + width;
    while (p < end && *p == ' ') ++p;
    // A field of blanks leaves block at 0, which callers take as no memo.
    std::from_chars(p, end, block);
    return block;
}

// Writes the binary form alone; FreeTable refuses new memo texts for tables that keep the number
// as digits.
void setMemoBlock(char* p, quint32 block) { qToLittleEndian<quint32>(block, p); }

void checkMemoValue(const TableField& f, const Value& v) {
    if (!v.isText()) mismatch(f);
}

} // namespace rt::fieldcodec
