/*
 * Builds values of the run time's types and converts them to text, numbers, dates and variants.
 * The type decides which member of the shared storage is alive, so the factories set content and
 * type together and the conversions look at the type before they read. A null converts to the
 * neutral result of its target, such as 0, false or a null text. Currency is stored as whole
 * ten-thousandths and divided on the way out.
 */
#include "platform/value/value.h"

#include "platform/value/numberformat.h"

#include <cmath>

namespace rt {

namespace {

// Rounded on the written digits first, so that the product is a whole number but for binary noise.
qint64 toTenThousandths(double amount) {
    // The product of a rounded amount such as 1.0001 may miss 10001 by a hair; llround settles it
    // where a bare cast could cut it to 10000.
    return static_cast<qint64>(std::llround(rt::round(amount, 4) * 10000.0));
}

} // namespace

QString typeCode(Type t) {
    switch (t) {
    case Type::Null: return QStringLiteral("X");
    case Type::Character: return QStringLiteral("C");
    case Type::Memo: return QStringLiteral("M");
    case Type::Numeric: return QStringLiteral("N");
    case Type::Integer: return QStringLiteral("I");
    case Type::Currency: return QStringLiteral("Y");
    case Type::Logical: return QStringLiteral("L");
    case Type::Date: return QStringLiteral("D");
    case Type::DateTime: return QStringLiteral("T");
    case Type::Double: return QStringLiteral("B");
    }
    return QStringLiteral("U");
}

// The old content is destroyed while m_type still names it; after that the storage holds no
// object, so a text or stamp is constructed in place, not assigned. An empty date takes the null
// QDate's own day number, since 0 is a valid Julian day. Null mark, width and decimals stay as
// they were.
void Value::retype(Type t) {
    destroyData();
    m_type = t;
    if (holdsText(t))
        new (&m_data.text) QString();
    else if (t == Type::DateTime)
        new (&m_data.stamp) QDateTime();
    else if (t == Type::Date)
        m_data.day = QDate().toJulianDay();
    else
        m_data.integer = 0;
}

// Content is built even for a null, because copying and destroying go by m_type alone and would
// otherwise treat raw bytes as a text or stamp.
Value Value::null(Type t) {
    Value v;
    v.retype(t);
    v.m_null = true;
    return v;
}

Value Value::character(const QString& text, int width) {
    Value v(text);
    v.m_width = width;
    return v;
}

Value Value::character(QString&& text, int width) {
    Value v(std::move(text));
    v.m_width = width;
    return v;
}

// m_type can be switched without retype because character and memo share the same live QString.
Value Value::memo(const QString& text) {
    Value v(text);
    v.m_type = Type::Memo;
    return v;
}

Value Value::memo(QString&& text) {
    Value v(std::move(text));
    v.m_type = Type::Memo;
    return v;
}

Value Value::currency(qint64 tenThousandths) {
    Value v;
    v.m_type = Type::Currency;
    v.m_data.integer = tenThousandths;
    v.m_decimals = 4;
    return v;
}

Value Value::currencyFromDouble(double amount) {
    return currency(toTenThousandths(amount));
}

Value Value::doubleValue(double number) {
    Value v(number);
    v.m_type = Type::Double;
    return v;
}

// Blank is not null, except for Type::Null: a blank date is an invalid QDate inside a non-null
// value. Width counts for character and numeric, decimals for numeric alone.
Value Value::blank(Type t, int width, int decimals) {
    Value v;
    switch (t) {
    case Type::Null: return v;
    case Type::Character: v = character(QString(width, QLatin1Char(' ')), width); break;
    case Type::Memo: v = memo(QString()); break;
    case Type::Numeric: v = Value(0.0, decimals); v.m_width = width; break;
    case Type::Integer: v = Value(0); break;
    case Type::Currency: v = currency(0); break;
    case Type::Logical: v = Value(false); break;
    case Type::Date: v = Value(QDate()); break;
    case Type::DateTime: v = Value(QDateTime()); break;
    case Type::Double: v = doubleValue(0.0); break;
    }
    return v;
}

bool Value::isNumber() const {
    return m_type == Type::Numeric || m_type == Type::Integer || m_type == Type::Currency ||
           m_type == Type::Double;
}

QString Value::toString() const {
    if (isNull()) return QString();
    switch (m_type) {
    case Type::Character:
    case Type::Memo: return m_data.text;
    case Type::Numeric:
    case Type::Double:
        // With two decimals 12.5 reads 12.50; with none given, 15 significant digits hide binary
        // noise, so 0.1 + 0.2 reads 0.3.
        return m_decimals >= 0 ? QString::number(m_data.number, 'f', m_decimals)
                               : QString::number(m_data.number, 'g', 15);
    case Type::Integer: return QString::number(m_data.integer);
    case Type::Currency: return QString::number(static_cast<double>(m_data.integer) / 10000.0, 'f', 4);
    case Type::Logical: return m_data.integer ? QStringLiteral(".T.") : QStringLiteral(".F.");
    case Type::Date: return date().isValid() ? date().toString(QStringLiteral("yyyyMMdd")) : QString();
    case Type::DateTime:
        return m_data.stamp.isValid() ? m_data.stamp.toString(QStringLiteral("yyyyMMddHHmmss")) : QString();
    case Type::Null: break;
    }
    return QString();
}

double Value::toDouble() const {
    if (isNull()) return 0.0;
    switch (m_type) {
    case Type::Numeric:
    case Type::Double: return m_data.number;
    case Type::Integer: return static_cast<double>(m_data.integer);
    case Type::Currency: return static_cast<double>(m_data.integer) / 10000.0;
    case Type::Logical: return m_data.integer ? 1.0 : 0.0;
    case Type::Character:
    case Type::Memo: {
        bool ok = false;
        // The whole trimmed text has to be a number: " 12.5 " gives 12.5, while "12.5x" gives 0.
        double d = m_data.text.trimmed().toDouble(&ok);
        return ok ? d : 0.0;
    }
    default: return 0.0;
    }
}

// Integers and currency skip the double, which cannot hold every whole number beyond 2^53. The
// currency division cuts toward zero: -19999 units give -1.
qint64 Value::toInt() const {
    if (m_type == Type::Integer || m_type == Type::Logical) return isNull() ? 0 : m_data.integer;
    if (m_type == Type::Currency) return isNull() ? 0 : m_data.integer / 10000;
    return static_cast<qint64>(std::trunc(toDouble()));
}

// Text and dates read as false whatever they hold, even the text "1".
bool Value::toBool() const {
    if (isNull()) return false;
    if (m_type == Type::Logical) return m_data.integer != 0;
    if (isNumber()) return toDouble() != 0.0;
    return false;
}

QDate Value::toDate() const {
    if (isNull()) return QDate();
    if (m_type == Type::Date) return date();
    if (m_type == Type::DateTime) return m_data.stamp.date();
    return QDate();
}

QDateTime Value::toDateTime() const {
    if (isNull()) return QDateTime();
    if (m_type == Type::DateTime) return m_data.stamp;
    // An empty date must not become a midnight stamp; it falls through to the null QDateTime.
    if (m_type == Type::Date && date().isValid()) return QDateTime(date(), QTime(0, 0));
    return QDateTime();
}

qint64 Value::currencyUnits() const {
    if (isNull()) return 0;
    if (m_type == Type::Currency) return m_data.integer;
    // Logicals and text come this way too: true gives 10000 units, the text "1.5" gives 15000.
    return toTenThousandths(toDouble());
}

// Width, decimals and the type of a null are lost here: through fromVariant a memo comes back as
// character, currency and double as numeric.
QVariant Value::toVariant() const {
    if (isNull()) return QVariant();
    switch (m_type) {
    case Type::Character:
    case Type::Memo: return m_data.text;
    case Type::Numeric:
    case Type::Double: return m_data.number;
    case Type::Integer: return m_data.integer;
    case Type::Currency: return static_cast<double>(m_data.integer) / 10000.0;
    case Type::Logical: return m_data.integer != 0;
    case Type::Date: return date();
    case Type::DateTime: return m_data.stamp;
    case Type::Null: break;
    }
    return QVariant();
}

Value Value::fromVariant(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return Value();
    switch (v.typeId()) {
    case QMetaType::Bool: return Value(v.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short: return Value(static_cast<qint64>(v.toLongLong()));
    case QMetaType::Double:
    case QMetaType::Float: return Value(v.toDouble());
    case QMetaType::QDate: return Value(v.toDate());
    case QMetaType::QDateTime: return Value(v.toDateTime());
    default: return Value(v.toString());
    }
}

// Types have to match, so integer 1 differs from numeric 1.0. Two nulls of one type are equal;
// width and decimals play no part.
bool Value::operator==(const Value& o) const {
    if (m_type != o.m_type || isNull() != o.isNull()) return false;
    if (isNull()) return true;
    switch (m_type) {
    case Type::Character:
    case Type::Memo: return m_data.text == o.m_data.text;
    case Type::Numeric:
    case Type::Double: return m_data.number == o.m_data.number;
    case Type::Integer:
    case Type::Currency:
    case Type::Logical: return m_data.integer == o.m_data.integer;
    case Type::Date: return m_data.day == o.m_data.day;
    case Type::DateTime: return m_data.stamp == o.m_data.stamp;
    case Type::Null: return true;
    }
    return false;
}

namespace {

// Blanks, tabs, carriage returns and line feeds only (other white space, a form feed say, counts).
bool isBlankText(const QString& text) {
    for (QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\r') &&
            c != QLatin1Char('\n'))
            return false;
    return true;
}

} // namespace

bool isEmpty(const Value& v) {
    if (v.isNull()) return true;
    switch (v.type()) {
    case Type::Character:
    case Type::Memo: return isBlankText(v.toString());
    case Type::Numeric:
    case Type::Double:
    case Type::Integer:
    // Zero is judged on the stored number, not on its text: 0.001 with two decimals shows as 0.00
    // yet is not empty.
    case Type::Currency: return v.toDouble() == 0.0;
    case Type::Logical: return !v.toBool();
    case Type::Date: return !v.toDate().isValid();
    case Type::DateTime: return !v.toDateTime().isValid();
    case Type::Null: return true;
    }
    return true;
}

} // namespace rt
