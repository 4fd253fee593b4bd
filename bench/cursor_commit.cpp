// Changing 1,000 rows of a 100,000-row view with table buffering and committing them, against
// the same UPDATEs (key and changed field in the WHERE) run by hand in one transaction with the
// SQLite C API.
#include "benchratio.h"

#include "platform/data/cursor.h"

namespace {

constexpr int kChanged = 1000;
constexpr int kStride = 97; // the changed rows are spread over the whole view

QTemporaryDir dir;
const QString file = benchratio::makeDatabase(dir);

std::string keyOf(int row) {
    return QStringLiteral("%1").arg(row + 1, 6, 36, QLatin1Char('0')).toUpper().toStdString();
}

void DirectSqlite(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "UPDATE person SET cname = ? WHERE cid IS ? AND cname IS ?", -1, &st, nullptr);
    // The names as they are now, as a program would hold them to detect a conflict.
    std::vector<std::string> names(kChanged);
    for (int i = 0; i < kChanged; ++i) {
        sqlite3_stmt* q = nullptr;
        sqlite3_prepare_v2(db, "SELECT cname FROM person WHERE cid = ?", -1, &q, nullptr);
        const std::string key = keyOf(i * kStride);
        sqlite3_bind_text(q, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(q);
        names[size_t(i)] = benchratio::columnText(q, 0);
        sqlite3_finalize(q);
    }
    int round = 0;
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        ++round;
        for (int i = 0; i < kChanged; ++i) {
            const std::string key = keyOf(i * kStride);
            const std::string name = "Direct " + std::to_string(round) + " " + std::to_string(i);
            sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, key.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 3, names[size_t(i)].c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) != SQLITE_DONE || sqlite3_changes(db) != 1) state.SkipWithError("conflict");
            sqlite3_reset(st);
            names[size_t(i)] = name;
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
}
BENCHMARK(DirectSqlite)->Unit(benchmark::kMillisecond);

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
BENCHMARK(CursorCommit)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return benchratio::runAndCompare(argc, argv, "CursorCommit", "DirectSqlite", 2.0);
}
