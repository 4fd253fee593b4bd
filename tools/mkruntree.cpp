// mkruntree: turns the installation data (data/) into the run tree, the program folder.
//
//   mkruntree DATA_FOLDER RUN_FOLDER
//
// Every NAME.csv becomes the free table NAME.dbf beside where it lies (NAME.DBF when the name has
// no lower-case letter), with its memo file when it has memo fields. Every other file is copied as
// it is; README.md and CMakeLists.txt (the data's own documentation and build) are not, nor the
// folder reference/ (the reference database's sources, which the tool refdata builds). Folders
// keep their names, so data/METADATA/METADATA.csv becomes RUN_FOLDER/METADATA/METADATA.DBF.
//
// The first row of a CSV file declares the fields, one cell each: the name, a blank, the type
// with its width and decimals where the type has them (the comma between the two needs no
// quotes), and optionally "+NUL" on a C or M field, which ends every value that is not empty
// with one NUL character:
//
//   key C(30),string M,amount N(12,2),count I,paid Y,since D,stamp T,done L,name M+NUL
//
// The other rows are the records, in order. Cells follow the usual CSV rules: a cell in double
// quotes may hold commas, line breaks and doubled quotes, and blanks are kept as written (quote a
// cell whose blanks matter, so that a reader sees them). Values are read as: C, M text (a C value
// longer than its width is refused); N, F, B decimal numbers with a point; I whole numbers; Y a
// decimal number of at most four decimals, taken exactly; L one of T, F, Y, N, .T., .F.; D a date
// YYYY-MM-DD; T a date-time YYYY-MM-DDTHH:MM:SS. An empty cell is the blank value of the type.
// Blank lines are skipped (a record of one empty cell is written "").
//
// Any fault (a malformed header or cell, a row with the wrong number of cells, a table or file
// that cannot be written) is reported as FILE:LINE: message, and the tool ends with status 1.
#include "platform/error.h"
#include "platform/table/freetable.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cstdio>
#include <stdexcept>

namespace {

// A fault in the data, with the place it was found.
struct DataFault : std::runtime_error {
    DataFault(const QString& where, const QString& message)
        : std::runtime_error((where + ": " + message).toStdString()) {}
};

struct Column {
    rt::TableField field;
    bool nulTerminated = false;
};

struct CsvRow {
    int line = 0; // the line the row starts on
    QStringList cells;
};

QList<CsvRow> parseCsv(const QString& text, const QString& file) {
    QList<CsvRow> rows;
    CsvRow row{1, {}};
    QString cell;
    bool quoted = false;    // inside a quoted cell
    bool cellStarted = false;
    int line = 1;
    auto endRow = [&] {
        if (cellStarted || !row.cells.isEmpty()) {
            row.cells.append(cell);
            rows.append(row);
        }
        row = CsvRow{line, {}};
        cell.clear();
        cellStarted = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text.at(i + 1) == '"') {
                cell += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                if (c == '\n')
                    ++line;
                cell += c;
            }
            continue;
        }
        if (c == '"' && cell.isEmpty()) {
            quoted = true;
            cellStarted = true;
        } else if (c == '"') {
            throw DataFault(file + ":" + QString::number(line), "a quote inside an unquoted cell");
        } else if (c == ',') {
            row.cells.append(cell);
            cell.clear();
            cellStarted = true;
        } else if (c == '\r' && i + 1 < text.size() && text.at(i + 1) == '\n') {
            continue;
        } else if (c == '\n') {
            ++line;
            endRow();
        } else {
            cell += c;
            cellStarted = true;
        }
    }
    if (quoted)
        throw DataFault(file + ":" + QString::number(row.line), "a quoted cell is not closed");
    endRow();
    return rows;
}

// The header's cells, with a declaration such as "amount N(12,2)", which the CSV rules cut at its
// comma, put together again.
QStringList headerCells(const QStringList& cells) {
    QStringList joined;
    bool open = false;
    for (const QString& cell : cells) {
        if (open)
            joined.last() += "," + cell;
        else
            joined.append(cell);
        open = joined.last().count('(') > joined.last().count(')');
    }
    return joined;
}

