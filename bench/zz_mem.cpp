/*
 * Prints the peak bytes of four steps on one generated database: opening it through rt::Database,
 * the same with a view cursor, opening it through SQLite directly, and reading its rows that way.
 */
#include "benchratio.h"
#include "platform/data/cursor.h"
int main(int argc, char** argv) {
    const int rows = argc > 1 ? std::atoi(argv[1]) : 10000;
    QTemporaryDir dir;
    const QString file = benchratio::makeDatabase(dir, rows);
    // The second pass shows the figures without first-use costs.
    for (int k = 0; k < 2; ++k) {
    std::printf("db open: %lld\n", benchgoal::peakBytes([&] { auto db = rt::Database::open(file); }));
    std::printf("db open + view: %lld\n", benchgoal::peakBytes([&] { auto db = rt::Database::open(file); auto c = rt::Cursor::view(*db, "lv_person"); }));
    std::printf("direct open: %lld\n", benchgoal::peakBytes([&] { sqlite3* d = benchratio::openDirect(file); sqlite3_close(d); }));
    std::printf("direct read: %lld\n", benchgoal::peakBytes([&] { sqlite3* d = benchratio::openDirect(file); auto r = benchratio::readDirect(d); sqlite3_close(d); }));
    }
}
