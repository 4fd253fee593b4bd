/*
 * Looks a value up in lower case, first as "table.field", then as the bare field, and raises
 * FieldNotFound when neither was set.
 */
#include "platform/expr/valuemap.h"

#include "platform/error.h"

namespace rt::expr {

Value ValueMap::value(const QString& table, const QString& field) const {
    if (!table.isEmpty()) {
        const auto it = m_values.constFind((table + QLatin1Char('.') + field).toLower());
        if (it != m_values.cend()) return *it;
    }
    const auto it = m_values.constFind(field.toLower());
    if (it != m_values.cend()) return *it;
    // The error names the field as it was asked for, case kept.
    const QString name = table.isEmpty() ? field : table + QLatin1Char('.') + field;
    throw Error(errc::FieldNotFound, QStringLiteral("Variable '%1' is not found.").arg(name), name);
}

} // namespace rt::expr
