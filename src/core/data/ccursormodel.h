#pragma once
// ccursormodel: the rows of a cursor as a read-only table for a grid: one row for each visible
// row of the cursor (deleted rows hidden by the session and rows the filter refuses left out) in
// the cursor's current order, one column for each field named. Reading a row does not move the
// cursor's record pointer.
//
// The model keeps the list of rows it shows until reload(): code that changes the cursor's rows,
// order or filter reloads the model, as the run time's grid refreshes. refresh() does the same
// more cheaply when the rows are still the same ones in the same order: the view only repaints
// what it shows. The values themselves are read from the cursor as the view asks for each cell,
// so a list of many rows costs no more to open than its record numbers.
//
// A row colour (setrowcolour) gives the background of each row by its record number; none leaves
// the view's own.
//
//   ccursormodel rows;
//   rows.setSource(&form->datasession(), "v_Project");
//   rows.setFields({"v_Project.cname", "cid"});      // an alias before the field is allowed
//   rows.data(rows.index(0, 0)) == "Velkar"; rows.recNoAt(0) == 1; rows.rowOf(3) == 2
#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>
#include <functional>

namespace rt {
class Cursor;
class DataSession;
} // namespace rt

class ccursormodel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ccursormodel(QObject* parent = nullptr);

    // The cursor under `alias` in `session`; an empty alias or a null session shows no rows.
    void setSource(rt::DataSession* session, const QString& alias);
    // The fields shown, in column order; a name that is no field of the cursor shows empty cells.
    void setFields(const QStringList& fields);
    const QStringList& fields() const { return m_fields; }
    // Reads the cursor's visible rows again.
    void reload();
    // As reload(), without resetting the view when the rows shown are still the same.
    void refresh();
    // The background of a row by its record number; an invalid colour keeps the view's own.
    void setrowcolour(std::function<QColor(int recNo)> colour);

    // The cursor shown, nullptr when its alias is not open.
    rt::Cursor* cursor() const;
    // The record number shown in a row, 0 outside the rows; the row that shows a record
    // number, -1 when it is not shown.
    int recNoAt(int row) const;
    int rowOf(int recNo) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    rt::DataSession* m_session = nullptr;
    QString m_alias;
    QStringList m_fields;
    QList<int> m_fieldIndexes; // per column, -1 for a name the cursor lacks
    QList<int> m_recNos;
    std::function<QColor(int)> m_colour;
};
