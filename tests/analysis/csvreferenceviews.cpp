#include "csvreferenceviews.h"

#include "support/paths.h"

#include "platform/error.h"

#include <QDir>
#include <utility>

namespace {

QStringList numbered(const QString& prefix, int from, int to) {
    QStringList out;
    for (int i = from; i <= to; ++i) out << prefix + QString::number(i);
    return out;
}

const QMap<QString, QStringList>& catalogue() {
    static const QStringList mais = numbered("MAIS_", 1, 5);
    static const QMap<QString, QStringList> views = {
        {"v_Velkar", {"State", "Region", "Velkar_NonFatRat"}},
        {"v_MotorCyc", {"State", "Region", "fatals", "use", "NonFatRat_Const"}},
        {"v_Fats", {"state", "year", "allf", "fspcf", "rspcf", "fsltvf", "rsltvf"}},
        {"v_BeltCost", {"state", "fatals", "usavgcost", "crashavgcost"}},
        {"v_PDO_Stats", {"unreported", "national"}},
        {"v_InjurySeverity", numbered("AIS_", 1, 5)},
        {"v_Mot_AISDist", mais},
        {"v_InjAdjVII", mais},
        {"v_CrashInjAdj", mais + QStringList{"fatal"}},
        {"v_KABCOTrans", QStringList{"kabco", "ord"} + mais},
        {"v_MCKabco", QStringList{"kabco", "ord"} + mais},
        {"v_AlcoKABCO", QStringList{"kabco", "ord"} + mais},
        {"v_Velkar2", {"year", "tab4use"}},
        {"v_FatRates", QStringList{"year"} + numbered("rate", 1, 9)},
        {"v_ElQuad", {"a", "b"}},
        {"v_EInfo", {"value"}},
        {"v_Quad", {"description"}},
        {"v_E_Avg", {"index", "e_fffat", "e_mais2_5", "e_mais1", "e_fffat_adj"}},
        {"v_MCAvg_E", {"fatals", "mais2_5", "mais_1"}},
        {"v_AvgCosts", QStringList{"cost_categ"} + mais + QStringList{"FATAL"}},
        {"v_CrshAlcoCosts", QStringList{"cost_compo"} + mais + QStringList{"FATAL", "PDO"}},
        {"v_PolyUF", {"symbol", "value"}},
        {"v_AlcoRates", {"index", "a", "b", "ab"}},
        {"v_AlcoRules", {"index", "treshold"}},
        {"v_AlcoUnAdj", {"index", "b", "ab"}},
        {"v_AlcoWeights", {"index", "a", "b"}},
        {"v_AlcoStat", {"category", "ab_stat", "b_stat"}},
    };
    return views;
}

// A cell as the view gives it: a number when it reads as one, else text; empty is null.
rt::Value cellValue(const QString& text) {
    if (text.trimmed().isEmpty()) return rt::Value();
    bool ok = false;
    const double d = text.toDouble(&ok);
    return ok ? rt::Value(d) : rt::Value(text);
}

} // namespace

CsvReferenceViews::CsvReferenceViews(QString dir) : m_dir(std::move(dir)) {}

QString CsvReferenceViews::defaultDir() { return testpaths::binaryDir() + "/reference"; }

QStringList CsvReferenceViews::viewFields(const QString& view) {
    for (auto it = catalogue().begin(); it != catalogue().end(); ++it)
        if (it.key().compare(view, Qt::CaseInsensitive) == 0) return it.value();
    return {};
}

const rt::CsvTable& CsvReferenceViews::table(const QString& view) {
    const QString key = view.toLower();
    if (!m_tables.contains(key))
        m_tables[key] = rt::CsvTable::read(QDir(m_dir).filePath(view + ".csv"));
    return m_tables[key];
}

void CsvReferenceViews::setTable(const QString& view, const QString& csvText) {
    m_tables[view.toLower()] = rt::CsvTable::parse(csvText);
}

QStringList CsvReferenceViews::states(const QString& view, const QString& field) {
    const rt::CsvTable& t = table(view);
    QStringList out;
    for (const QStringList& r : t.rows) out << r[t.column(field)];
    return out;
}

ReferenceRows CsvReferenceViews::requery(const QString& view, const ViewParameters& parameters) {
    requeries << Requery{view, parameters};
    const rt::CsvTable& t = table(view);
    const int year = t.column("year");
    const int costYear = t.column("cost_year");
    const int state = t.column("state");
    const QStringList fields = viewFields(view);
    if (fields.isEmpty())
        throw rt::Error(rt::errc::AliasNotFound, "Alias is not found.", view);
    ReferenceRows out;
    for (const QStringList& r : t.rows) {
        if (year >= 0 && r[year].toInt() != parameters.vp_nyear) continue;
        if (costYear >= 0 && parameters.vp_ncostyear && r[costYear].toInt() != *parameters.vp_ncostyear)
            continue;
        if (state >= 0 && parameters.vp_cstate && r[state].trimmed() != *parameters.vp_cstate)
            continue;
        QList<ReferenceRow::Field> row;
        for (const QString& f : fields) {
            const int c = t.column(f);
            row << ReferenceRow::Field{f, c >= 0 ? cellValue(r[c]) : rt::Value()};
        }
        out << ReferenceRow(row);
    }
    return out;
}
