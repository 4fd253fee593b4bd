// refdata SOURCE DEST YEAR: the reference data of data/reference as the program reads it.
//
// Every file of SOURCE is copied into DEST. A table with a dollar_year column holds money: its
// cost columns (MAIS_n, FATAL, PDO) are turned from each row's dollar year into YEAR dollars by
// the ratio of the CPI-U annual averages of the two years (cpi_u_1dp of cpi_u_annual.csv), each
// figure rounded to the cent, and dollar_year then reads YEAR. Every other cell is kept as is.
// The notes on the figures' sources (SOURCES.md), which describe the tables as published, get a
// closing section that says what this conversion did, so that the installed notes match the
// installed figures.
//
//   refdata data/reference build/reference 2004
//   v_AvgCosts.csv, Medical, MAIS_1: 2380 (2000 dollars) x 188.9 / 172.2 = 2610.81 (2004 dollars)
//   SOURCES.md ends with "- v_AvgCosts.csv: 2000 dollars x 188.9 / 172.2"
#include "platform/csv/csvtable.h"
#include "platform/error.h"
#include "platform/value/numberformat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <cstdio>

namespace {

QMap<int, double> cpiByYear(const QString& source) {
    const rt::CsvTable cpi = rt::CsvTable::read(QDir(source).filePath("cpi_u_annual.csv"));
    const int year = cpi.column("year");
    const int index = cpi.column("cpi_u_1dp");
    if (year < 0 || index < 0)
        throw rt::Error(rt::errc::FieldNotFound, "cpi_u_annual.csv needs year and cpi_u_1dp");
    QMap<int, double> out;
    for (const QStringList& r : cpi.rows) out[r[year].toInt()] = r[index].toDouble();
    return out;
}

bool isCostColumn(const QString& name) {
    static const QRegularExpression cost("^(MAIS_\\d+|FATAL|PDO)$",
                                         QRegularExpression::CaseInsensitiveOption);
    return cost.match(name).hasMatch();
}

// Converts the table's cost columns; the dollar years it converted from, in order.
QList<int> convertCosts(rt::CsvTable& table, const QMap<int, double>& cpi, int toYear,
                        const QString& name) {
    const int dollarYear = table.column("dollar_year");
    if (!cpi.contains(toYear))
        throw rt::Error(rt::errc::FieldNotFound, QString("no CPI-U for %1").arg(toYear), name);
    QList<int> fromYears;
    for (QStringList& row : table.rows) {
        const int fromYear = row[dollarYear].toInt();
        if (!cpi.contains(fromYear) || cpi[fromYear] == 0)
            throw rt::Error(rt::errc::FieldNotFound, QString("no CPI-U for %1").arg(fromYear), name);
        if (!fromYears.contains(fromYear)) fromYears.append(fromYear);
        const double ratio = cpi[toYear] / cpi[fromYear];
        for (int c = 0; c < table.header.size(); ++c) {
            if (!isCostColumn(table.header[c]) || row[c].trimmed().isEmpty()) continue;
            row[c] = rt::formatFixed(row[c].toDouble() * ratio, 2);
        }
        row[dollarYear] = QString::number(toYear);
    }
    return fromYears;
}

QString conversionNote(const QStringList& converted, int toYear) {
    QString note = QStringLiteral(
        "\n## In this installation\n\n"
        "The build put the unit costs into the program's dollar year, %1, by the ratio of the "
        "CPI-U annual averages (`cpi_u_1dp` of `cpi_u_annual.csv`), each figure rounded to the "
        "cent (halves away from zero); `dollar_year` then reads %1. The tables above stay as "
        "published. After rounding, a subtotal may differ from the sum of its converted "
        "components by a few cents.\n\n").arg(toYear);
    for (const QString& line : converted) note += QStringLiteral("- ") + line + QLatin1Char('\n');
    return note;
}

void copyFile(const QString& from, const QString& to) {
    QFile::remove(to);
    if (!QFile::copy(from, to)) throw rt::Error(rt::errc::FileAccessDenied, "cannot copy", to);
}

void appendText(const QString& file, const QString& text) {
    QFile f(file);
    if (!f.open(QIODevice::Append) || f.write(text.toUtf8()) < 0)
        throw rt::Error(rt::errc::FileAccessDenied, "cannot write", file);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: refdata SOURCE DEST YEAR\n");
        return 2;
    }
    const QString source = QString::fromLocal8Bit(argv[1]);
    const QString dest = QString::fromLocal8Bit(argv[2]);
    const int year = QString::fromLocal8Bit(argv[3]).toInt();
    try {
        QDir().mkpath(dest);
        const QMap<int, double> cpi = cpiByYear(source);
        QStringList converted; // "v_AvgCosts.csv: 2000 dollars x 188.9 / 172.2"
        QStringList notes;
        for (const QFileInfo& file : QDir(source).entryInfoList(QDir::Files, QDir::Name)) {
            const QString target = QDir(dest).filePath(file.fileName());
            if (file.suffix().compare("csv", Qt::CaseInsensitive) != 0) {
                copyFile(file.filePath(), target);
                if (file.fileName() == QLatin1String("SOURCES.md")) notes << target;
                continue;
            }
            rt::CsvTable table = rt::CsvTable::read(file.filePath());
            if (table.column("dollar_year") >= 0) {
                for (int from : convertCosts(table, cpi, year, file.fileName()))
                    converted << QStringLiteral("%1: %2 dollars x %3 / %4")
                                     .arg(file.fileName()).arg(from)
                                     .arg(QString::number(cpi[year]), QString::number(cpi[from]));
            }
            table.write(target);
        }
        if (!converted.isEmpty())
            for (const QString& file : notes) appendText(file, conversionNote(converted, year));
    } catch (const rt::Error& e) {
        std::fprintf(stderr, "refdata: %s %s\n", qPrintable(e.message()), qPrintable(e.parameter()));
        return 1;
    }
    return 0;
}
