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
#include <cstdint>

namespace rt {

enum class Type {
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
    Value() = default;
    Value(const QString& text) : m_type(Type::Character), m_text(text) {}
    Value(const char* text) : Value(QString::fromUtf8(text)) {}
    Value(double number, int decimals = -1)
        : m_type(Type::Numeric), m_number(number), m_decimals(decimals) {}
    Value(int number) : m_type(Type::Integer), m_int(number) {}
    Value(qint64 number) : m_type(Type::Integer), m_int(number) {}
    Value(bool flag) : m_type(Type::Logical), m_int(flag ? 1 : 0) {}
    Value(const QDate& date) : m_type(Type::Date), m_date(date) {}
    Value(const QDateTime& stamp) : m_type(Type::DateTime), m_stamp(stamp) {}

    static Value null(Type t);
    static Value character(const QString& text, int width);
    static Value memo(const QString& text);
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
    Type m_type = Type::Null;
    bool m_null = false;
    QString m_text;
    double m_number = 0.0;
    qint64 m_int = 0; // integer, logical, currency units
    int m_decimals = -1;
    int m_width = 0;
    QDate m_date;
    QDateTime m_stamp;
};

// The program's empty test: null, a text of nothing but blanks, tabs, carriage returns and line
// feeds, zero, .F., an empty date or date-time.
bool isEmpty(const Value& v);

} // namespace rt
