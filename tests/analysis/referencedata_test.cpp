// The reference data the program is built with: the rows the calculators rely on, and the unit
// costs converted into the program's dollar year.
#include "csvreferenceviews.h"
#include "platform/csv/csvtable.h"
#include "support/paths.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

QString sourceDir() { return testpaths::sourceDir() + "/data/reference"; }

rt::CsvTable built(const QString& name) {
    return rt::CsvTable::read(CsvReferenceViews::defaultDir() + "/" + name + ".csv");
}

QStringList column(const rt::CsvTable& t, const QString& name) {
    QStringList out;
    const int c = t.column(name);
    for (const QStringList& r : t.rows) out << (c >= 0 ? r[c] : QString());
    return out;
}

const QStringList kViews = {
    "v_Velkar", "v_MotorCyc", "v_Fats", "v_BeltCost", "v_PDO_Stats", "v_InjurySeverity",
    "v_Mot_AISDist", "v_InjAdjVII", "v_CrashInjAdj", "v_KABCOTrans", "v_MCKabco", "v_AlcoKABCO",
    "v_Velkar2", "v_FatRates", "v_ElQuad", "v_EInfo", "v_Quad", "v_E_Avg", "v_MCAvg_E",
    "v_AvgCosts", "v_CrshAlcoCosts", "v_PolyUF", "v_AlcoRates", "v_AlcoRules", "v_AlcoUnAdj",
    "v_AlcoWeights", "v_AlcoStat", "v_CPI", "v_GDP"};

// Where each figure comes from: the notes name every table, and a table's status columns (a
// status column, or one per figure: fatals_status, ...) leave no row without its word. A table
// whose rows all share one source (the unit costs of one published table) says so in the notes
// alone.
TEST(ReferenceData, EveryViewHasItsTableWithEveryFieldItNamesAndEveryRowItsStatus) {
    CsvReferenceViews views;
    EXPECT_EQ(column(built("views"), "view"), kViews);
    QFile notes(sourceDir() + "/SOURCES.md");
    ASSERT_TRUE(notes.open(QIODevice::ReadOnly));
    const QString sources = QString::fromUtf8(notes.readAll());
    const rt::CsvTable definitions = built("views");
    const QStringList tables = column(definitions, "table");
    for (const QString& view : kViews) {
        SCOPED_TRACE(view.toStdString());
        // A view reads the table of its own name, or the table it names (the price indexes).
        const QString table = tables.value(column(definitions, "view").indexOf(view));
        const rt::CsvTable t = built(table);
        EXPECT_FALSE(t.rows.isEmpty());
        const QStringList fields = views.viewFields(view);
        EXPECT_FALSE(fields.isEmpty());
        for (const QString& f : fields) EXPECT_GE(t.column(f), 0) << f.toStdString();
        EXPECT_TRUE(sources.contains("`" + table + ".csv`"));
        QList<int> statuses;
        for (int c = 0; c < t.header.size(); ++c)
            if (t.header[c] == "status" || t.header[c].endsWith("_status")) statuses << c;
        for (const QStringList& r : t.rows)
            for (int c : statuses) EXPECT_FALSE(r[c].trimmed().isEmpty()) << t.header[c].toStdString();
    }
}

TEST(ReferenceData, StateTablesFollowTheStateListOrderWithoutInventedRows) {
    const QStringList states = column(built("v_Velkar"), "State");
    ASSERT_EQ(states.size(), 51);
    QStringList unique = states;
    EXPECT_EQ(unique.removeDuplicates(), 0);
    for (const char* view : {"v_MotorCyc", "v_Fats", "v_BeltCost", "v_PDO_Stats", "v_Velkar2",
                             "v_FatRates"}) {
        SCOPED_TRACE(view);
        const QStringList rows = column(built(view), "state");
        QStringList inListOrder;
        for (const QString& s : states)
            if (rows.contains(s)) inListOrder << s;
        EXPECT_EQ(rows, inListOrder); // one row per state, in list order, none unknown
    }
    // Regions are numbered 1 to 10.
    for (const QString& r : column(built("v_Velkar"), "Region")) {
        const int n = r.toInt();
        EXPECT_TRUE(n >= 1 && n <= 10) << r.toStdString();
    }
}

