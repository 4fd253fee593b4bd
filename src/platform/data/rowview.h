#pragma once
// rt::RowView: one row of a cursor, read by field name, as rules, triggers, filters and locate
// conditions see it. It is a view: it holds no values of its own and is valid only while the
// cursor it came from is unchanged.
//
//   cursor.setFilter([](const rt::RowView& r) { return r.value("cstate").toString() == "OH"; });
#include "platform/data/datatypes.h"
#include "platform/data/rowvalues.h"
#include "platform/error.h"

namespace rt {

class RowView {
public:
    RowView(const QList<FieldInfo>& fields, const RowValues& values)
        : m_fields(&fields), m_values(&values) {}

    const QList<FieldInfo>& fields() const { return *m_fields; }
    const Value& value(int index) const { return (*m_values)[size_t(index)]; }
    // The value of a field by name (any case); error 47 when the row has no such field.
    const Value& value(const QString& field) const {
        const int i = fieldIndexOf(*m_fields, field);
        if (i < 0)
            throw Error(errc::FieldNotFound,
                        QStringLiteral("Variable '%1' is not found.").arg(field), field);
        return value(i);
    }

private:
    const QList<FieldInfo>* m_fields;
    const RowValues* m_values;
};

} // namespace rt
