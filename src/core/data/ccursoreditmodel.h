#pragma once
// ccursoreditmodel: a ccursormodel whose cells the user edits in place, as the run time's browse
// window lets him: a cell's new text becomes the field's value of that row (read by the field's
// type: a number, a date in the session's date settings, .T. / .F. or Y / N for a logical), and
// goes to the cursor as its buffering decides (at once for a table opened without buffering). A
// text the field's type cannot take, or a change the data refuses (a rule, a read-only cursor),
// is reported and changes nothing.
//
//   ccursoreditmodel rows; rows.setSource(&session, "bugs"); rows.setFields({"cid", "section"});
//   rows.setData(rows.index(0, 1), "Belt wizard");   // bug 1's section, written
#include "core/data/ccursormodel.h"

class ccursoreditmodel : public ccursormodel {
    Q_OBJECT
public:
    explicit ccursoreditmodel(QObject* parent = nullptr) : ccursormodel(parent) {}

    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The columns are headed by their fields' names.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
};
