// Opening a 100,000-row view into a cursor, against reading the same query by hand with the
// SQLite C API into plain rows on a connection opened the same way. Only the opening is timed on
// either side: the rows are let go outside the timing.
#include "benchratio.h"

#include "platform/data/cursor.h"

namespace {

constexpr double kGoal = 1.3;

QTemporaryDir dir;
const QString file = benchratio::makeDatabase(dir);

void DirectSqlite(benchmark::State& state) {
    sqlite3* db = benchratio::openDirect(file);
    for (auto _ : state) {
        std::vector<benchratio::PlainRow> rows = benchratio::readDirect(db);
        benchmark::DoNotOptimize(rows.data());
        state.PauseTiming();
        rows = {};
        state.ResumeTiming();
    }
    sqlite3_close(db);
}

void CursorOpen(benchmark::State& state) {
    auto db = rt::Database::open(file);
    for (auto _ : state) {
        auto c = rt::Cursor::view(*db, "lv_person");
        benchmark::DoNotOptimize(c->recCount());
        state.PauseTiming();
        c.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(DirectSqlite)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(7);
BENCHMARK(CursorOpen)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(7);

} // namespace

int main(int argc, char** argv) {
    benchratio::Collector collector;
    benchratio::runInterleaved(argc, argv, collector);
    benchgoal::printGoal("cursor open, 100000 rows: cursor / direct C API",
                         collector.ratio("CursorOpen", "DirectSqlite"), "at most", kGoal);
    return 0;
}
