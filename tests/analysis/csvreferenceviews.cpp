/*
 * Serves reference views from CSV text, so calculators can run without a database. A requery
 * records the call, looks the view up in views.csv, then filters the view's table and copies the
 * defined fields into rows. Definitions and tables are read on first use and kept, and a table put
 * in by a test takes the place of the file.
 */
#include "csvreferenceviews.h"

#include "support/paths.h"

#include "platform/error.h"

#include <QDir>
#include <utility>

namespace {

// A cell as the view gives it: a number when it reads as one, else text; empty is null.
rt::Value cellValue(const QString& text) {
    if (text.trimmed().isEmpty()) return rt::Value();
    bool ok = false;
    const double d = text.toDouble(&ok);
    // Text keeps its outer spaces, so " FSPC " reaches the calculator untrimmed.
    return ok ? rt::Value(d) : rt::Value(text);
}

} // namespace

CsvReferenceViews::CsvReferenceViews(QString dir) : m_dir(std::move(dir)) {}

QString CsvReferenceViews::defaultDir() { return testpaths::binaryDir() + "/reference"; }

QStringList CsvReferenceViews::viewFields(const QString& view) {
    const int row = viewRow(view);
    if (row < 0) return {};
    return definitions().rows[row][definitions().column("fields")].split(' ', Qt::SkipEmptyParts);
}

const rt::CsvTable& CsvReferenceViews::definitions() {
    if (!m_definitions) m_definitions = rt::CsvTable::read(QDir(m_dir).filePath("views.csv"));
    return *m_definitions;
}

int CsvReferenceViews::viewRow(const QString& view) {
    const rt::CsvTable& d = definitions();
    for (int i = 0; i < d.rows.size(); ++i)
        if (d.rows[i][d.column("view")].compare(view, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QString CsvReferenceViews::definition(const QString& view, const QString& column) {
    const int row = viewRow(view);
    return row < 0 ? QString() : definitions().rows[row][definitions().column(column)];
}

const rt::CsvTable& CsvReferenceViews::table(const QString& view) {
    const QString key = view.toLower();
    // The lower-case key lets any spelling of a view's name find the same table, including one set
    // by a test.
    if (!m_tables.contains(key))
        m_tables[key] = rt::CsvTable::read(QDir(m_dir).filePath(definition(view, "table") + ".csv"));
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
    // Recorded before the name is checked, so a call for an undefined view counts too.
    requeries << Requery{view, parameters};
    const QStringList fields = viewFields(view);
    if (fields.isEmpty())
        throw rt::Error(rt::errc::AliasNotFound, "Alias is not found.", view);
    const rt::CsvTable& t = table(view);
    // Gives the column a parameter selects on, or -1 when the view defines none, which switches
    // that filter off.
    const auto filter = [&](const char* column) {
        const QString name = definition(view, column);
        return name.isEmpty() ? -1 : t.column(name);
    };
    const int year = filter("year_field");
    const int costYear = filter("cost_year_field");
    const int state = filter("state_field");
    ReferenceRows out;
    for (const QStringList& r : t.rows) {
        // The year has no unset state: a view with a year column is always filtered by it.
        if (year >= 0 && r[year].toInt() != parameters.vp_nyear) continue;
        if (costYear >= 0 && parameters.vp_ncostyear && r[costYear].toInt() != *parameters.vp_ncostyear)
            continue;
        // Only the table's side is trimmed, and case counts, so a padded state parameter matches
        // nothing.
        if (state >= 0 && parameters.vp_cstate && r[state].trimmed() != *parameters.vp_cstate)
            continue;
        QList<ReferenceRow::Field> row;
        for (const QString& f : fields) {
            const int c = t.column(f);
            // A defined field without a column in the table becomes null, so a test table may
            // leave out columns it does not need.
            row << ReferenceRow::Field{f, c >= 0 ? cellValue(r[c]) : rt::Value()};
        }
        out << ReferenceRow(row);
    }
    return out;
}
