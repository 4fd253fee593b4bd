#pragma once
// Shared by the cursor benchmarks: the 100,000-row database they work on, and a main that runs
// the benchmarks and prints the cursor's time as a ratio of the direct SQLite code's.
#include "platform/data/database.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <sqlite3.h>
#include <string>

namespace benchratio {

constexpr int kRows = 100000;

// PEOPLE.DBC with kRows people and the view lv_person over them.
inline QString makeDatabase(const QTemporaryDir& dir) {
    const QString file = dir.path() + QStringLiteral("/PEOPLE.DBC");
    auto db = rt::Database::create(file);
    rt::Connection& c = db->connection();
    c.execute(QStringLiteral("CREATE TABLE person (cid CHAR(6) PRIMARY KEY, cname CHAR(30), "
                             "cstate CHAR(2), nage NUMERIC(3,0), dborn DATE)"));
    c.begin();
    {
        auto st = c.prepare(QStringLiteral("INSERT INTO person VALUES (?, ?, ?, ?, ?)"));
        for (int i = 1; i <= kRows; ++i) {
            st->reset();
            st->bind(1, rt::Value(QStringLiteral("%1").arg(i, 6, 36, QLatin1Char('0')).toUpper()));
            st->bind(2, rt::Value(QStringLiteral("Person number %1").arg(i)));
            st->bind(3, rt::Value(i % 2 ? QStringLiteral("OH") : QStringLiteral("TX")));
            st->bind(4, rt::Value(double(20 + i % 50), 0));
            st->bind(5, rt::Value(QDate(1950, 1, 1).addDays(i % 20000)));
            st->execute();
        }
    }
    c.commit();
    rt::ViewDefinition v;
    v.name = QStringLiteral("lv_person");
    v.sql = QStringLiteral("SELECT cid, cname, cstate, nage, dborn FROM person ORDER BY cid");
    v.tables = QStringList{QStringLiteral("person")};
    v.keyFields = QStringList{QStringLiteral("cid")};
    v.updatableFields = QStringList{"cid", "cname", "cstate", "nage", "dborn"};
    v.whereType = rt::WhereType::KeyAndModified;
    db->catalog().defineView(v);
    return file;
}

// The direct code's rows: what a program reading SQLite by hand would keep.
struct PlainRow {
    std::string cid, cname, cstate, dborn;
    double nage = 0;
};

inline std::string columnText(sqlite3_stmt* st, int i) {
    const unsigned char* p = sqlite3_column_text(st, i);
    return p ? std::string(reinterpret_cast<const char*>(p), size_t(sqlite3_column_bytes(st, i)))
             : std::string();
}

class Collector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.iterations > 0) perIteration[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> perIteration;
};

// Runs the registered benchmarks and prints the time of `measured` over that of `baseline`.
inline int runAndCompare(int argc, char** argv, const char* measured, const char* baseline,
                         double aim) {
    benchmark::Initialize(&argc, argv);
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
    const auto m = collector.perIteration.find(measured);
    const auto b = collector.perIteration.find(baseline);
    if (m == collector.perIteration.end() || b == collector.perIteration.end() || b->second <= 0)
        return 0;
    std::printf("%s / %s = %.2f (aim: no more than %.1f)\n", measured, baseline,
                m->second / b->second, aim);
    return 0;
}

} // namespace benchratio
