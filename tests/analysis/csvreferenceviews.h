#pragma once
// CsvReferenceViews: the reference views read from the reference CSV tables of the build.
//
// views.csv defines each view: its table (<table>.csv), the fields it gives in their order, and
// the columns its parameters select on. A view gives the rows whose year column equals
// vp_nyear, whose cost-year column equals vp_ncostyear when that is set, and whose state column
// equals vp_cstate when that is set. The tables' note columns (status, value_year,
// dollar_year, MAIS_0, ...) are not fields of any view. A test can put a table of its own in
// place of a view's (setTable) and reads which views were re-run with what (requeries).
#include "analysis/referenceviews.h"
#include "platform/csv/csvtable.h"

#include <QMap>
#include <QStringList>
#include <optional>

class CsvReferenceViews : public ReferenceViews {
public:
    struct Requery {
        QString view;
        ViewParameters parameters;
    };

    // dir: the folder of the <view>.csv tables (by default the build's reference folder).
    explicit CsvReferenceViews(QString dir = defaultDir());
    static QString defaultDir();

    ReferenceRows requery(const QString& view, const ViewParameters& parameters) override;

    void setTable(const QString& view, const QString& csvText);
    // The fields a view gives, in order; none for a view views.csv does not define.
    QStringList viewFields(const QString& view);
    // Every state name of a state view's table, in table order.
    QStringList states(const QString& view, const QString& field);

    QList<Requery> requeries;

private:
    const rt::CsvTable& table(const QString& view);
    const rt::CsvTable& definitions();
    int viewRow(const QString& view);
    QString definition(const QString& view, const QString& column);
    QString m_dir;
    std::optional<rt::CsvTable> m_definitions;
    QMap<QString, rt::CsvTable> m_tables;
};
