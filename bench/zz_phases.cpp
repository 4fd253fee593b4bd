/*
 * Times a view cursor and direct SQLite calls phase by phase on the same table: open, read all
 * rows, change 1000 of them, commit and close. The cursor goes first in each round and is closed
 * before the direct connection opens. Four rounds run on one database, each printing a line of
 * milliseconds.
 */
#include "benchratio.h"
#include "platform/data/cursor.h"
using clk = std::chrono::steady_clock;
int main(int argc, char** argv) {
    const int rows = argc > 1 ? std::atoi(argv[1]) : 1000000;
    QTemporaryDir dir;
    const QString file = benchratio::makeDatabase(dir, rows);
    for (int round = 0; round < 4; ++round) {
        auto t0 = clk::now();
        auto db = rt::Database::open(file);
        auto c = rt::Cursor::view(*db, "lv_person");
        auto t1 = clk::now();
        // With table buffering the changes wait in the cursor until commit(), so changing and
        // saving can be timed apart.
        c->setBuffering(rt::Buffering::OptimisticTable);
        qsizetype length = 0;
        for (c->goTop(); !c->eof(); c->skip(1)) length += c->value(0).toString().size();
        auto t2 = clk::now();
        // Spreads the 1000 changes over the table: with 1000000 rows the stride is 1000 and
        // records 1, 1001, 2001 up to 999001 change.
        const int stride = rows / 1000;
        for (int i = 0; i < 1000; ++i) { c->go(i * stride + 1); c->setValue(1, rt::Value(QStringLiteral("Cursor %1 %2").arg(round).arg(i))); }
        auto t3 = clk::now();
        c->commit(rt::Scope::AllRows);
        auto t4 = clk::now();
        c.reset(); db.reset();
        auto t5 = clk::now();
        sqlite3* d = benchratio::openDirect(file);
        auto all = benchratio::readDirect(d);
        auto t6 = clk::now();
        qsizetype l2 = 0; for (auto& r : all) l2 += r.cid.size();
        benchmark::DoNotOptimize(l2);
        {
        sqlite3_exec(d, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        // The old cname in the condition makes the update hit only a row that still holds the
        // value read.
        sqlite3_prepare_v2(d, "UPDATE person SET cname = ? WHERE cid = ? AND cname = ?", -1, &st, nullptr);
        const int stride = rows / 1000;
        for (int i = 0; i < 1000; ++i) {
            // The vector counts from 0 and go() from 1, so both sides change the same positions.
            auto& r = all[size_t(i * stride)];
            std::string n = "Direct " + std::to_string(round) + " " + std::to_string(i);
            sqlite3_bind_text(st, 1, n.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, r.cid.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 3, r.cname.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(st); sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(d, "COMMIT", nullptr, nullptr, nullptr);
        }
        auto t7 = clk::now();
        all = {}; sqlite3_close(d);
        auto t8 = clk::now();
        auto ms = [](auto a, auto b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
        std::printf("cursor open %.1f skip %.1f change %.1f commit %.1f close %.1f | direct read %.1f walk+commit %.1f free %.1f\n",
                    ms(t0,t1), ms(t1,t2), ms(t2,t3), ms(t3,t4), ms(t4,t5), ms(t5,t6), ms(t6,t7), ms(t7,t8));
    }
}
