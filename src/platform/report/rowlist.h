#pragma once
// rt::RowList: rows held in memory under a fixed list of field names (a RowSource).
//
//   rt::RowList rows({"col1val", "coltotval"});
//   rows.append({"TOTAL", rt::Value(12.5, 1)});
//   rows.reset(); rows.next(); rows.field("COL1VAL").toString() == "TOTAL"
//
// A row shorter than the field list reads null in its missing fields.
#include "platform/report/rowsource.h"

#include <QList>
#include <QStringList>

namespace rt {

class RowList : public RowSource {
public:
    explicit RowList(const QStringList& fieldNames);

    void append(const QList<Value>& row) { m_rows.append(row); }
    int rowCount() const { return int(m_rows.size()); }
    const QStringList& fieldNames() const { return m_names; }

    void reset() override { m_current = -1; }
    bool next() override;
    bool hasField(const QString& name) const override { return indexOf(name) >= 0; }
    Value field(const QString& name) const override;

private:
    int indexOf(const QString& name) const;

    QStringList m_names;
    QList<QList<Value>> m_rows;
    int m_current = -1;
};

} // namespace rt