Column parseColumn(const QString& cell, const QString& where) {
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*([A-Za-z_][A-Za-z0-9_]*)\s+([A-Za-z])(?:\((\d+)(?:,(\d+))?\))?(\+NUL)?\s*$)"));
    const QRegularExpressionMatch m = pattern.match(cell);
    if (!m.hasMatch())
        throw DataFault(where, "the field declaration \"" + cell +
                                   "\" is not NAME TYPE, NAME TYPE(WIDTH) or NAME TYPE(WIDTH,DECIMALS)");
    Column col;
    col.field.name = m.captured(1);
    col.field.type = m.captured(2).toUpper().at(0).toLatin1();
    col.field.width = m.captured(3).toInt();
    col.field.decimals = m.captured(4).toInt();
    col.nulTerminated = m.hasCaptured(5);
    if (col.nulTerminated && col.field.type != 'C' && col.field.type != 'M')
        throw DataFault(where, "+NUL is for character and memo fields only: " + cell);
    try {
        col.field = col.field.normalized();
    } catch (const rt::Error& e) {
        throw DataFault(where, "the field declaration \"" + cell + "\": " + e.message());
    }
    return col;
}

// A decimal text as ten-thousandths, exactly.
qint64 currencyUnits(const QString& text, bool* ok) {
    static const QRegularExpression pattern(QStringLiteral(R"(^(-?)(\d+)(?:\.(\d{1,4}))?$)"));
    const QRegularExpressionMatch m = pattern.match(text);
    *ok = m.hasMatch();
    if (!*ok)
        return 0;
    const qint64 whole = m.captured(2).toLongLong(ok);
    const qint64 fraction = m.captured(3).leftJustified(4, '0').toLongLong();
    const qint64 units = whole * 10000 + fraction;
    return m.captured(1).isEmpty() ? units : -units;
}

rt::Value toValue(const Column& col, const QString& cell, const QString& where) {
    const rt::TableField& f = col.field;
    auto refuse = [&](const QString& what) -> rt::Value {
        throw DataFault(where, "field " + f.name + ": \"" + cell + "\" is not " + what);
    };
    const QString t = cell.trimmed();
    bool ok = true;
    switch (f.type) {
    case 'C': {
        const QString text = col.nulTerminated && !cell.isEmpty() ? cell + QChar(0) : cell;
        if (text.size() > f.width)
            refuse("at most " + QString::number(f.width) + " characters long");
        return rt::Value::character(text, f.width);
    }
    case 'M':
        return rt::Value::memo(col.nulTerminated && !cell.isEmpty() ? cell + QChar(0) : cell);
    case 'N':
    case 'F':
    case 'B': {
        if (t.isEmpty())
            return rt::Value::blank(f.valueType(), f.width, f.decimals);
        const double n = t.toDouble(&ok);
        if (!ok)
            refuse("a number");
        return f.type == 'B' ? rt::Value::doubleValue(n) : rt::Value(n, f.decimals);
    }
    case 'I': {
        const int n = t.isEmpty() ? 0 : t.toInt(&ok);
        if (!ok)
            refuse("a whole number");
        return rt::Value(n);
    }
    case 'Y': {
        const qint64 units = t.isEmpty() ? 0 : currencyUnits(t, &ok);
        if (!ok)
            refuse("an amount with at most four decimals");
        return rt::Value::currency(units);
    }
    case 'L': {
        const QString u = t.toUpper();
        if (u.isEmpty() || u == "F" || u == "N" || u == ".F.")
            return rt::Value(false);
        if (u == "T" || u == "Y" || u == ".T.")
            return rt::Value(true);
        return refuse("T, F, Y, N, .T. or .F.");
    }
    case 'D': {
        if (t.isEmpty())
            return rt::Value(QDate());
        const QDate d = QDate::fromString(t, Qt::ISODate);
        if (!d.isValid())
            refuse("a date YYYY-MM-DD");
        return rt::Value(d);
    }
    case 'T': {
        if (t.isEmpty())
            return rt::Value(QDateTime());
        const QDateTime s = QDateTime::fromString(t, Qt::ISODate);
        if (!s.isValid())
            refuse("a date-time YYYY-MM-DDTHH:MM:SS");
        return rt::Value(s);
    }
    }
    return refuse("of a known type");
}

QString tablePathFor(const QString& csvTarget) {
    const QFileInfo info(csvTarget);
    const QString base = info.completeBaseName();
    const bool upper = base == base.toUpper();
    return info.dir().filePath(base + (upper ? ".DBF" : ".dbf"));
}

