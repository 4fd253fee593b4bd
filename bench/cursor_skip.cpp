// Skipping through an open 100,000-row view, reading the key of every row, against walking the
// same rows held in a plain vector and reading the key of each the same way. Both with the
// deletion marks shown, and both skipping deleted rows (the session's DELETED ON).
#include "benchratio.h"

#include "platform/data/cursor.h"

namespace {

// Both goal lines below use this ceiling, and "at most" includes it: a cursor walk taking 40 ms
// against 20 ms for the vector gives 2.00 and is met.
constexpr double kGoal = 2.0;

// The order matters: the database is made in this folder while the file's statics are initialized,
// before main, and all four benchmarks then share it.
QTemporaryDir dir;
const QString file = benchratio::makeDatabase(dir);

// The cursor's rows as a plain vector: the same values and deletion marks.
struct PlainCursorRow {
    std::vector<rt::Value> values;
    bool deleted = false;
};

// Rows count from 1 and fields from 0 here. Each row's mark keeps its default of false, so the
// skipping walk over this copy pays for the test but passes over nothing.
std::vector<PlainCursorRow> plainCopy(rt::Cursor& c) {
    std::vector<PlainCursorRow> rows;
    rows.reserve(size_t(c.recCount()));
    for (int r = 1; r <= c.recCount(); ++r) {
        PlainCursorRow row;
        for (int f = 0; f < c.fields().size(); ++f) row.values.push_back(c.valueAt(r, f));
        rows.push_back(std::move(row));
    }
    return rows;
}

void VectorWalk(benchmark::State& state) {
    auto db = rt::Database::open(file);
    auto c = rt::Cursor::view(*db, "lv_person");
    const std::vector<PlainCursorRow> rows = plainCopy(*c);
    // Opening and copying stay above this loop because only the loop is timed.
    for (auto _ : state) {
        qsizetype length = 0;
        for (const PlainCursorRow& r : rows) length += r.values[0].toString().size();
        // Using the sum keeps the compiler from dropping the walk. With 100,000 keys of six
        // characters it comes to 600,000.
        benchmark::DoNotOptimize(length);
    }
}

void VectorWalkSkippingDeleted(benchmark::State& state) {
    auto db = rt::Database::open(file);
    auto c = rt::Cursor::view(*db, "lv_person");
    const std::vector<PlainCursorRow> rows = plainCopy(*c);
    for (auto _ : state) {
        qsizetype length = 0;
        for (const PlainCursorRow& r : rows)
            if (!r.deleted) length += r.values[0].toString().size();
        benchmark::DoNotOptimize(length);
    }
}

void CursorSkip(benchmark::State& state) {
    auto db = rt::Database::open(file);
    auto c = rt::Cursor::view(*db, "lv_person");
    for (auto _ : state) {
        qsizetype length = 0;
        // Every pass has to start with goTop, since the pass before it ended at eof.
        for (c->goTop(); !c->eof(); c->skip(1)) length += c->value(0).toString().size();
        benchmark::DoNotOptimize(length);
    }
}

void CursorSkipHidingDeleted(benchmark::State& state) {
    auto db = rt::Database::open(file);
    auto c = rt::Cursor::view(*db, "lv_person");
    rt::SessionSettings settings;
    settings.hideDeleted = true;
    // The hiding comes from these attached settings, so the loop below is the same as in
    // CursorSkip and has no test of its own.
    c->attach(&settings, QStringLiteral("lv_person"), 1);
    for (auto _ : state) {
        qsizetype length = 0;
        for (c->goTop(); !c->eof(); c->skip(1)) length += c->value(0).toString().size();
        benchmark::DoNotOptimize(length);
    }
}

// The collector files medians under these function names, and main looks them up as strings. After
// a rename in one place only, the ratio is -1 and the goal prints as not measured. The repetitions
// are needed too, as the median is taken over them.
BENCHMARK(VectorWalk)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(7);
BENCHMARK(VectorWalkSkippingDeleted)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(7);
BENCHMARK(CursorSkip)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(7);
BENCHMARK(CursorSkipHidingDeleted)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(7);

} // namespace

int main(int argc, char** argv) {
    benchratio::Collector collector;
    benchratio::runInterleaved(argc, argv, collector);
    benchgoal::printGoal("cursor skip, 100000 rows: cursor / plain vector walk",
                         collector.ratio("CursorSkip", "VectorWalk"), "at most", kGoal);
    benchgoal::printGoal("cursor skip hiding deleted rows, 100000 rows: cursor / plain vector walk",
                         collector.ratio("CursorSkipHidingDeleted", "VectorWalkSkippingDeleted"),
                         "at most", kGoal);
    // A missed goal shows only in the printed line, not in the exit status.
    return 0;
}
