#pragma once
// rt::Value: one value of the run time's types.
//
// A value has a type and may be null; a null keeps its type (a null numeric field is still
// numeric), as the run time's nulls do. Character values carry their field width, numeric values
// their decimals, so that a value read from a table can be written back and shown the same way.
// Currency is exact: it is held as a count of ten-thousandths.
//
//   rt::Value n(12.5, 2);        // numeric, 2 decimals
//   rt::Value c("abc");          // character
//   rt::Value none = rt::Value::null(rt::Type::Date);
//   n.toDouble() == 12.5; c.toString() == "abc"; none.isNull() == true
//
// The empty test of the program (an empty text, zero, .F., an empty date, null) is rt::isEmpty.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>

namespace rt {

class RowValues;

enum class Type : quint8 {
    Null,      // no value and no type: an unset variable
    Character, // C: text with a field width
    Memo,      // M: text of any length
    Numeric,   // N / F: a number with decimals
    Integer,   // I
    Currency,  // Y: exact, four decimals
    Logical,   // L
    Date,      // D: an empty date is a null QDate
    DateTime,  // T
    Double,    // B
};

// The run time's one-letter type code ("C", "N", ...; "X" for Null), as its TYPE() answers.
QString typeCode(Type t);

class Value {
public:
    Value() noexcept { m_data.integer = 0; }
    Value(const QString& text) : m_type(Type::Character) { new (&m_data.text) QString(text); }
    Value(QString&& text) noexcept : m_type(Type::Character) {
        new (&m_data.text) QString(std::move(text));
    }
    Value(const char* text) : Value(QString::fromUtf8(text)) {}
    Value(double number, int decimals = -1)
        : m_type(Type::Numeric), m_decimals(narrowDecimals(decimals)) {
        m_data.number = number;
    }
    Value(int number) noexcept : m_type(Type::Integer) { m_data.integer = number; }
    Value(qint64 number) noexcept : m_type(Type::Integer) { m_data.integer = number; }
    Value(bool flag) noexcept : m_type(Type::Logical) { m_data.integer = flag ? 1 : 0; }
    Value(const QDate& date) noexcept : m_type(Type::Date) { m_data.day = date.toJulianDay(); }
    Value(const QDateTime& stamp) : m_type(Type::DateTime) { new (&m_data.stamp) QDateTime(stamp); }

    Value(const Value& other) : m_type(other.m_type), m_null(other.m_null),
                                m_decimals(other.m_decimals), m_width(other.m_width) {
        copyData(other);
    }
    Value(Value&& other) noexcept : m_type(other.m_type), m_null(other.m_null),
                                    m_decimals(other.m_decimals), m_width(other.m_width) {
        moveData(std::move(other));
    }
    Value& operator=(const Value& other) {
        if (this != &other) {
            if (isText() && other.isText()) {
                m_data.text = other.m_data.text;
            } else {
                destroyData();
                m_type = other.m_type;
                copyData(other);
            }
            m_type = other.m_type;
            m_null = other.m_null;
            m_decimals = other.m_decimals;
            m_width = other.m_width;
        }
        return *this;
    }
    Value& operator=(Value&& other) noexcept {
        if (this != &other) {
            destroyData();
            m_type = other.m_type;
            m_null = other.m_null;
            m_decimals = other.m_decimals;
            m_width = other.m_width;
            moveData(std::move(other));
        }
        return *this;
    }
    ~Value() { destroyData(); }

    static Value null(Type t);
    static Value character(const QString& text, int width);
    static Value character(QString&& text, int width);
    static Value memo(const QString& text);
    static Value memo(QString&& text);
    static Value currency(qint64 tenThousandths);
    static Value currencyFromDouble(double amount);
    static Value doubleValue(double number);
    // The blank value of a type: what an appended blank row holds in a field of that type.
    static Value blank(Type t, int width = 0, int decimals = 0);

    Type type() const { return m_type; }
    bool isNull() const { return m_null || m_type == Type::Null; }
    bool isText() const { return m_type == Type::Character || m_type == Type::Memo; }
    bool isNumber() const;

    int width() const { return m_width; }
    void setWidth(int w) { m_width = w; }
    // Decimals of a numeric value; -1 when the value was not given a number of decimals.
    int decimals() const { return m_decimals; }

    QString toString() const;   // text as is; numbers, dates and logicals in a neutral form
    double toDouble() const;    // numbers; text that reads as a number; 0 otherwise
    qint64 toInt() const;       // truncated toward zero
    bool toBool() const;        // logicals; non-zero numbers
    QDate toDate() const;       // dates; the date part of a date-time
    QDateTime toDateTime() const;
    qint64 currencyUnits() const; // ten-thousandths of a currency value

    QVariant toVariant() const;
    static Value fromVariant(const QVariant& v);

    // Same type, same nullness, same content (exact; text compared as is).
    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

private:
    friend class RowValues;
    // What rt::RowValues keeps of a field it has not read yet: the bytes its source gave (in the
    // row's own storage) and the reader that makes the value of them. Such a value is a null of
    // no type, marked by kBytes in place of its decimals, and never leaves its row unread.
    using BytesReader = Value (*)(const char* bytes, int length, Type type, int width);
    struct Bytes {
        const char* bytes;
        BytesReader reader;
        qint32 length;
        Type type;
    };
    static constexpr qint16 kBytes = -2;

    // A value is 32 bytes: what it holds shares one place, by its type (text for character and
    // memo, a number for numeric and double, an integer for integer, logical and currency, the
    // day number for a date, a stamp for a date-time), so that a row of values stays small and a
    // copy or a move of a number or a date touches no text.
    union Data {
        Data() noexcept {}
        ~Data() {}
        double number;
        qint64 integer; // integer, logical, currency units
        qint64 day;     // a date's Julian day (an empty date's too)
        QString text;
        QDateTime stamp;
        Bytes bytes;   // a null of no type marked kBytes (see RowValues)
    };

    static qint16 narrowDecimals(int decimals) {
        return qint16(std::clamp(decimals, -1, int(std::numeric_limits<qint16>::max())));
    }
    // The text of a character or memo value, the stamp of a date-time are objects of their own;
    // every other type holds plain bytes.
    static bool holdsText(Type t) { return t == Type::Character || t == Type::Memo; }
    void copyData(const Value& other) {
        if (holdsText(m_type))
            new (&m_data.text) QString(other.m_data.text);
        else if (m_type == Type::DateTime)
            new (&m_data.stamp) QDateTime(other.m_data.stamp);
        else
            m_data.integer = other.m_data.integer;
    }
    void moveData(Value&& other) noexcept {
        if (holdsText(m_type))
            new (&m_data.text) QString(std::move(other.m_data.text));
        else if (m_type == Type::DateTime)
            new (&m_data.stamp) QDateTime(std::move(other.m_data.stamp));
        else
            m_data.integer = other.m_data.integer;
    }
    void destroyData() {
        if (holdsText(m_type))
            m_data.text.~QString();
        else if (m_type == Type::DateTime)
            m_data.stamp.~QDateTime();
    }
    // Gives the value another type, with that type's empty content.
    void retype(Type t);
    QDate date() const { return QDate::fromJulianDay(m_data.day); }

    Type m_type = Type::Null;
    bool m_null = false;
    qint16 m_decimals = -1;
    int m_width = 0;
    Data m_data;
};
static_assert(sizeof(Value) == 32, "a row of values is laid out for 32-byte values");

// The program's empty test: null, a text of nothing but blanks, tabs, carriage returns and line
// feeds, zero, .F., an empty date or date-time.
bool isEmpty(const Value& v);

} // namespace rt
