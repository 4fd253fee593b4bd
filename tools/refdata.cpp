// refdata SOURCE DEST YEAR: the reference data of data/reference as the program reads it.
//
// Every file of SOURCE is copied into DEST. A table with a dollar_year column holds money: its
// cost columns (MAIS_n, FATAL, PDO) are turned from each row's dollar year into YEAR dollars by
// the ratio of the CPI-U annual averages of the two years (cpi_u_1dp of cpi_u_annual.csv), each
// figure rounded to the cent, and dollar_year then reads YEAR. Every other cell is kept as is.
//
//   refdata data/reference build/reference 2004
//   v_AvgCosts.csv, Medical, MAIS_1: 2380 (2000 dollars) x 188.9 / 172.2 = 2610.81 (2004 dollars)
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

void convertCosts(rt::CsvTable& table, const QMap<int, double>& cpi, int toYear,
                  const QString& name) {
    const int dollarYear = table.column("dollar_year");
    if (!cpi.contains(toYear))
        throw rt::Error(rt::errc::FieldNotFound, QString("no CPI-U for %1").arg(toYear), name);
    for (QStringList& row : table.rows) {
        const int fromYear = row[dollarYear].toInt();
        if (!cpi.contains(fromYear) || cpi[fromYear] == 0)
            throw rt::Error(rt::errc::FieldNotFound, QString("no CPI-U for %1").arg(fromYear), name);
        const double ratio = cpi[toYear] / cpi[fromYear];
        for (int c = 0; c < table.header.size(); ++c) {
            if (!isCostColumn(table.header[c]) || row[c].trimmed().isEmpty()) continue;
            row[c] = rt::formatFixed(row[c].toDouble() * ratio, 2);
        }
        row[dollarYear] = QString::number(toYear);
    }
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
        for (const QFileInfo& file : QDir(source).entryInfoList(QDir::Files, QDir::Name)) {
            const QString target = QDir(dest).filePath(file.fileName());
            if (file.suffix().compare("csv", Qt::CaseInsensitive) == 0) {
                rt::CsvTable table = rt::CsvTable::read(file.filePath());
                if (table.column("dollar_year") >= 0) convertCosts(table, cpi, year, file.fileName());
                table.write(target);
            } else {
                QFile::remove(target);
                if (!QFile::copy(file.filePath(), target))
                    throw rt::Error(rt::errc::FileAccessDenied, "cannot copy", target);
            }
        }
    } catch (const rt::Error& e) {
        std::fprintf(stderr, "refdata: %s %s\n", qPrintable(e.message()), qPrintable(e.parameter()));
        return 1;
    }
    return 0;
}
