#pragma once
// cgridmodel: what a cgrid shows: the rows of its record source model, with the headers and the
// editability its columns give. A read-only column's cells cannot be edited, whatever the model
// under it allows. A column whose HeaderBold is set shows its caption in bold.
#include <QIdentityProxyModel>

class cgrid;

class cgridmodel : public QIdentityProxyModel {
    Q_OBJECT
public:
    explicit cgridmodel(cgrid* grid);

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The columns changed: the headers and flags are shown again.
    void columnsChanged();

private:
    cgrid* m_grid;
};
