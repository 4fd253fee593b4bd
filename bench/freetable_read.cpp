// Reading a free table with a memo field, every field of every row, memo text included:
// rt::FreeTable against pgdbf (Debian's pgdbf, the whole program converting the table to SQL text
// in UTF-8, thrown away) and dbfread (Debian's python3-dbfread, timed inside the interpreter), on
// the same files in the same run: a Visual FoxPro table with its .fpt memo file (written by
// rt::FreeTable) and a dBase III table with its .dbt memo file (written here, byte by byte as the
// format lays it out), at 10,000, 100,000 and 1,000,000 rows. The reader's and pgdbf's runs
// alternate, on the table and on an empty one of the same kind; each prints the median of its
// runs. The reading itself (each side's time on the empty table taken off) is held to at most
// 0.6 of pgdbf's, and at 10,000 rows the reader as a whole process of its own (bench/reader) to
// under pgdbf's whole run. ./bench_freetable_read [largest row count]
#include "benchgoal.h"
#include "platform/table/freetable.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstring>

namespace {

constexpr double kReadingGoal = 0.6;
constexpr double kWholeProcessGoal = 1.0;
constexpr int kWholeProcessRows = 10000;

QString memoText(int i) { return QStringLiteral("Memo text of row %1. ").arg(i).repeated(1 + i % 6); }

void writeFoxPro(const QString& path, int rows) {
    rt::FreeTable t;
    t.create(path, {{"ID", 'I'}, {"NAME", 'C', 30}, {"AMOUNT", 'N', 12, 2}, {"DAY", 'D'},
                    {"ACTIVE", 'L'}, {"NOTE", 'M'}});
    const QDate start(2000, 1, 1);
    for (int i = 1; i <= rows; ++i)
        t.append({{"ID", i},
                  {"NAME", QStringLiteral("Name of row %1").arg(i)},
                  {"AMOUNT", rt::Value(i * 1.25, 2)},
                  {"DAY", rt::Value(start.addDays(i % 9000))},
                  {"ACTIVE", rt::Value(i % 3 == 0)},
                  {"NOTE", rt::Value::memo(memoText(i))}});
}

// The same rows as a dBase III table (version 0x83) with a .dbt memo file of 512-byte blocks,
// each memo ended by two 0x1A.
void writeDbase3(const QString& path, int rows) {
    struct Field {
        const char* name;
        char type;
        int width, decimals;
    };
    const Field fields[] = {{"ID", 'N', 8, 0},  {"NAME", 'C', 30, 0}, {"AMOUNT", 'N', 12, 2},
                            {"DAY", 'D', 8, 0}, {"ACTIVE", 'L', 1, 0}, {"NOTE", 'M', 10, 0}};
    int recordLength = 1;
    for (const Field& f : fields) recordLength += f.width;
    const int headerLength = 32 + 32 * int(std::size(fields)) + 1;
    QByteArray header(headerLength, '\0');
    header[0] = char(0x83);
    header[1] = char(124);
    header[2] = 1;
    header[3] = 1;
    qToLittleEndian<quint32>(quint32(rows), header.data() + 4);
    qToLittleEndian<quint16>(quint16(headerLength), header.data() + 8);
    qToLittleEndian<quint16>(quint16(recordLength), header.data() + 10);
    for (size_t k = 0; k < std::size(fields); ++k) {
        char* d = header.data() + 32 + 32 * k;
        std::strncpy(d, fields[k].name, 10);
        d[11] = fields[k].type;
        d[16] = char(fields[k].width);
        d[17] = char(fields[k].decimals);
    }
    header[headerLength - 1] = 0x0D;
    QFile dbf(path), dbt(path.left(path.size() - 3) + QStringLiteral("dbt"));
    dbf.open(QIODevice::WriteOnly);
    dbt.open(QIODevice::WriteOnly);
    dbf.write(header);
    QByteArray memoHeader(512, '\0');
    dbt.write(memoHeader);
    quint32 nextBlock = 1;
    const QDate start(2000, 1, 1);
    QByteArray record(recordLength, ' ');
    for (int i = 1; i <= rows; ++i) {
        QByteArray memo = memoText(i).toLatin1() + "\x1A\x1A";
        memo.append(QByteArray((512 - memo.size() % 512) % 512, '\0'));
        const QByteArray text = QByteArray(" ") + QByteArray::number(i).rightJustified(8) +
                                QStringLiteral("Name of row %1").arg(i).toLatin1().leftJustified(30) +
                                QByteArray::number(i * 1.25, 'f', 2).rightJustified(12) +
                                start.addDays(i % 9000).toString(QStringLiteral("yyyyMMdd")).toLatin1() +
                                (i % 3 == 0 ? "T" : "F") + QByteArray::number(nextBlock).rightJustified(10);
        std::memcpy(record.data(), text.constData(), size_t(recordLength));
        dbf.write(record);
        dbt.write(memo);
        nextBlock += quint32(memo.size() / 512);
    }
    dbf.write("\x1A", 1);
    qToLittleEndian<quint32>(nextBlock, memoHeader.data());
    dbt.seek(0);
    dbt.write(memoHeader);
}

// Every field of every row, as a program reading the table would.
qint64 readAll(const QString& path) {
    rt::FreeTable t;
    t.open(path, rt::FreeTable::Access::Shared, true);
    const int fields = int(t.fields().size());
    qint64 present = 0;
    const qint64 count = t.recordCount();
    for (qint64 n = 1; n <= count; ++n) {
        t.go(n);
        for (int f = 0; f < fields; ++f) present += !t.value(f).isNull();
    }
    return present;
}

// Seconds pgdbf takes for the table as a whole program; negative when it could not be run.
double pgdbfSeconds(const QString& path, const QString& memo) {
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    const auto start = std::chrono::steady_clock::now();
    p.start(QStringLiteral("pgdbf"), {QStringLiteral("-P"), QStringLiteral("-s"), QStringLiteral("cp1252"),
                                      QStringLiteral("-m"), memo, path});
    if (!p.waitForFinished(600000) || p.exitCode() != 0) {
        std::fprintf(stderr, "pgdbf failed: %s\n", p.readAllStandardError().constData());
        return -1;
    }
    return benchgoal::secondsSince(start);
}

// Seconds dbfread takes for the same reading, measured inside the interpreter (its start-up is
// not counted); negative when it could not be run.
double dbfreadSeconds(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral(QV_SOURCE_DIR "/tests/platform/table/xbase_compat.py"), QStringLiteral("bench-dbfread"), path});
    if (!p.waitForFinished(1800000) || p.exitCode() != 0) {
        std::fprintf(stderr, "dbfread failed: %s\n", p.readAllStandardError().constData());
        return -1;
    }
    return QString::fromLatin1(p.readAllStandardOutput()).split(QLatin1Char(' ')).value(0).toDouble();
}

