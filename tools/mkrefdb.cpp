// mkrefdb FOLDER DATABASE: a database of the program built from its text sources: the reference
// database the wizards read (from the output of refdata, unit costs already in the program's
// dollar year) and the sample databases of data/databases/.
//
// views.csv defines the views by the names the program opens them under, one row each: `view`,
// `table`, `fields` (the fields the view gives, in order, separated by blanks) and these
// optional columns:
//   year_field, state_field, cost_year_field   the columns its parameters vp_nyear, vp_cstate,
//                                              vp_ncostyear select on
//   parameter_fields   text fields, separated by blanks, that a parameter named "vp_" + the field
//                      selects on, compared without trailing blanks and without regard to case
//   optional_parameter_fields   the same, but an empty parameter selects every row
//   module_field  the column its parameter vp_cmodule (the program's module code) selects on
//   key_fields    the key of the table the view updates; empty: the view is read-only
//   key_default   NEWID: a new row's key is drawn by the database's key generator
//   note          for the reader
// The catalogue holds each as the local view "l" + name; with local data the data environments
// open lv_Fats under the alias v_Fats (CDynamicViewCursor). These databases hold no remote views.
//
// Each table named there is made once, from <table>.csv, with every column and row of the file,
// rows in the order of the file. A header that declares its fields the way the free-table
// sources do ("cid C(6),bugdate D,solved L,cdesc M", rt::CsvField) gives the table those types;
// any other header gives each column as DOUBLE when it holds only numbers, else as CHAR of its
// longest text. A view with key fields updates its table: every field it gives may be changed,
// other users' changes are found by the key and the changed fields, and the key fields are the
// table's primary key.
//
//   lv_Fats: SELECT "state", "year", "allf", ... FROM "v_Fats"
//            WHERE "year" = ?vp_nyear AND "state" = ?vp_cstate ORDER BY rowid
//   lv_Bugs (v_Bugs, key_fields cid, key_default NEWID): SELECT "cid", "project", ... FROM "BUGS"
//            ORDER BY rowid
//   lv_glfilter (parameter_fields cmodule, optional_parameter_fields cid): SELECT ... FROM
//            "GLFilter" WHERE upper(rtrim("cmodule")) = upper(rtrim(?vp_cmodule)) AND
//            (rtrim(?vp_cid) = '' OR upper(rtrim("cid")) = upper(rtrim(?vp_cid))) ORDER BY rowid
//
// captions.csv, when the folder has one, gives fields their captions, one row each: `table`,
// `field`, `caption` (the name the user sees, as search lists offer it). The catalogue checks
// that the table and the field exist.
//
// Every name comes from the definition file and is checked against the table's header before it
// is used; values are bound, never spliced into SQL. Any fault is reported and the tool ends with
// status 1, leaving no database behind.
#include "platform/csv/csvfield.h"
#include "platform/csv/csvtable.h"
#include "platform/data/database.h"
#include "platform/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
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

// The column type a declared field is stored as; the connection reads it back as that field.
QString sqlType(const rt::TableField& f) {
    switch (f.type) {
    case 'C':
        return QStringLiteral("CHAR(%1)").arg(f.width);
    case 'N':
    case 'F':
        return QStringLiteral("NUMERIC(%1,%2)").arg(f.width).arg(f.decimals);
    case 'B':
        return QStringLiteral("DOUBLE");
    case 'I':
        return QStringLiteral("INTEGER");
    case 'Y':
        return QStringLiteral("CURRENCY");
    case 'L':
        return QStringLiteral("LOGICAL");
    case 'D':
        return QStringLiteral("DATE");
    case 'T':
        return QStringLiteral("DATETIME");
    default:
        // TEXT, not MEMO: SQLite gives a column named MEMO numeric affinity, which would turn a
        // memo such as "000006" into the number 6.
        return QStringLiteral("TEXT");
    }
}

// A table's columns and rows, as the values to insert.
struct TableSource {
    QStringList names, types;
    QList<QList<rt::Value>> rows;
};

