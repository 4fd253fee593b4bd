#pragma once
// ReferenceRow: one row of a reference view, its fields in the view's order.
//
// Field names are matched without regard to case, as the database's field names are
// ("state" and "State" name the same field). A field the row does not have reads as an empty
// value, which is 0 as a number and an empty text.
//
//   ReferenceRow r({{"State", "Ohio"}, {"Region", 5}});
//   r.value("state").toString() == "Ohio"; r.value("REGION").toDouble() == 5
//   r.value("missing").isNull() == true; r.at(1).toDouble() == 5 (0-based field order)
#include "platform/value/value.h"

#include <QList>
#include <QString>
#include <utility>

class ReferenceRow {
public:
    using Field = std::pair<QString, rt::Value>;

    ReferenceRow() = default;
    ReferenceRow(QList<Field> fields) : m_fields(std::move(fields)) {}

    rt::Value value(const QString& name) const;
    bool has(const QString& name) const;
    // The field at 0-based position i of the view's field order; empty past the last field.
    rt::Value at(int i) const;
    int count() const { return static_cast<int>(m_fields.size()); }
    const QList<Field>& fields() const { return m_fields; }

private:
    QList<Field> m_fields;
};

using ReferenceRows = QList<ReferenceRow>;
