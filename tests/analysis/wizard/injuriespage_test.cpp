// The non-fatal injuries page in place, after a plain page that stands in for the fatalities
// page: each source of the reported and the unreported injuries, the dependent boxes, what Next
// hands the calculator, and a typed total kept as typed through a restore of the selections.
#include "pagefixture.h"

#include "analysis/acalcmain.h"
#include "analysis/injuriesmath.h"
#include "analysis/injuriespage.h"

using namespace wizardtest;

namespace {

// Each test runs a short wizard through runPages with the injuries page in the middle. The
// calculator supplies the inputs on the way in, and the tests compare both the boxes and the
// calculator's own arrays with figures worked out by hand.
struct InjuriesPage : PageFixture {
    // The injuries page has a plain page on either side, so one Next enters it and a second Next
    // leaves it, which is when its results are handed over. The helmet flag selects the motorcycle
    // shares.
    static AnalysisWizardPolicy pages(bool helmet = false) {
        return PageWizard::policy(helmet, {{"cntPage2", "TestPage"}, {"cntPage3", "injuriespage"}, {"cntPage4", "TestPage"}});
    }
    // Onto the injuries page with that many base-year fatalities.
    static injuriespage& enter(analysiswizardform& w, double fatalities, const QString& state = "Ohio") {
        // The inputs must be in the calculator before Next, because the page works out its
        // defaults from them on entry. The wizard has to stand on the page before the injuries
        // page when this is called.
        w.calculator()->ntotfatalities = fatalities;
        w.calculator()->nnonfatrate = 67.77;
        w.calculator()->cselectedstate = state;
        next(w);
        return pageof<injuriespage>(w, "cntPage3");
    }
    // Reads the five severity rows in order as one list: 1 gives the reported column, 2 the
    // unreported, and any other value the row totals.
    static QList<double> column(injuriespage& p, int which) {
        QList<double> out;
        for (int n = 1; n <= 5; ++n)
            out << number(which == 1 ? *p.rep(n) : which == 2 ? *p.unrep(n) : *p.tot(n));
        return out;
    }
};

// The shipped shares: severity .8664 .0885 .032 .0096 .0035, unreported factors .9 .35 .15 .07 .04.
TEST_F(InjuriesPage, TheDefaultsFollowTheFatalitiesAndGoToTheCalculator) {
    runPages(pages(), [&](analysiswizardform& w) {
        injuriespage& p = enter(w, 100);
        EXPECT_EQ(w.windowTitle(), "Select Target Population in Ohio - Non Fatal Injuries");
        EXPECT_EQ(number(*p.txtTotFatalities), 100);
        // 67.77 x 100 x share, rounded; unreported = reported x factor, rounded.
        EXPECT_EQ(column(p, 1), (QList<double>{5872, 600, 217, 65, 24}));
        // The factor is applied to the reported count after rounding: 5872 x .9 = 5284.8 gives
        // 5285, while the unrounded 5871.59 x .9 would give 5284.
        EXPECT_EQ(column(p, 2), (QList<double>{5285, 210, 33, 5, 1}));
        EXPECT_EQ(column(p, 3), (QList<double>{11157, 810, 250, 70, 25}));
        // The txt25 boxes sum rows 2 to 5: 600 + 217 + 65 + 24 = 906. Adding row 1 gives the
        // column total, 906 + 5872 = 6778.
        EXPECT_EQ(number(*p.txt25Rep), 906);
        EXPECT_EQ(number(*p.txt25Unrep), 249);
        EXPECT_EQ(number(*p.txt25Tot), 1155);
        EXPECT_EQ(number(*p.txtTotRep), 6778);
        EXPECT_EQ(number(*p.txtTotUnrep), 5534);
        EXPECT_EQ(number(*p.txtTotTot), 12312);
        acalcmain& calc = *w.calculator();
        // Index 1 is the first row, 6 the sum of rows 2 to 5 and 7 the grand total. These are
        // already filled while the page is open, before Next.
        EXPECT_EQ(calc.amaisinjtot(1), 11157);
        EXPECT_EQ(calc.amaisinjtot(6), 1155);
        EXPECT_EQ(calc.amaisinjtot(7), 12312);
        // Only the sources' own boxes take input.
        for (int n = 1; n <= 5; ++n) {
            EXPECT_FALSE(p.rep(n)->isEnabled());
            EXPECT_FALSE(p.unrep(n)->isEnabled());
        }
        EXPECT_FALSE(p.kabco(1)->isEnabled());
        next(w);
        // Row 2 takes the sum of severities 2 to 5 and row 3 takes severity 1, the reverse of the
        // order on the page. Column 2 holds the source text.
        EXPECT_EQ(calc.ainitrep(2, 1).toDouble(), 1155);
        EXPECT_EQ(calc.ainitrep(3, 1).toDouble(), 11157);
        EXPECT_EQ(calc.ainitrep(2, 2).toString(), "Korta Jex");
        EXPECT_EQ(calc.ainitrep(3, 2).toString(), "Korta Jex");
        EXPECT_EQ(calc.arepoinjuries(1), 5872);
        EXPECT_EQ(calc.arepoinjuries(6), 906);
        EXPECT_EQ(calc.arepoinjuries(7), 6778);
        // Back to the fatalities, 200 now: the defaults follow.
        previous(w);
        // The first step back returns to the injuries page and the second to the page before it,
        // so that enter can go in again with the new count.
        previous(w);
        enter(w, 200);
        EXPECT_EQ(number(*p.rep(1)), 11743); // 67.77 x 200 x .8664 = 11743.19
        EXPECT_EQ(number(*p.txtTotFatalities), 200);
        closeAll(w);
    });
}

// The reported and unreported fields are option numbers. Reported: 1 defaults, 2 KABCO counts, 3 a
// count per row, 4 one total. Unreported: 1 none, 2 factors, 3 a count per row, 4 one total. The
// source text follows the reported choice alone, so typed unreported figures leave it unchanged.
TEST_F(InjuriesPage, EachSourceFillsItsColumn) {
    const struct {
        const char* name;
        int reported, unreported;
        std::function<void(injuriespage&)> input;
        QList<double> rep, unrep;
        double totrep;
        const char* source;
    } cases[] = {
        {"not used", 1, 1, nullptr, {5872, 600, 217, 65, 24}, {0, 0, 0, 0, 0}, 6778, "Korta Jex"},
        // 100 A-injured by the A row of the translation: .6109 .1816 .1173 .037 .0121
        {"KABCO", 2, 2, [](injuriespage& p) { type(*p.kabco(2), "100"); }, {61, 18, 12, 4, 1},
         {55, 6, 2, 0, 0}, 96, "USER"},
        {"KABCO zeros", 2, 2, nullptr, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, 0, "USER"},
        // A typed count brings its unreported count along at once.
        {"detail", 3, 2, [](injuriespage& p) { type(*p.rep(3), "50"); }, {0, 0, 50, 0, 0}, {0, 0, 8, 0, 0}, 50,
         "USER"},
        // 1000 spread: 866.4 88.5 32 9.6 3.5 round to 1001 in all; the typed total stays.
        {"total", 4, 2, [](injuriespage& p) { type(*p.txtTotRep, "1000"); }, {866, 89, 32, 10, 4},
         {779, 31, 5, 1, 0}, 1000, "USER"},
        // Unreported typed: a total of 100 spread by the factors (sum 1.51).
        {"unreported total", 1, 4, [](injuriespage& p) { type(*p.txtTotUnrep, "100"); }, {5872, 600, 217, 65, 24},
         {60, 23, 10, 5, 3}, 6778, "USER"},
        {"unreported detail", 1, 3, [](injuriespage& p) { type(*p.unrep(1), "7"); }, {5872, 600, 217, 65, 24},
         {7, 0, 0, 0, 0}, 6778, "USER"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new wizard for each case keeps one case's typed figures out of the next.
        runPages(pages(), [&](analysiswizardform& w) {
            injuriespage& p = enter(w, 100);
            // Options 1 and 2 are the ones a new page starts with, so they are left untouched.
            // Both choices come before the typing, since changing a source clears its column.
            if (c.reported != 1) choose(*p.opgReported, c.reported);
            if (c.unreported != 2) choose(*p.opgUnreported, c.unreported);
            if (c.input) c.input(p);
            EXPECT_EQ(column(p, 1), c.rep);
            EXPECT_EQ(column(p, 2), c.unrep);
            EXPECT_EQ(number(*p.txtTotRep), c.totrep);
            double grand = 0;
            for (int n = 1; n <= 5; ++n) {
                // Summed from the rounded rows, not from the typed total: in the "total" case the
                // rows give 1001 + 816 = 1817, although the reported total still reads 1000.
                EXPECT_EQ(number(*p.tot(n)), c.rep[n - 1] + c.unrep[n - 1]);
                grand += c.rep[n - 1] + c.unrep[n - 1];
            }
            // The grand total is the sum of the row totals.
            EXPECT_EQ(number(*p.txtTotTot), grand);
            EXPECT_EQ(w.calculator()->amaisinjtot(7), grand);
            next(w);
            EXPECT_EQ(w.calculator()->ainitrep(2, 2).toString(), c.source);
            EXPECT_EQ(w.calculator()->arepoinjuries(7), c.totrep);
            closeAll(w);
        });
    }
}

TEST_F(InjuriesPage, ChangingASourceClearsItsColumn) {
    runPages(pages(), [&](analysiswizardform& w) {
        injuriespage& p = enter(w, 100);
        choose(*p.opgReported, 2);
        type(*p.kabco(2), "100");
        choose(*p.opgReported, 3);
        // Leaving the KABCO source empties its boxes as well as the column worked out from them.
        EXPECT_EQ(number(*p.kabco(2)), 0);
        EXPECT_EQ(column(p, 1), (QList<double>{0, 0, 0, 0, 0}));
        EXPECT_TRUE(p.rep(1)->isEnabled());
        EXPECT_FALSE(p.kabco(1)->isEnabled());
        type(*p.rep(1), "40");
        // Going away and back shows that the typed 40 is dropped for good, not kept aside for its
        // source.
        choose(*p.opgReported, 2);
        choose(*p.opgReported, 3);
        EXPECT_EQ(number(*p.rep(1)), 0);
        closeAll(w);
    });
}

TEST_F(InjuriesPage, ARestoredTypedTotalStaysAsTyped) {
    runPages(pages(), [&](analysiswizardform& w) {
        auto& wizard = static_cast<aqvwizardform&>(w);
        injuriespage& p = enter(w, 100);
        choose(*p.opgReported, 4);
        type(*p.txtTotRep, "1000");
        wizard.saveformselectionsdata("Ohio");
        // Moving to the defaults after saving makes sure that the 1000 seen later comes from the
        // restore and not from a box left as it was.
        choose(*p.opgReported, 1);
        EXPECT_EQ(number(*p.txtTotRep), 6778);
        wizard.restoreformselectionsdata("Ohio");
        // The page was never left with Next, so a single step back is enough before entering it
        // again.
        previous(w);
        enter(w, 100);
        EXPECT_EQ(p.reportedsource(), 4);
        // The restored rows add up to 1001, so a total recomputed on entry would show here.
        EXPECT_EQ(number(*p.txtTotRep), 1000);
        EXPECT_EQ(column(p, 1), (QList<double>{866, 89, 32, 10, 4}));
        // Defaults bring the computed total back.
        wizard.setformdefaults();
        previous(w);
        enter(w, 100);
        EXPECT_EQ(p.reportedsource(), 1);
        EXPECT_EQ(number(*p.txtTotRep), 6778);
        closeAll(w);
    });
}

TEST_F(InjuriesPage, TheHelmetWizardUsesTheMotorcycleShares) {
    runPages(pages(true), [&](analysiswizardform& w) {
        // v_Mot_AISDist: .62 .22 .12 .025 .015
        injuriespage& p = enter(w, 10);
        // 67.77 x 10 = 677.7 injuries, of which .62 is 420.17, giving 420.
        EXPECT_EQ(column(p, 1), (QList<double>{420, 149, 81, 17, 10}));
        closeAll(w);
    });
}

// Shares that sum to zero must give five zeros, whatever the total. The product has one result per
// matrix row, with indexes starting at 1.
TEST(InjuriesMath, ZeroSharesSpreadNothingAndTheMatrixRowsAreProducts) {
    CalcArray<double> none(5);
    EXPECT_EQ(injuriesmath::spread(1000, none, 0), CalcArray<double>(5));
    CalcArray<double> m(2, 3);
    m(1, 1) = 1; m(1, 2) = 2; m(1, 3) = 3;
    // m(2, 2) is not set and counts as zero, so row 2 gives 10 x 0.5 + 20 x 0 - 30 = -25.
    m(2, 1) = 0.5; m(2, 3) = -1;
    CalcArray<double> in(3);
    in(1) = 10; in(2) = 20; in(3) = 30;
    // Starts without a size; multiplymatrix gives it one element for each row of the matrix.
    CalcArray<double> out;
    multiplymatrix(in, m, out);
    ASSERT_EQ(out.rows(), 2);
    EXPECT_EQ(out(1), 140);
    EXPECT_EQ(out(2), -25);
}

} // namespace
