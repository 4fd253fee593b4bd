// Changing 1,000 rows of a 100,000-row view with table buffering and committing them, against
// the same UPDATEs (key and changed field in the WHERE) run by hand in one transaction with the
// SQLite C API, on a connection opened the way the program's is.
#include "benchratio.h"

#include "platform/data/cursor.h"

namespace {

constexpr double kGoal = 1.3;
constexpr int kChanged = 1000;
constexpr int kStride = benchratio::kRows / kChanged; // the changed rows are spread over the view

QTemporaryDir dir;
const QString file = benchratio::makeDatabase(dir);

void DirectSqlite(benchmark::State& state) {
    sqlite3* db = benchratio::openDirect(file);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "UPDATE person SET cname = ? WHERE cid = ? AND cname = ?", -1, &st, nullptr);
    // The names as they are now, as a program would hold them to detect a conflict.
    std::vector<std::string> keys(kChanged), names(kChanged);
    for (int i = 0; i < kChanged; ++i) {
        sqlite3_stmt* q = nullptr;
        sqlite3_prepare_v2(db, "SELECT cname FROM person WHERE cid = ?", -1, &q, nullptr);
        keys[size_t(i)] = benchratio::keyOf(i * kStride).toStdString();
        sqlite3_bind_text(q, 1, keys[size_t(i)].c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(q);
        names[size_t(i)] = benchratio::columnText(q, 0);
        sqlite3_finalize(q);
    }
    int round = 0;
    for (auto _ : state) {
        ++round;
        std::vector<std::string> changed(kChanged);
        for (int i = 0; i < kChanged; ++i)
            changed[size_t(i)] = "Direct " + std::to_string(round) + " " + std::to_string(i);
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (int i = 0; i < kChanged; ++i) {
            sqlite3_bind_text(st, 1, changed[size_t(i)].c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, keys[size_t(i)].c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 3, names[size_t(i)].c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) != SQLITE_DONE || sqlite3_changes(db) != 1) state.SkipWithError("conflict");
            sqlite3_reset(st);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        names = std::move(changed);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
}

void CursorCommit(benchmark::State& state) {
    auto db = rt::Database::open(file);
    auto c = rt::Cursor::view(*db, "lv_person");
    c->setBuffering(rt::Buffering::OptimisticTable);
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < kChanged; ++i) {
            c->go(i * kStride + 1);
            c->setValue(1, rt::Value(QStringLiteral("Cursor %1 %2").arg(round).arg(i)));
        }
        c->commit(rt::Scope::AllRows);
    }
}

BENCHMARK(DirectSqlite)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(7);
BENCHMARK(CursorCommit)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(7);

} // namespace

int main(int argc, char** argv) {
    benchratio::Collector collector;
    benchratio::runInterleaved(argc, argv, collector);
    benchgoal::printGoal("cursor commit of 1000 changed rows: cursor / direct C API",
                         collector.ratio("CursorCommit", "DirectSqlite"), "at most", kGoal);
    return 0;
}
