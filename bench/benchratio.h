#pragma once
// Shared by the cursor benchmarks: the database they work on (a table of people and the view
// lv_person over it), the direct SQLite C-API side opened the way the program's connection opens
// a database, and a main that runs the registered benchmarks with their repetitions interleaved
// (so that the machine's load falls on both sides alike) and prints ratios of median times.
#include "benchgoal.h"
#include "platform/data/database.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <sqlite3.h>
#include <string>

namespace benchratio {

constexpr int kRows = 100000;

// The key of the row at position `row` (from 0) of the view, in its order.
inline QString keyOf(int row) {
    return QStringLiteral("%1").arg(row + 1, 6, 36, QLatin1Char('0')).toUpper();
}

// PEOPLE.DBC with `rows` people and the view lv_person over them.
inline QString makeDatabase(const QTemporaryDir& dir, int rows = kRows) {
    const QString file = dir.path() + QStringLiteral("/PEOPLE%1.DBC").arg(rows);
    auto db = rt::Database::create(file);
    rt::Connection& c = db->connection();
    c.execute(QStringLiteral("CREATE TABLE person (cid CHAR(6) PRIMARY KEY, cname CHAR(30), "
                             "cstate CHAR(2), nage NUMERIC(3,0), dborn DATE)"));
    c.begin();
    {
        auto st = c.prepare(QStringLiteral("INSERT INTO person VALUES (?, ?, ?, ?, ?)"));
        for (int i = 1; i <= rows; ++i) {
            st->reset();
            st->bind(1, rt::Value(keyOf(i - 1)));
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

constexpr const char* kSelect = "SELECT cid, cname, cstate, nage, dborn FROM person ORDER BY cid";

// The direct side's connection: the flags and the settings of the program's SQLite connection.
inline sqlite3* openDirect(const QString& file) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                    nullptr);
    sqlite3_busy_timeout(db, 3000);
    for (const char* pragma :
         {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", "PRAGMA foreign_keys=ON"})
        sqlite3_exec(db, pragma, nullptr, nullptr, nullptr);
    return db;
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

// Every row of the view's query, read by hand.
inline std::vector<PlainRow> readDirect(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, kSelect, -1, &st, nullptr);
    std::vector<PlainRow> rows;
    while (sqlite3_step(st) == SQLITE_ROW) {
        PlainRow r;
        r.cid = columnText(st, 0);
        r.cname = columnText(st, 1);
        r.cstate = columnText(st, 2);
        r.nage = sqlite3_column_double(st, 3);
        r.dborn = columnText(st, 4);
        rows.push_back(std::move(r));
    }
    sqlite3_finalize(st);
    return rows;
}

// Keeps the median of each benchmark's repetitions, by the benchmark's name.
class Collector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                median[r.run_name.function_name] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    double ratio(const std::string& measured, const std::string& baseline) const {
        const auto m = median.find(measured), b = median.find(baseline);
        if (m == median.end() || b == median.end() || b->second <= 0) return -1;
        return m->second / b->second;
    }
    std::map<std::string, double> median;
};

// Runs the registered benchmarks (each registered with repetitions), their repetitions
// interleaved in random order, into the collector.
inline void runInterleaved(int argc, char** argv, Collector& collector) {
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    args.push_back(interleave.data());
    args.push_back(aggregates.data());
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
}

// For benchmarks registered without repetitions: keeps each one's time per iteration.
class IterationCollector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                perIteration[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> perIteration;
};

// Runs the registered benchmarks and prints the time of `measured` over that of `baseline` on a
// GOAL line with the goal it is held to.
inline int runAndCompare(int argc, char** argv, const char* measured, const char* baseline,
                         double goal) {
    benchmark::Initialize(&argc, argv);
    IterationCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
    const auto m = collector.perIteration.find(measured);
    const auto b = collector.perIteration.find(baseline);
    const bool known = m != collector.perIteration.end() && b != collector.perIteration.end() && b->second > 0;
    benchgoal::printGoal(std::string(measured) + " / " + baseline, known ? m->second / b->second : -1,
                         "at most", goal);
    return 0;
}

} // namespace benchratio
