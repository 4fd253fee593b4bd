// The cursor's whole task as a form meets it: open the view, skip through every row reading its
// key, change the name of 1,000 rows spread over the view and commit them (table buffering), then
// close; against the same task in direct SQLite C-API code (rows read into plain structs, the
// UPDATEs with the key and the changed field in the WHERE, in one transaction, on a connection
// opened the way the program's is). At 10,000, 100,000 and 1,000,000 rows, each size's runs in
// turn, pair after pair; prints the median times, the peak memory of each side (measured in a
// child process of its own) and their ratios. ./bench_cursor_task [largest row count]
#include "benchratio.h"

#include "platform/data/cursor.h"

namespace {

constexpr double kTimeGoal = 1.1;
constexpr double kMemoryGoal = 1.2;
constexpr int kChanged = 1000;

qsizetype directTask(const QString& file, int rows, int round) {
    sqlite3* db = benchratio::openDirect(file);
    std::vector<benchratio::PlainRow> all = benchratio::readDirect(db);
    qsizetype length = 0;
    for (const benchratio::PlainRow& r : all) length += qsizetype(r.cid.size());
    const int stride = rows / kChanged;
    std::vector<std::string> originals(kChanged);
    for (int i = 0; i < kChanged; ++i) {
        benchratio::PlainRow& r = all[size_t(i * stride)];
        originals[size_t(i)] = r.cname;
        r.cname = "Direct " + std::to_string(round) + " " + std::to_string(i);
    }
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "UPDATE person SET cname = ? WHERE cid = ? AND cname = ?", -1, &st, nullptr);
    for (int i = 0; i < kChanged; ++i) {
        const benchratio::PlainRow& r = all[size_t(i * stride)];
        sqlite3_bind_text(st, 1, r.cname.c_str(), int(r.cname.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, r.cid.c_str(), int(r.cid.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, originals[size_t(i)].c_str(), int(originals[size_t(i)].size()),
                          SQLITE_TRANSIENT);
        if (sqlite3_step(st) != SQLITE_DONE || sqlite3_changes(db) != 1) length = -1; // a conflict
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return length;
}

qsizetype cursorTask(const QString& file, int rows, int round) {
    auto db = rt::Database::open(file);
    auto c = rt::Cursor::view(*db, "lv_person");
    c->setBuffering(rt::Buffering::OptimisticTable);
    qsizetype length = 0;
    for (c->goTop(); !c->eof(); c->skip(1)) length += c->value(0).toString().size();
    const int stride = rows / kChanged;
    for (int i = 0; i < kChanged; ++i) {
        c->go(i * stride + 1);
        // The new name is made the way the direct side makes its own, so that both sides pay the
        // same for the benchmark's texts.
        c->setValue(1, rt::Value(QString::fromStdString("Cursor " + std::to_string(round) + " " +
                                                        std::to_string(i))));
    }
    c->commit(rt::Scope::AllRows);
    return length;
}

void measure(int rows, int pairs) {
    QTemporaryDir dir;
    const QString file = benchratio::makeDatabase(dir, rows);
    std::vector<double> direct, cursor;
    int round = 0;
    for (int i = 0; i < 1 + pairs; ++i) { // the first pair warms the file's pages up
        double d = 0, c = 0;
        for (int side = 0; side < 2; ++side) {
            const bool cursorSide = (side == 0) == (i % 2 == 0);
            ++round;
            const auto start = std::chrono::steady_clock::now();
            const qsizetype length = cursorSide ? cursorTask(file, rows, round) : directTask(file, rows, round);
            (cursorSide ? c : d) = benchgoal::secondsSince(start);
            if (length != qsizetype(rows) * 6) {
                std::printf("%d rows: the %s side read %lld key characters or met a conflict\n", rows,
                            cursorSide ? "cursor" : "direct", static_cast<long long>(length));
                return;
            }
        }
        if (i == 0) continue;
        direct.push_back(d);
        cursor.push_back(c);
    }
    const double d = benchgoal::median(direct), c = benchgoal::median(cursor);
    const long long dMem = benchgoal::peakBytes([&] { directTask(file, rows, ++round); });
    const long long cMem = benchgoal::peakBytes([&] { cursorTask(file, rows, ++round); });
    std::printf("%d rows, %d pairs: cursor %.1f ms, direct %.1f ms (medians); peak memory cursor "
                "%.1f MB, direct %.1f MB\n",
                rows, pairs, c * 1000, d * 1000, double(cMem) / 1e6, double(dMem) / 1e6);
    benchgoal::printGoal("cursor whole task, " + std::to_string(rows) + " rows: time, cursor / direct C API",
                         d > 0 ? c / d : -1, "at most", kTimeGoal);
    benchgoal::printGoal("cursor whole task, " + std::to_string(rows) +
                             " rows: peak memory, cursor / direct C API",
                         dMem > 0 && cMem > 0 ? double(cMem) / double(dMem) : -1, "at most", kMemoryGoal);
}

} // namespace

int main(int argc, char** argv) {
    const int largest = argc > 1 ? std::atoi(argv[1]) : 1000000;
    struct Size {
        int rows, pairs;
    };
    for (const Size& s : {Size{10000, 31}, Size{100000, 11}, Size{1000000, 7}})
        if (s.rows <= largest) measure(s.rows, s.pairs);
    return 0;
}
