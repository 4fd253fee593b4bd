/*
 * Fields are found by a linear scan, so where two names differ only in case the first one answers.
 */
#include "analysis/referencerow.h"

rt::Value ReferenceRow::value(const QString& name) const {
    for (const Field& f : m_fields)
        if (f.first.compare(name, Qt::CaseInsensitive) == 0) return f.second;
    return rt::Value();
}

// Tells a missing field from one holding an empty value, which value() cannot.
bool ReferenceRow::has(const QString& name) const {
    for (const Field& f : m_fields)
        if (f.first.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

rt::Value ReferenceRow::at(int i) const {
    if (i < 0 || i >= m_fields.size()) return rt::Value();
    return m_fields[i].second;
}
