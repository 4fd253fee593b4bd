// The crash-cost wizard's injuries page: the injuries page with the fatal and PDO rows, worked
// through its option groups and boxes with the PDO rate set on the PDO page before it, and the
// incidence it hands the calculator.
#include "drumseyfixture.h"

#include "analysis/crashinjuriespage.h"
#include "analysis/crashpdopage.h"

using namespace wizardtest;

namespace {

struct CrashInjuries : DrumseyFixture {
    // The wizard on the injuries page: the state, then the fatalities and their unreported
    // share as the fatalities page and the injury data leave them, and a PDO rate typed on the
    // PDO page (none: the national rate).
    crashinjuriespage* enter(DrumseyForm& w, double fatalities, double fatalshare,
                             std::optional<QString> pdorate) {
        workon(w, "Ohio");
        drumseycalc& c = calc(w);
        crashpdopage* pdo = go<crashpdopage>(w);
        if (!pdo) return nullptr;
        c.ntotfatalities = fatalities;
        c.getinjuriesdata();
        c.nfatalunreprate = fatalshare;
        if (pdorate) {
            choose(*pdo->opgPDO, 2);
            type(*pdo->txtPDORate, *pdorate);
        }
        return go<crashinjuriespage>(w);
    }
    static std::array<double, 3> row(crashinjuriespage& p, const char* stem) {
        const auto box = [&](const char* column) {
            return number(*p.findChild<aqvtextbox*>(QStringLiteral("txt%1%2").arg(stem, column)));
        };
        return {box("Rep"), box("Unrep"), box("Tot")};
    }
};

using Row = std::array<double, 3>;

TEST_F(CrashInjuries, TheFatalAndPdoRowsFollowTheSourcesAndTheRates) {
    struct Case {
        const char* name;
        double fatalities, fatalshare;
        std::optional<QString> pdorate; // typed on the PDO page; none: the national 2.722
        int reported, unreported;
        std::function<void(crashinjuriespage&)> inputs;
        Row fatal, pdo;
    } cases[] = {
        // Fatal: 100 / 0.95 - 100 = 5.26. Reported injuries by default, 67.77 x 100 x Ohio's
        // shares: 5872 + 600 + 217 + 65 + 24 = 6778; PDO (6778 + 100) x 2.722 = 18721.9, and as
        // many again unreported at the share 0.5.
        {"defaults", 100, 0.05, std::nullopt, 1, 2, nullptr, {100, 5, 105},
         {18722, 18722, 37444}},
        {"injuries 20, 5 fatalities, rate 4, share 0.5", 5, 0, QString("4"), 4, 1,
         [](crashinjuriespage& p) { type(*p.txtTotRep, "20"); }, {5, 0, 5}, {100, 100, 200}},
        {"rate 2.5, no injuries, 1 fatality: 2.5 rounds up", 1, 0, QString("2.5"), 2, 2, nullptr,
         {1, 0, 1}, {3, 3, 6}},
        {"not used: no unreported fatalities, PDO still derived", 100, 0.05, QString("1"), 1, 1,
         nullptr, {100, 0, 100}, {6878, 6878, 13756}},
        {"a rate of 0", 100, 0.05, QString("0"), 1, 2, nullptr, {100, 5, 105}, {0, 0, 0}},
        {"every fatality unreported: none to scale up from", 100, 1.0, QString("0"), 1, 2,
         nullptr, {100, 0, 100}, {0, 0, 0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        runDrumsey([&](DrumseyForm& w) {
            crashinjuriespage* p = enter(w, k.fatalities, k.fatalshare, k.pdorate);
            ASSERT_TRUE(p);
            EXPECT_EQ(p->lblUnreportedSource->text(), "Unreported Injury And PDO");
            if (p->reportedsource() != k.reported) choose(*p->opgReported, k.reported);
            if (p->unreportedsource() != k.unreported) choose(*p->opgUnreported, k.unreported);
            if (k.inputs) k.inputs(*p);
            EXPECT_EQ(row(*p, "Fatal"), k.fatal);
            EXPECT_EQ(row(*p, "PDO"), k.pdo);
            closeAll(w);
        });
    }
}

TEST_F(CrashInjuries, ATypedDetailCountMovesItsUnreportedCountAndThePdoRowAtOnce) {
    runDrumsey([&](DrumseyForm& w) {
        crashinjuriespage* p = enter(w, 10, 0, QString("2"));
        ASSERT_TRUE(p);
        choose(*p->opgReported, 3);
        EXPECT_EQ(number(*p->txtTotRep), 0);
        EXPECT_EQ(row(*p, "PDO"), (Row{20, 20, 40}));   // (0 + 10) x 2
        type(*p->rep(3), "50");
        EXPECT_EQ(number(*p->txtTotRep), 50);
        EXPECT_EQ(number(*p->unrep(3)), 8);               // 50 x 0.15 = 7.5
        EXPECT_EQ(row(*p, "PDO"), (Row{120, 120, 240}));  // (50 + 10) x 2
        // The fatal count is the page's only under "Default MAIS": it keeps what it had.
        EXPECT_EQ(row(*p, "Fatal"), (Row{10, 0, 10}));
        // An unreported detail count typed under the user's unreported source.
        choose(*p->opgUnreported, 3);
        EXPECT_EQ(number(*p->unrep(3)), 0);
        type(*p->unrep(1), "7");
        EXPECT_EQ(number(*p->txtTotUnrep), 7);
        EXPECT_EQ(number(*p->tot(1)), 7);
        closeAll(w);
    });
}

TEST_F(CrashInjuries, NextHandsTheWholeIncidenceWithTheSourceOfEachRow) {
    struct Case {
        int reported, unreported;
        bool userfatalities;
        std::optional<QString> pdorate;
        const char* tags; // rows 1 to 8: U for "USER", K for "Korta Jex"
    } cases[] = {
        {1, 2, false, std::nullopt, "KKKKKKKK"},
        {4, 2, false, std::nullopt, "KKKKKUKK"},  // a total: the total row only
        {3, 2, false, std::nullopt, "UUUUUKKK"},  // details: the MAIS rows only
        {2, 2, false, std::nullopt, "UUUUUUKK"},  // KABCO counts: the MAIS rows and their total
        {1, 4, true, QString("3"), "KKKKKUUU"},
        {1, 3, false, QString("3"), "UUUUUKKU"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.tags);
        runDrumsey([&](DrumseyForm& w) {
            crashinjuriespage* p = enter(w, 100, 0.05, k.pdorate);
            ASSERT_TRUE(p);
            drumseycalc& c = calc(w);
            c.luserfatalities = k.userfatalities;
            if (p->reportedsource() != k.reported) choose(*p->opgReported, k.reported);
            if (p->unreportedsource() != k.unreported) choose(*p->opgUnreported, k.unreported);
            next(w);
            ASSERT_EQ(c.ainitrepinc.rows(), 8);
            ASSERT_EQ(c.ainitrepinc.cols(), 4);
            QString tags;
            for (int r = 1; r <= 8; ++r)
                tags += c.ainitrepinc(r, 4).toString() == "USER" ? 'U' : 'K';
            EXPECT_EQ(tags, k.tags);
            const char* stems[8] = {"1", "2", "3", "4", "5", "Tot", "Fatal", "PDO"};
            for (int r = 1; r <= 8; ++r) {
                const Row shown = row(*p, stems[r - 1]);
                for (int col = 1; col <= 3; ++col)
                    EXPECT_EQ(c.ainitrepinc(r, col).toDouble(), shown[col - 1]) << r << "," << col;
            }
            closeAll(w);
        });
    }
}

} // namespace
