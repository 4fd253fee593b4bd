// mkrefdb REFERENCE_FOLDER DATABASE: the reference database the wizards read, built from the
// reference CSV tables (the output of refdata, unit costs already in the program's dollar year).
//
// views.csv defines the views by the names the program opens them under: each becomes a table
// of the same name holding every column of its CSV file (numbers as DOUBLE, other columns as
// CHAR of their longest text) and a read-only view of the catalogue, the local view "l" + name,
// that gives the fields the definition lists, in that order, selecting on the columns it names
// for its parameters:
//
//   lv_Fats: SELECT "state", "year", "allf", ... FROM "v_Fats"
//            WHERE "year" = ?vp_nyear AND "state" = ?vp_cstate ORDER BY rowid
//
// With local data the wizards' data environments open lv_Fats under the alias v_Fats
// (CDynamicViewCursor); this database holds no remote views.
//
// Rows keep the order of their file. Every name comes from the definition file and is checked
// against the table's header before it is used; values are bound, never spliced into SQL. Any
// fault is reported and the tool ends with status 1, leaving no database behind.
#include "platform/csv/csvtable.h"
#include "platform/data/database.h"
#include "platform/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cstdio>

namespace {

QString checkedName(const QString& name, const QString& where) {
    static const QRegularExpression plain("^[A-Za-z_][A-Za-z0-9_]*$");
    if (!plain.match(name).hasMatch())
        throw rt::Error(rt::errc::SyntaxError, "not a plain name: " + name, where);
    return name;
}

bool isNumber(const QString& text) {
    bool ok = false;
    text.toDouble(&ok);
    return ok;
}

// Makes the table <name> from <name>.csv with every column and row of the file.
void buildTable(rt::Connection& conn, const QString& folder, const QString& name) {
    const rt::CsvTable t = rt::CsvTable::read(QDir(folder).filePath(name + ".csv"));
    QStringList columns, marks;
    for (int c = 0; c < t.header.size(); ++c) {
        bool numeric = true;
        int width = 1;
        for (const QStringList& r : t.rows) {
            if (!r[c].trimmed().isEmpty() && !isNumber(r[c])) numeric = false;
            width = std::max(width, int(r[c].size()));
        }
        const QString type = numeric ? QStringLiteral("DOUBLE") : QStringLiteral("CHAR(%1)").arg(width);
        columns << conn.quoted(checkedName(t.header[c], name)) + " " + type;
        marks << "?";
    }
    conn.execute("CREATE TABLE " + conn.quoted(name) + " (" + columns.join(", ") + ")");
    auto insert = conn.prepare("INSERT INTO " + conn.quoted(name) + " VALUES (" + marks.join(", ") + ")");
    for (const QStringList& r : t.rows) {
        for (int c = 0; c < r.size(); ++c) {
            const QString cell = r[c].trimmed();
            insert->bind(c + 1, cell.isEmpty() ? rt::Value::null(rt::Type::Double)
                                : isNumber(cell) ? rt::Value::doubleValue(cell.toDouble())
                                                 : rt::Value(r[c]));
        }
        insert->execute();
        insert->reset();
    }
}

void defineView(rt::Database& db, const rt::CsvTable& views, const QStringList& definition) {
    const auto at = [&](const char* column) { return definition[views.column(column)].trimmed(); };
    rt::Connection& conn = db.connection();
    const QString view = checkedName(at("view"), "views.csv");
    const QString table = checkedName(at("table"), view);
    const QList<rt::FieldInfo> tableFields = conn.tableFields(table);
    const auto field = [&](const QString& name) {
        if (rt::fieldIndexOf(tableFields, name) < 0)
            throw rt::Error(rt::errc::FieldNotFound, "no field " + name + " in " + table, view);
        return conn.quoted(name);
    };
    QStringList fields;
    for (const QString& f : at("fields").split(' ', Qt::SkipEmptyParts)) fields << field(f);
    QStringList where;
    const struct { const char* column; const char* parameter; } filters[] = {
        {"year_field", "vp_nyear"}, {"state_field", "vp_cstate"}, {"cost_year_field", "vp_ncostyear"}};
    for (const auto& f : filters)
        if (!at(f.column).isEmpty()) where << field(at(f.column)) + " = ?" + f.parameter;
    rt::ViewDefinition v;
    v.name = "l" + view;
    v.sql = "SELECT " + fields.join(", ") + " FROM " + conn.quoted(table) +
            (where.isEmpty() ? QString() : " WHERE " + where.join(" AND ")) + " ORDER BY rowid";
    v.tables = {table};
    v.sendUpdates = false;
    db.catalog().defineView(v);
}

void build(const QString& folder, const QString& file) {
    const rt::CsvTable views = rt::CsvTable::read(QDir(folder).filePath("views.csv"));
    for (const char* c : {"view", "table", "fields", "year_field", "state_field", "cost_year_field"})
        if (views.column(c) < 0)
            throw rt::Error(rt::errc::FieldNotFound, QString("views.csv has no column ") + c);
    auto db = rt::Database::create(file);
    rt::Connection& conn = db->connection();
    conn.begin();
    QSet<QString> built;
    for (const QStringList& d : views.rows) {
        const QString table = d[views.column("table")].trimmed();
        if (!built.contains(table.toLower())) buildTable(conn, folder, checkedName(table, "views.csv"));
        built.insert(table.toLower());
        defineView(*db, views, d);
    }
    conn.commit();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: mkrefdb REFERENCE_FOLDER DATABASE\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString file = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(QFileInfo(file).path());
    QFile::remove(file);
    try {
        build(folder, file);
    } catch (const rt::Error& e) {
        QFile::remove(file);
        std::fprintf(stderr, "mkrefdb: %s %s\n", qPrintable(e.message()), qPrintable(e.parameter()));
        return 1;
    }
    return 0;
}
