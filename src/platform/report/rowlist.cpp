/*
 * Steps a cursor through rows held in memory, from -1 before the first row to the row count after
 * the last, and finds fields by name in the row it stands on.
 */
#include "platform/report/rowlist.h"

namespace rt {

RowList::RowList(const QStringList& fieldNames) : m_names(fieldNames) {}

bool RowList::next() {
    // The cursor stops at the row count, however often next() is called.
    if (m_current < rowCount())
        ++m_current;
    return m_current < rowCount();
}

int RowList::indexOf(const QString& name) const {
    for (int i = 0; i < m_names.size(); ++i)
        if (m_names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

Value RowList::field(const QString& name) const {
    const int column = indexOf(name);
    if (column < 0 || m_current < 0 || m_current >= rowCount())
        return Value::null(Type::Null);
    const QList<Value>& row = m_rows[m_current];
    return column < row.size() ? row[column] : Value::null(Type::Null);
}

} // namespace rt