TableSource declaredTable(const rt::CsvTable& t, const QStringList& header, const QString& name) {
    TableSource out;
    QList<rt::CsvField> fields;
    for (const QString& cell : header) {
        const rt::CsvField f = rt::CsvField::parse(cell);
        fields << f;
        out.names << checkedName(f.name, name);
        out.types << sqlType(f.field);
    }
    for (const QStringList& r : t.rows) {
        if (r.size() != fields.size())
            throw rt::Error(rt::errc::SyntaxError,
                            QString("%1 cells where the header declares %2 fields")
                                .arg(r.size())
                                .arg(fields.size()),
                            name);
        QList<rt::Value> values;
        for (int c = 0; c < fields.size(); ++c)
            values << fields[c].value(r[c]);
        out.rows << values;
    }
    return out;
}

TableSource inferredTable(const rt::CsvTable& t, const QString& name) {
    TableSource out;
    for (int c = 0; c < t.header.size(); ++c) {
        bool allNumbers = true;
        int width = 1;
        for (const QStringList& r : t.rows) {
            if (!r[c].trimmed().isEmpty() && !isNumber(r[c])) allNumbers = false;
            width = std::max(width, int(r[c].size()));
        }
        out.names << checkedName(t.header[c], name);
        out.types << (allNumbers ? QStringLiteral("DOUBLE")
                                 : QStringLiteral("CHAR(%1)").arg(width));
    }
    for (const QStringList& r : t.rows) {
        QList<rt::Value> values;
        for (int c = 0; c < r.size(); ++c) {
            const QString cell = r[c].trimmed();
            values << (cell.isEmpty()   ? rt::Value::null(rt::Type::Double)
                       : isNumber(cell) ? rt::Value::doubleValue(cell.toDouble())
                                        : rt::Value(r[c]));
        }
        out.rows << values;
    }
    return out;
}

// Makes the table <name> from <name>.csv; the key fields become its primary key.
void buildTable(rt::Connection& conn, const QString& folder, const QString& name,
                const QStringList& key) {
    const rt::CsvTable t = rt::CsvTable::read(QDir(folder).filePath(name + ".csv"));
    const QStringList header = rt::CsvField::joinedHeader(t.header);
    const bool declared = !header.isEmpty() && rt::CsvField::looksLikeDeclaration(header.first());
    const TableSource source = declared ? declaredTable(t, header, name) : inferredTable(t, name);
    QStringList columns;
    for (int c = 0; c < source.names.size(); ++c)
        columns << conn.quoted(source.names[c]) + " " + source.types[c];
    if (!key.isEmpty()) {
        QStringList quoted;
        for (const QString& k : key) {
            if (!source.names.contains(k, Qt::CaseInsensitive))
                throw rt::Error(rt::errc::FieldNotFound,
                                "the key field " + k + " is not a field of " + name, name);
            quoted << conn.quoted(k);
        }
        columns << "PRIMARY KEY (" + quoted.join(", ") + ")";
    }
    conn.execute("CREATE TABLE " + conn.quoted(name) + " (" + columns.join(", ") + ")");
    QStringList marks;
    for (int c = 0; c < source.names.size(); ++c)
        marks << "?";
    auto insert =
        conn.prepare("INSERT INTO " + conn.quoted(name) + " VALUES (" + marks.join(", ") + ")");
    for (const QList<rt::Value>& r : source.rows) {
        for (int c = 0; c < r.size(); ++c)
            insert->bind(c + 1, r[c]);
        insert->execute();
        insert->reset();
    }
}

// One row of views.csv, read by column name; a column the file lacks reads as empty.
struct Definition {
    const rt::CsvTable& views;
    const QStringList& row;
    QString at(const char* column) const {
        const int c = views.column(column);
        return c < 0 ? QString() : row[c].trimmed();
    }
    QStringList list(const char* column) const { return at(column).split(' ', Qt::SkipEmptyParts); }
};

