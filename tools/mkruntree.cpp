// mkruntree: turns the installation data (data/) into the run tree, the program folder.
//
//   mkruntree DATA_FOLDER RUN_FOLDER
//
// Every NAME.csv becomes the free table NAME.dbf beside where it lies (NAME.DBF when the name has
// no lower-case letter), with its memo file when it has memo fields. Every other file is copied as
// it is; README.md and CMakeLists.txt (the data's own documentation and build) are not, nor the
// folders reference/, databases/ and letters/ (the sources of the databases and of the master
// letters, which the tools refdata, mkrefdb and mkletters build), nor COMMFILE/ (the housing
// product's common folder, which lies beside the program folder, not in it). Folders
// keep their names, so data/METADATA/METADATA.csv becomes RUN_FOLDER/METADATA/METADATA.DBF.
//
// The first row of a CSV file declares the fields, one cell each (rt::CsvField): the name, a
// blank, the type with its width and decimals where the type has them (the comma between the two
// needs no quotes), and optionally "+NUL" on a C or M field, which ends every value that is not
// empty with one NUL character:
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
#include "platform/csv/csvfield.h"
#include "platform/error.h"
#include "platform/profile/profile.h"
#include "platform/table/freetable.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <stdexcept>

namespace {

// A fault in the data, with the place it was found.
struct DataFault : std::runtime_error {
    DataFault(const QString& where, const QString& message)
        : std::runtime_error((where + ": " + message).toStdString()) {}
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

rt::CsvField parseColumn(const QString& cell, const QString& where) {
    try {
        return rt::CsvField::parse(cell);
    } catch (const rt::Error& e) {
        throw DataFault(where, e.message());
    }
}

rt::Value toValue(const rt::CsvField& col, const QString& cell, const QString& where) {
    try {
        return col.value(cell);
    } catch (const rt::Error& e) {
        throw DataFault(where, e.message());
    }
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

    QList<rt::CsvField> columns;
    QList<rt::TableField> fields;
    const QString headerAt = shownName + ":" + QString::number(rows.first().line);
    for (const QString& cell : rt::CsvField::joinedHeader(rows.first().cells)) {
        rt::CsvField col = parseColumn(cell, headerAt);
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
// writes them, and building the run tree again must not take what it wrote. A settings file that
// is kept only gains the shipped entries it does not have yet.
bool isKeptWhenPresent(const QString& rel, const QString& target) {
    static const QStringList kept = {"QV.ini", "Errors.csv"};
    if (!kept.contains(rel, Qt::CaseInsensitive))
        return false;
    const bool table = QFileInfo(rel).suffix().compare("csv", Qt::CaseInsensitive) == 0;
    return QFileInfo::exists(table ? tablePathFor(target) : target);
}

void addMissingSettings(const QString& shipped, const QString& shownName, const QString& target) {
    for (const QString& section : rt::profile::sectionNames(shipped)) {
        const QStringList present = rt::profile::entryNames(target, section);
        for (const QString& entry : rt::profile::entryNames(shipped, section)) {
            if (present.contains(entry, Qt::CaseInsensitive))
                continue;
            const QString value = rt::profile::readString(shipped, section, entry);
            if (!rt::profile::writeString(target, section, entry, value))
                throw DataFault(shownName, "cannot add " + section + "/" + entry + " to " + target);
        }
    }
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
        if (rel.startsWith("reference/") || rel.startsWith("databases/") || rel.startsWith("letters/") ||
            rel.startsWith("COMMFILE/"))
            continue;
        const QString target = QDir(runDir).filePath(rel);
        if (isKeptWhenPresent(rel, target)) {
            if (info.suffix().compare("ini", Qt::CaseInsensitive) == 0)
                addMissingSettings(path, rel, target);
            continue;
        }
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