void removeOldTable(const QString& tablePath) {
    const QFileInfo info(tablePath);
    for (const char* ext : {".dbf", ".DBF", ".fpt", ".FPT"})
        QFile::remove(info.dir().filePath(info.completeBaseName() + ext));
}

void buildTable(const QString& csvPath, const QString& shownName, const QString& tablePath) {
    QFile in(csvPath);
    if (!in.open(QIODevice::ReadOnly))
        throw DataFault(shownName, "cannot be read: " + in.errorString());
    const QList<CsvRow> rows = parseCsv(QString::fromUtf8(in.readAll()), shownName);
    if (rows.isEmpty())
        throw DataFault(shownName + ":1", "the first row must declare the fields");

    QList<Column> columns;
    QList<rt::TableField> fields;
    const QString headerAt = shownName + ":" + QString::number(rows.first().line);
    for (const QString& cell : headerCells(rows.first().cells)) {
        Column col = parseColumn(cell, headerAt);
        for (const rt::TableField& f : fields)
            if (f.name == col.field.name)
                throw DataFault(headerAt, "the field " + f.name + " is declared twice");
        fields.append(col.field);
        columns.append(col);
    }

    removeOldTable(tablePath);
    rt::FreeTable table;
    try {
        table.create(tablePath, fields);
    } catch (const rt::Error& e) {
        throw DataFault(shownName, "the table " + tablePath + " cannot be created: " + e.message());
    }
    for (qsizetype r = 1; r < rows.size(); ++r) {
        const CsvRow& row = rows.at(r);
        const QString where = shownName + ":" + QString::number(row.line);
        if (row.cells.size() != columns.size())
            throw DataFault(where, QString("%1 cells where the header declares %2 fields")
                                       .arg(row.cells.size())
                                       .arg(columns.size()));
        rt::FreeTable::FieldValues values;
        for (qsizetype c = 0; c < columns.size(); ++c)
            values.append({columns.at(c).field.name, toValue(columns.at(c), row.cells.at(c), where)});
        try {
            table.append(values);
        } catch (const rt::Error& e) {
            throw DataFault(where, e.message());
        }
    }
    table.close();
}

void copyFile(const QString& from, const QString& shownName, const QString& to) {
    QFile::remove(to);
    QFile source(from);
    if (!source.copy(to))
        throw DataFault(shownName, "cannot be copied to " + to + ": " + source.errorString());
}

// The settings file and the error log belong to the installation once they exist: the program
// writes them, and building the run tree again must not take what it wrote.
bool isKeptWhenPresent(const QString& rel, const QString& target) {
    static const QStringList kept = {"QV.ini", "Errors.csv"};
    if (!kept.contains(rel, Qt::CaseInsensitive))
        return false;
    const bool table = QFileInfo(rel).suffix().compare("csv", Qt::CaseInsensitive) == 0;
    return QFileInfo::exists(table ? tablePathFor(target) : target);
}

bool isDataOfItsOwn(const QString& fileName) {
    return fileName == "README.md" || fileName == "CMakeLists.txt" || fileName.startsWith('.');
}

void buildRunTree(const QString& dataDir, const QString& runDir) {
    const QDir data(dataDir);
    if (!data.exists())
        throw DataFault(dataDir, "no such folder");
    QDirIterator it(dataDir, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    QStringList files;
    while (it.hasNext())
        files.append(it.next());
    files.sort();
    for (const QString& path : files) {
        const QFileInfo info(path);
        if (isDataOfItsOwn(info.fileName()))
            continue;
        const QString rel = data.relativeFilePath(path);
        if (rel.startsWith("reference/"))
            continue;
        const QString target = QDir(runDir).filePath(rel);
        if (isKeptWhenPresent(rel, target))
            continue;
        if (!QDir().mkpath(QFileInfo(target).path()))
            throw DataFault(rel, "cannot make the folder " + QFileInfo(target).path());
        if (info.suffix().compare("csv", Qt::CaseInsensitive) == 0)
            buildTable(path, rel, tablePathFor(target));
        else
            copyFile(path, rel, target);
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: mkruntree DATA_FOLDER RUN_FOLDER\n");
        return 2;
    }
    try {
        buildRunTree(args.at(1), args.at(2));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mkruntree: %s\n", e.what());
        return 1;
    }
    return 0;
}
