// Opening a 100,000-row view into a cursor, against reading the same query by hand with the
// SQLite C API into plain rows.
#include "benchratio.h"

#include "platform/data/cursor.h"

namespace {

QTemporaryDir dir;
const QString file = benchratio::makeDatabase(dir);

void DirectSqlite(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT cid, cname, cstate, nage, dborn FROM person ORDER BY cid", -1,
                           &st, nullptr);
        std::vector<benchratio::PlainRow> rows;
        while (sqlite3_step(st) == SQLITE_ROW) {
            benchratio::PlainRow r;
            r.cid = benchratio::columnText(st, 0);
            r.cname = benchratio::columnText(st, 1);
            r.cstate = benchratio::columnText(st, 2);
            r.nage = sqlite3_column_double(st, 3);
            r.dborn = benchratio::columnText(st, 4);
            rows.push_back(std::move(r));
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(rows.data());
    }
    sqlite3_close(db);
}
BENCHMARK(DirectSqlite)->Unit(benchmark::kMillisecond);

void CursorOpen(benchmark::State& state) {
    auto db = rt::Database::open(file);
    for (auto _ : state) {
        auto c = rt::Cursor::view(*db, "lv_person");
        benchmark::DoNotOptimize(c->recCount());
    }
}
BENCHMARK(CursorOpen)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return benchratio::runAndCompare(argc, argv, "CursorOpen", "DirectSqlite", 2.0);
}
