#pragma once
// rt::TableTag: one index tag of a free table, kept in memory as a sorted list of (key, record).
//
// The key expression is a field name, UPPER(field), or several of those joined with "+" (all
// character fields then); names are matched without regard to case. A key is bytes that sort the
// way the run time's machine collation does: character fields by their Windows-1252 bytes with
// their blanks, numbers and dates by value. Rows with equal keys stay in record order.
//
//   rt::TableTag tag("NAME", "UPPER(LAST)+FIRST", fields);   // LAST C(20), FIRST C(10)
//   tag.insert(tag.keyOf(valueOf), 1);
//   tag.find(tag.seekKey("SMITH"), false)   // the first record whose key begins with "SMITH"
#include "platform/table/tablefield.h"
#include "platform/value/value.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <vector>

namespace rt {

class TableTag {
public:
    // Throws errc::SyntaxError for an expression outside the forms above, errc::FieldNotFound for
    // an unknown field, errc::DataTypeMismatch for "+" over a field that is not character.
    TableTag(const QString& name, const QString& expression, const QList<TableField>& fields);

    const QString& name() const { return m_name; }
    const QString& expression() const { return m_expression; }

    // The key of a row whose field i reads as valueOf(i).
    QByteArray keyOf(const std::function<Value(int)>& valueOf) const;
    // The key a seek for the value looks for; throws errc::DataTypeMismatch when the value's type
    // does not match the key's.
    QByteArray seekKey(const Value& v) const;

    void clear() { m_entries.clear(); }
    void insert(const QByteArray& key, qint64 recno);
    void remove(const QByteArray& key, qint64 recno);
    // The record of the first entry that matches, 0 when none does. Inexact: the key begins with
    // the seek key; exact: the key equals it once both are padded with blanks.
    qint64 find(const QByteArray& seek, bool exact) const;

private:
    struct Part {
        int field;
        bool upper;
    };
    struct Entry {
        QByteArray key;
        qint64 recno;
    };
    QByteArray encodeValue(const Value& v, bool upper, const TableField& f) const;

    QString m_name;
    QString m_expression;
    QList<TableField> m_fields;
    std::vector<Part> m_parts;
    std::vector<Entry> m_entries;
};

} // namespace rt