void defineView(rt::Database& db, const Definition& d) {
    rt::Connection& conn = db.connection();
    const QString view = checkedName(d.at("view"), "views.csv");
    const QString table = checkedName(d.at("table"), view);
    const QList<rt::FieldInfo> tableFields = conn.tableFields(table);
    const auto field = [&](const QString& name) {
        if (rt::fieldIndexOf(tableFields, name) < 0)
            throw rt::Error(rt::errc::FieldNotFound, "no field " + name + " in " + table, view);
        return conn.quoted(name);
    };
    QStringList fields, names;
    for (const QString& f : d.list("fields")) {
        fields << field(f);
        names << f;
    }
    QStringList where;
    const struct {
        const char* column;
        const char* parameter;
    } filters[] = {{"year_field", "vp_nyear"},
                   {"state_field", "vp_cstate"},
                   {"cost_year_field", "vp_ncostyear"},
                   {"module_field", "vp_cmodule"}};
    for (const auto& f : filters)
        if (!d.at(f.column).isEmpty()) where << field(d.at(f.column)) + " = ?" + f.parameter;
    for (const QString& f : d.list("parameter_fields")) {
        const QString name = checkedName(f, view);
        where << "upper(rtrim(" + field(name) + ")) = upper(rtrim(?vp_" + name.toLower() + "))";
    }
    for (const QString& f : d.list("optional_parameter_fields")) {
        const QString name = checkedName(f, view);
        const QString parameter = "?vp_" + name.toLower();
        where << "(rtrim(" + parameter + ") = '' OR upper(rtrim(" + field(name) + ")) = upper(rtrim(" +
                     parameter + ")))";
    }
    rt::ViewDefinition v;
    v.name = "l" + view;
    v.sql = "SELECT " + fields.join(", ") + " FROM " + conn.quoted(table) +
            (where.isEmpty() ? QString() : " WHERE " + where.join(" AND ")) + " ORDER BY rowid";
    v.tables = {table};
    v.keyFields = d.list("key_fields");
    for (const QString& k : std::as_const(v.keyFields))
        if (!names.contains(k, Qt::CaseInsensitive))
            throw rt::Error(rt::errc::FieldNotFound,
                            "the key field " + k + " is not a field of the view", view);
    v.sendUpdates = !v.keyFields.isEmpty();
    if (v.sendUpdates) v.updatableFields = names;
    db.catalog().defineView(v);
    const QString keyDefault = d.at("key_default");
    if (keyDefault.isEmpty()) return;
    if (keyDefault.compare("NEWID", Qt::CaseInsensitive) != 0 || v.keyFields.size() != 1)
        throw rt::Error(rt::errc::SyntaxError,
                        "key_default NEWID needs one key field, not " + keyDefault, view);
    db.catalog().setFieldDefault(table, v.keyFields.first(), "NEWID");
}

// The key of each table, from the views that update it; views of one table agree on it.
QHash<QString, QStringList> tableKeys(const rt::CsvTable& views) {
    QHash<QString, QStringList> keys;
    for (const QStringList& row : views.rows) {
        const Definition d{views, row};
        const QString table = d.at("table").toLower();
        const QStringList key = d.list("key_fields");
        if (key.isEmpty()) continue;
        if (keys.contains(table) && keys[table] != key)
            throw rt::Error(rt::errc::SyntaxError, "views of one table name different keys",
                            d.at("table"));
        keys[table] = key;
    }
    return keys;
}

void setCaptions(rt::Database& db, const QString& folder) {
    const QString file = QDir(folder).filePath("captions.csv");
    if (!QFile::exists(file)) return;
    const rt::CsvTable captions = rt::CsvTable::read(file);
    for (const char* c : {"table", "field", "caption"})
        if (captions.column(c) < 0)
            throw rt::Error(rt::errc::FieldNotFound, QString("captions.csv has no column ") + c);
    for (const QStringList& row : captions.rows) {
        const Definition d{captions, row};
        db.catalog().setFieldCaption(d.at("table"), d.at("field"), d.at("caption"));
    }
}

void build(const QString& folder, const QString& file) {
    const rt::CsvTable views = rt::CsvTable::read(QDir(folder).filePath("views.csv"));
    for (const char* c : {"view", "table", "fields"})
        if (views.column(c) < 0)
            throw rt::Error(rt::errc::FieldNotFound, QString("views.csv has no column ") + c);
    const QHash<QString, QStringList> keys = tableKeys(views);
    auto db = rt::Database::create(file);
    rt::Connection& conn = db->connection();
    conn.begin();
    QSet<QString> built;
    for (const QStringList& row : views.rows) {
        const Definition d{views, row};
        const QString table = checkedName(d.at("table"), "views.csv");
        if (!built.contains(table.toLower()))
            buildTable(conn, folder, table, keys.value(table.toLower()));
        built.insert(table.toLower());
        defineView(*db, d);
    }
    setCaptions(*db, folder);
    conn.commit();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: mkrefdb FOLDER DATABASE\n");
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
        std::fprintf(stderr, "mkrefdb: %s %s\n", qPrintable(e.message()),
                     qPrintable(e.parameter()));
        return 1;
    }
    return 0;
}