TEST(ReferenceData, KabcoAndAlcoholRowsAreNumberedOneToSeven) {
    const QStringList one_to_seven = {"1", "2", "3", "4", "5", "6", "7"};
    for (const char* view : {"v_KABCOTrans", "v_MCKabco", "v_AlcoKABCO"})
        EXPECT_EQ(column(built(view), "ord"), one_to_seven) << view;
    for (const char* view : {"v_AlcoRates", "v_AlcoRules", "v_AlcoUnAdj", "v_AlcoWeights"})
        EXPECT_EQ(column(built(view), "index"), one_to_seven) << view;
    EXPECT_EQ(column(built("v_E_Avg"), "index"), (QStringList{"FSPC", "FSLTV", "RSPC", "RSLTV"}));
    EXPECT_EQ(column(built("v_PolyUF"), "symbol"), (QStringList{"A", "B"}));
}

TEST(ReferenceData, CostRowsEndWithTheGrandTotal) {
    struct Case {
        const char* view;
        const char* caption;
        int maxRows;
        QList<int> subtotals; // 1-based rows whose caption holds TOTAL, the last row aside
    };
    const Case cases[] = {{"v_AvgCosts", "cost_categ", 10, {}},
                          {"v_CrshAlcoCosts", "cost_compo", 14, {8, 11}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        const QStringList captions = column(built(c.view), c.caption);
        ASSERT_FALSE(captions.isEmpty());
        EXPECT_LE(captions.size(), c.maxRows);
        EXPECT_EQ(captions.last(), "TOTAL");
        QList<int> subtotals;
        for (int i = 0; i + 1 < captions.size(); ++i)
            if (captions[i].contains("TOTAL", Qt::CaseInsensitive)) subtotals << i + 1;
        EXPECT_EQ(subtotals, c.subtotals);
    }
}

// Unit costs are published in 2000 dollars and carried in 2004 dollars:
//   figure x CPI-U 2004 / CPI-U 2000 = figure x 188.9 / 172.2, rounded to the cent.
//   Medical, MAIS 1: 2380 x 188.9 / 172.2 = 2610.8130 -> 2610.81
//   TOTAL, FATAL:  977208 x 188.9 / 172.2 = 1071977.8815 -> 1071977.88
TEST(ReferenceData, UnitCostsAreConvertedIntoTheProgramsDollarYear) {
    for (const char* view : {"v_AvgCosts", "v_CrshAlcoCosts"}) {
        SCOPED_TRACE(view);
        const rt::CsvTable source = rt::CsvTable::read(sourceDir() + "/" + view + ".csv");
        const rt::CsvTable out = built(view);
        ASSERT_EQ(out.header, source.header);
        ASSERT_EQ(out.rows.size(), source.rows.size());
        const QRegularExpression cost("^(MAIS_\\d|FATAL|PDO)$");
        for (int r = 0; r < out.rows.size(); ++r) {
            EXPECT_EQ(source.rows[r][source.column("dollar_year")], "2000");
            EXPECT_EQ(out.rows[r][out.column("dollar_year")], "2004");
            for (int c = 0; c < out.header.size(); ++c) {
                if (!cost.match(out.header[c]).hasMatch()) {
                    if (out.header[c] != "dollar_year") {
                        EXPECT_EQ(out.rows[r][c], source.rows[r][c]);
                    }
                    continue;
                }
                const double expected = source.rows[r][c].toDouble() * 188.9 / 172.2;
                EXPECT_NEAR(out.rows[r][c].toDouble(), expected, 0.005 + 1e-9);
            }
        }
    }
    const rt::CsvTable avg = built("v_AvgCosts");
    EXPECT_EQ(avg.rows[0][avg.column("MAIS_1")], "2610.81");
    EXPECT_EQ(avg.rows.last()[avg.column("FATAL")], "1071977.88");
}

// The notes go into the run tree's data folder as written, followed by what the build did to
// the figures they describe.
TEST(ReferenceData, SourcesGoIntoTheRunTreesDataFolderWithTheConversion) {
    QFile built(testpaths::runDir() + "/DATA/SOURCES.md");
    QFile source(sourceDir() + "/SOURCES.md");
    ASSERT_TRUE(built.open(QIODevice::ReadOnly));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray text = built.readAll();
    const QByteArray published = source.readAll();
    ASSERT_TRUE(text.startsWith(published));
    const QByteArray added = text.mid(published.size());
    EXPECT_TRUE(added.contains("## In this installation"));
    EXPECT_TRUE(added.contains("dollar year, 2004"));
    EXPECT_TRUE(added.contains("- v_AvgCosts.csv: 2000 dollars x 188.9 / 172.2\n"));
    EXPECT_TRUE(added.contains("- v_CrshAlcoCosts.csv: 2000 dollars x 188.9 / 172.2\n"));
    EXPECT_EQ(added.count("dollars x"), 2); // no other table holds money
}

} // namespace
