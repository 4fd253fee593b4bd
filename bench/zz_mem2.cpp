/*
 * Prints the process's resident memory with a 1000-row database open, after trimming freed heap.
 */
#include "benchratio.h"
#include "platform/data/cursor.h"
int main(int argc, char** argv) {
    QTemporaryDir dir;
    const QString file = benchratio::makeDatabase(dir, 1000);
    malloc_trim(0);
    auto db = rt::Database::open(file);
    std::printf("%lld\n", benchgoal::statusField("VmRSS"));
    db.reset();
}
