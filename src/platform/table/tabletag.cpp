/*
 * Turns field values into byte strings whose plain byte order is the index order, and keeps them
 * with their record numbers in one sorted vector. The constructor checks the key expression and
 * settles it into m_parts; keyOf() joins the encoded parts into a row's key, and seekKey() brings
 * a sought value into a matching form. The entries are found by binary search, so when a row
 * changes, its entry has to be removed under the old key before the new one is inserted.
 */
#include "platform/table/tabletag.h"

#include "platform/error.h"
#include "platform/table/cp1252.h"

#include <QtEndian>
#include <algorithm>
#include <cctype>
#include <cstring>

namespace rt {

namespace {

// The record number breaks ties, so a pair of key and record has one definite place and remove()
// can go straight to it.
bool entryLess(const QByteArray& ak, qint64 ar, const QByteArray& bk, qint64 br) {
    const int c = ak.compare(bk);
    return c < 0 || (c == 0 && ar < br);
}

// Big-endian with the sign bit flipped: the bytes sort as the numbers do.
QByteArray sortableInt(qint64 n) {
    QByteArray out(8, Qt::Uninitialized);
    // For example, -1 becomes 7F FF .. FF, 0 becomes 80 00 .. 00 and 1 becomes 80 00 .. 01.
    qToBigEndian<quint64>(static_cast<quint64>(n) ^ (quint64(1) << 63), out.data());
    return out;
}

QByteArray sortableDouble(double d) {
    quint64 bits;
    std::memcpy(&bits, &d, sizeof bits);
    // A negative number has all its bits inverted, because a larger magnitude must sort lower; a
    // positive one only gets its top bit set. So -2.0 starts 3F FF, -1.0 starts 40 0F and 1.0
    // starts BF F0.
    bits = (bits & (quint64(1) << 63)) ? ~bits : bits | (quint64(1) << 63);
    QByteArray out(8, Qt::Uninitialized);
    qToBigEndian<quint64>(bits, out.data());
    return out;
}

bool isNameStart(QChar c) {
    // The range check comes first because std::isalpha() is defined only for values that fit an
    // unsigned char.
    return c.unicode() < 128 && (std::isalpha(c.unicode()) || c == QLatin1Char('_'));
}

bool isName(QStringView text) {
    if (text.isEmpty() || !isNameStart(text.front())) return false;
    return std::all_of(text.begin() + 1, text.end(), [](QChar c) {
        return isNameStart(c) || (c.unicode() < 128 && std::isdigit(c.unicode()));
    });
}

// One piece of an index key, blanks around it allowed: a field's name, or UPPER( a field's name )
// in any case. False for anything else. (Read by hand: a regular expression costs every table
// that opens with a tag the compiling of it.)
bool keyPiece(QStringView piece, QString& field, bool& upper) {
    piece = piece.trimmed();
    if (piece.startsWith(u"UPPER", Qt::CaseInsensitive)) {
        // A field whose own name begins with UPPER finds no parentheses here and falls through to
        // the plain name test below.
        const QStringView call = piece.sliced(5).trimmed();
        if (call.size() >= 2 && call.front() == QLatin1Char('(') && call.back() == QLatin1Char(')')) {
            const QStringView inner = call.sliced(1, call.size() - 2).trimmed();
            if (isName(inner)) {
                field = inner.toString();
                upper = true;
                return true;
            }
        }
    }
    if (!isName(piece)) return false;
    field = piece.toString();
    upper = false;
    return true;
}

} // namespace

TableTag::TableTag(const QString& name, const QString& expression, const QList<TableField>& fields)
    : m_name(name.toUpper()), m_expression(expression), m_fields(fields) {
    // An empty piece, as in "A++B" or an empty expression, is refused by keyPiece(), so a
    // constructed tag has at least one part.
    const QStringList pieces = expression.split(QLatin1Char('+'));
    for (const QString& piece : pieces) {
        QString fieldName;
        bool upper = false;
        if (!keyPiece(piece, fieldName, upper))
            throw Error(errc::SyntaxError, QStringLiteral("Syntax error in index key %1").arg(expression),
                        expression);
        int index = -1;
        for (int i = 0; i < fields.size(); ++i)
            if (fields[i].name.compare(fieldName, Qt::CaseInsensitive) == 0) index = i;
        if (index < 0)
            throw Error(errc::FieldNotFound, QStringLiteral("Variable '%1' is not found").arg(fieldName),
                        fieldName);
        const char type = fields[index].type;
        // seekKey() relies on this check: it treats a seek on joined parts as one run of text.
        if ((upper || pieces.size() > 1) && type != 'C')
            throw Error(errc::DataTypeMismatch, QStringLiteral("Operator/operand type mismatch"), fieldName);
        if (type == 'M')
            throw Error(errc::DataTypeMismatch, QStringLiteral("Memo fields cannot be index keys"),
                        fieldName);
        m_parts.push_back({index, upper});
    }
}

QByteArray TableTag::encodeValue(const Value& v, bool upper, const TableField& f) const {
    switch (f.type) {
    case 'C': {
        // The key takes the field's full width, so the next part starts at the same offset in
        // every row.
        QByteArray bytes(f.width, Qt::Uninitialized);
        cp1252::encodePadded(upper ? v.toString().toUpper() : v.toString(), bytes.data(), f.width);
        return bytes;
    }
    case 'D':
    case 'T': {
        const QDateTime stamp = v.toDateTime();
        // An invalid date keeps the length of two eight-byte integers and sorts before the valid
        // ones.
        if (!stamp.isValid()) return QByteArray(16, '\0');
        return sortableInt(stamp.date().toJulianDay()) + sortableInt(stamp.time().msecsSinceStartOfDay());
    }
    case 'L': return QByteArray(1, v.toBool() ? 'T' : 'F');
    case 'I':
    case 'Y': return sortableInt(v.currencyUnits());
    default: return sortableDouble(v.toDouble());
    }
}

QByteArray TableTag::keyOf(const std::function<Value(int)>& valueOf) const {
    QByteArray key;
    for (const Part& p : m_parts) key += encodeValue(valueOf(p.field), p.upper, m_fields[p.field]);
    return key;
}

QByteArray TableTag::seekKey(const Value& v) const {
    const TableField& f = m_fields[m_parts.front().field];
    if (m_parts.size() > 1 || f.type == 'C') {
        if (!v.isText()) throw Error(errc::DataTypeMismatch, QStringLiteral("Data type mismatch"), m_name);
        // The text is left unpadded so that find() can match it as the beginning of a key. It is
        // not put in capitals either, so "smith" does not find "SMITH" under an UPPER() key.
        return cp1252::encode(v.toString());
    }
    const bool fits = (f.type == 'D' || f.type == 'T') ? (v.type() == Type::Date || v.type() == Type::DateTime)
                      : f.type == 'L'                  ? v.type() == Type::Logical
                                                       : v.isNumber();
    if (!fits) throw Error(errc::DataTypeMismatch, QStringLiteral("Data type mismatch"), m_name);
    return encodeValue(v, false, f);
}

void TableTag::insert(const QByteArray& key, qint64 recno) {
    auto at = std::lower_bound(m_entries.begin(), m_entries.end(), key, [&](const Entry& e, const QByteArray& k) {
        return entryLess(e.key, e.recno, k, recno);
    });
    m_entries.insert(at, Entry{key, recno});
}

void TableTag::remove(const QByteArray& key, qint64 recno) {
    auto at = std::lower_bound(m_entries.begin(), m_entries.end(), key, [&](const Entry& e, const QByteArray& k) {
        return entryLess(e.key, e.recno, k, recno);
    });
    if (at != m_entries.end() && at->recno == recno && at->key == key) m_entries.erase(at);
}

// Keys that begin with the sought bytes sort at or directly after them, so an inexact search needs
// to look only at the first entry not below the seek key. An empty seek key therefore gives the
// first record of the index.
qint64 TableTag::find(const QByteArray& seek, bool exact) const {
    auto at = std::lower_bound(m_entries.begin(), m_entries.end(), seek,
                               [](const Entry& e, const QByteArray& k) { return e.key < k; });
    if (at == m_entries.end()) return 0;
    if (!exact) return at->key.startsWith(seek) ? at->recno : 0;
    // Exact: equal once the seek key is padded to the key's length with blanks.
    if (seek.size() > at->key.size() || !at->key.startsWith(seek)) return 0;
    // "SMITH" equals the ten-byte key "SMITH" with five blanks, but "SMITHSON" fails at its second
    // S.
    for (qsizetype i = seek.size(); i < at->key.size(); ++i)
        if (at->key[i] != ' ') return 0;
    return at->recno;
}

} // namespace rt
