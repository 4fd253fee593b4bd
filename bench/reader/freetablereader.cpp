// The free-table benchmark's reader as a process of its own: the program a user would start to
// read a table, every field of every row, memo text included, with only the table layer linked.
// ./freetable_reader TABLE.dbf; ends with 0 when every row was read.
#include "platform/error.h"
#include "platform/table/freetable.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s TABLE.dbf\n", argv[0]);
        return 2;
    }
    try {
        rt::FreeTable t;
        t.open(QString::fromLocal8Bit(argv[1]), rt::FreeTable::Access::Shared, true);
        const int fields = int(t.fields().size());
        qint64 present = 0;
        const qint64 count = t.recordCount();
        for (qint64 n = 1; n <= count; ++n) {
            t.go(n);
            for (int f = 0; f < fields; ++f) present += !t.value(f).isNull();
        }
        std::printf("%lld\n", static_cast<long long>(present));
        return 0;
    } catch (const rt::Error& e) {
        std::fprintf(stderr, "%s\n", e.message().toLocal8Bit().constData());
        return 1;
    }
}