// Seconds the reader takes as a whole process of its own (bench/reader: the table layer alone,
// as a program that reads tables would link it), as pgdbf is timed; negative when it failed.
double ownProcessSeconds(const QString& path) {
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    const auto start = std::chrono::steady_clock::now();
    p.start(QStringLiteral(QV_FREETABLE_READER), {path});
    if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return -1;
    return benchgoal::secondsSince(start);
}

struct Paths {
    QString table, memo, emptyTable, emptyMemo;
};

// The reader and pgdbf in turn on the table and on an empty table of the same kind, pair after
// pair: the reading itself is each side's median on the table less its median on the empty one
// (what opening the files, and for pgdbf starting the program, costs alone). With `wholeProcess`
// the reader also runs as a process of its own against pgdbf's whole run.
void measure(const char* format, const Paths& paths, int rows, int runs, int dbfreadRuns,
             bool wholeProcess) {
    std::vector<double> ours, oursEmpty, pgdbf, pgdbfEmpty, ownProcess, dbfread;
    qint64 present = 0;
    for (int i = 0; i < 1 + runs; ++i) { // the first pair brings the files into the page cache
        auto start = std::chrono::steady_clock::now();
        present = readAll(paths.table);
        const double o = benchgoal::secondsSince(start);
        const double g = pgdbfSeconds(paths.table, paths.memo);
        start = std::chrono::steady_clock::now();
        readAll(paths.emptyTable);
        const double oe = benchgoal::secondsSince(start);
        const double ge = pgdbfSeconds(paths.emptyTable, paths.emptyMemo);
        const double op = wholeProcess ? ownProcessSeconds(paths.table) : 0;
        if (g < 0 || ge < 0 || op < 0) break;
        if (i == 0) continue;
        ours.push_back(o);
        oursEmpty.push_back(oe);
        pgdbf.push_back(g);
        pgdbfEmpty.push_back(ge);
        ownProcess.push_back(op);
    }
    for (int i = 0; i < dbfreadRuns; ++i)
        if (const double d = dbfreadSeconds(paths.table); d > 0) dbfread.push_back(d);
    using benchgoal::median;
    const double o = median(ours) - median(oursEmpty), g = median(pgdbf) - median(pgdbfEmpty);
    const double d = median(dbfread);
    std::printf("%s, %d rows (%lld values present), %d runs: rt::FreeTable %.1f ms (empty table %.2f ms), "
                "pgdbf %.1f ms (empty table %.1f ms), dbfread %.1f ms (%d runs) (medians)\n",
                format, rows, static_cast<long long>(present), runs, median(ours) * 1000,
                median(oursEmpty) * 1000, median(pgdbf) * 1000, median(pgdbfEmpty) * 1000, d * 1000,
                int(dbfread.size()));
    if (d > 0) std::printf("  rt::FreeTable / dbfread = %.3f\n", median(ours) / d);
    const std::string what = std::string("free-table read, ") + format + ", " + std::to_string(rows) + " rows";
    benchgoal::printGoal(what + ", the reading itself: rt::FreeTable / pgdbf", o > 0 && g > 0 ? o / g : -1,
                         "at most", kReadingGoal);
    if (!wholeProcess) return;
    std::printf("  whole processes: reader %.1f ms, pgdbf %.1f ms (medians)\n", median(ownProcess) * 1000,
                median(pgdbf) * 1000);
    benchgoal::printGoal(what + ", whole processes: reader / pgdbf",
                         median(pgdbf) > 0 ? median(ownProcess) / median(pgdbf) : -1, "under",
                         kWholeProcessGoal);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int largest = argc > 1 ? std::atoi(argv[1]) : 1000000;
    struct Size {
        int rows, runs, dbfreadRuns;
    };
    for (const Size& s : {Size{10000, 21, 5}, Size{100000, 9, 3}, Size{1000000, 3, 1}}) {
        if (s.rows > largest) continue;
        QTemporaryDir dir;
        const QString fox = dir.filePath(QStringLiteral("fox.dbf")), db3 = dir.filePath(QStringLiteral("db3.dbf"));
        const QString foxEmpty = dir.filePath(QStringLiteral("foxempty.dbf"));
        const QString db3Empty = dir.filePath(QStringLiteral("db3empty.dbf"));
        writeFoxPro(fox, s.rows);
        writeDbase3(db3, s.rows);
        writeFoxPro(foxEmpty, 0);
        writeDbase3(db3Empty, 0);
        const bool whole = s.rows == kWholeProcessRows;
        measure("Visual FoxPro with .fpt memos",
                {fox, dir.filePath(QStringLiteral("fox.fpt")), foxEmpty, dir.filePath(QStringLiteral("foxempty.fpt"))},
                s.rows, s.runs, s.dbfreadRuns, whole);
        measure("dBase III with .dbt memos",
                {db3, dir.filePath(QStringLiteral("db3.dbt")), db3Empty, dir.filePath(QStringLiteral("db3empty.dbt"))},
                s.rows, s.runs, s.dbfreadRuns, whole);
    }
    return 0;
}
