/*
 * Passes the source model's rows and columns through as they are, and lays the grid's captions,
 * bold header font and read-only flags over them. Section 0 here is the grid's column 1; a section
 * beyond the grid's columns keeps the source's own header and flags.
 */
#include "core/basecontrols/cgridmodel.h"

#include "core/basecontrols/cgrid.h"
#include "core/basecontrols/cgridcolumn.h"

#include <QFont>

cgridmodel::cgridmodel(cgrid* grid) : QIdentityProxyModel(grid), m_grid(grid) {}

QVariant cgridmodel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal)
        if (const cgridcolumn* column = m_grid->column(section + 1)) {
            if (role == Qt::DisplayRole) return column->Caption;
            if (role == Qt::FontRole && column->HeaderBold) {
                QFont bold = m_grid->font();
                bold.setBold(true);
                return bold;
            }
        }
    return QIdentityProxyModel::headerData(section, orientation, role);
}

Qt::ItemFlags cgridmodel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QIdentityProxyModel::flags(index);
    const cgridcolumn* column = m_grid->column(index.column() + 1);
    if (column && column->ReadOnly) f &= ~Qt::ItemIsEditable;
    return f;
}

void cgridmodel::columnsChanged() {
    const int columns = columnCount();
    // The signals need a real range: headers at least one column, data at least one row as well.
    if (columns > 0) emit headerDataChanged(Qt::Horizontal, 0, columns - 1);
    if (rowCount() > 0 && columns > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columns - 1));
}
