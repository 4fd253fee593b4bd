// Skipping through an open 100,000-row view, reading the key of every row, against stepping the
// same query by hand with the SQLite C API and reading the key.
#include "benchratio.h"

#include "platform/data/cursor.h"

namespace {

QTemporaryDir dir;
const QString file = benchratio::makeDatabase(dir);

void DirectSqlite(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT cid, cname, cstate, nage, dborn FROM person ORDER BY cid", -1, &st,
                       nullptr);
    for (auto _ : state) {
        size_t length = 0;
        while (sqlite3_step(st) == SQLITE_ROW) length += benchratio::columnText(st, 0).size();
        sqlite3_reset(st);
        benchmark::DoNotOptimize(length);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
}
BENCHMARK(DirectSqlite)->Unit(benchmark::kMillisecond);

void CursorSkip(benchmark::State& state) {
    auto db = rt::Database::open(file);
    auto c = rt::Cursor::view(*db, "lv_person");
    for (auto _ : state) {
        qsizetype length = 0;
        for (c->goTop(); !c->eof(); c->skip(1)) length += c->value(0).toString().size();
        benchmark::DoNotOptimize(length);
    }
}
BENCHMARK(CursorSkip)->Unit(benchmark::kMillisecond);

void CursorSkipHidingDeleted(benchmark::State& state) {
    auto db = rt::Database::open(file);
    auto c = rt::Cursor::view(*db, "lv_person");
    rt::SessionSettings settings;
    settings.hideDeleted = true;
    c->attach(&settings, QStringLiteral("lv_person"), 1);
    for (auto _ : state) {
        qsizetype length = 0;
        for (c->goTop(); !c->eof(); c->skip(1)) length += c->value(0).toString().size();
        benchmark::DoNotOptimize(length);
    }
}
BENCHMARK(CursorSkipHidingDeleted)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return benchratio::runAndCompare(argc, argv, "CursorSkip", "DirectSqlite", 2.0);
}
