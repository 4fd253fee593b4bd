// Reading a free table of 100,000 rows with a memo field: rt::FreeTable against dbfread (Debian's
// python3-dbfread, run by /usr/bin/python3), both timed in this run on the same file, which is
// generated into a temporary folder first. Prints the time of each and their ratio.
#include "platform/table/freetable.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int kRows = 100000;
QString g_table;

void generate(const QString& path) {
    rt::FreeTable t;
    t.create(path, {{"ID", 'I'}, {"NAME", 'C', 30}, {"AMOUNT", 'N', 12, 2}, {"DAY", 'D'},
                    {"ACTIVE", 'L'}, {"NOTE", 'M'}});
    const QDate start(2000, 1, 1);
    for (int i = 1; i <= kRows; ++i) {
        t.append({{"ID", i},
                  {"NAME", QStringLiteral("Name of row %1").arg(i)},
                  {"AMOUNT", rt::Value(i * 1.25, 2)},
                  {"DAY", rt::Value(start.addDays(i % 9000))},
                  {"ACTIVE", rt::Value(i % 3 == 0)},
                  {"NOTE", rt::Value::memo(QStringLiteral("Memo text of row %1. ").arg(i).repeated(1 + i % 6))}});
    }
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

void BM_FreeTableRead(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(readAll(g_table));
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_FreeTableRead)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Seconds dbfread takes for the same reading, measured inside the interpreter (its start-up is
// not counted); negative when it could not be run.
double dbfreadSeconds(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral(QV_SOURCE_DIR "/tests/platform/table/xbase_compat.py"), QStringLiteral("bench-dbfread"), path});
    if (!p.waitForFinished(600000) || p.exitCode() != 0) {
        std::fprintf(stderr, "dbfread failed: %s\n", p.readAllStandardError().constData());
        return -1;
    }
    return QString::fromLatin1(p.readAllStandardOutput()).split(QLatin1Char(' ')).value(0).toDouble();
}

class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                seconds = r.real_accumulated_time / double(r.iterations);
        ConsoleReporter::ReportRuns(runs);
    }
    double seconds = -1;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir dir;
    g_table = dir.filePath(QStringLiteral("bench.dbf"));
    generate(g_table);
    std::printf("Free table: %d rows with a memo field in %s\n", kRows, qPrintable(g_table));

    const double theirs = dbfreadSeconds(g_table);
    const qint64 ours = readAll(g_table);
    std::printf("rt::FreeTable reads %lld present values\n", static_cast<long long>(ours));

    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (theirs <= 0 || reporter.seconds <= 0) {
        std::printf("RATIO unavailable: the baseline could not be measured\n");
        return 1;
    }
    std::printf("\nrt::FreeTable: %.1f ms   dbfread (baseline): %.1f ms\n", reporter.seconds * 1000, theirs * 1000);
    std::printf("RATIO rt::FreeTable / dbfread = %.3f  (below 1: rt::FreeTable is faster, %.1fx)\n",
                reporter.seconds / theirs, theirs / reporter.seconds);
    return 0;
}
