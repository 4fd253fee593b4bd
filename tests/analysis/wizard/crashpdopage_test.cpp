// The PDO vehicles page of the crash-cost wizard, worked through its option group and rate box:
// the national rate by default, a local rate the user types, what reaches the calculator and
// what the selections bring back.
#include "drumseyfixture.h"

#include "analysis/crashpdopage.h"

using namespace wizardtest;

namespace {

struct PdoPage : DrumseyFixture {};

TEST_F(PdoPage, TheNationalRateByDefaultAndALocalRateTheUserTypes) {
    runDrumsey([&](DrumseyForm& w) {
        workon(w, "Ohio");
        drumseycalc& c = calc(w);
        crashpdopage* page = go<crashpdopage>(w);
        ASSERT_TRUE(page);
        EXPECT_EQ(w.caption(), "Vehicles in Property Damage Only (PDO) Crashes");
        EXPECT_DOUBLE_EQ(c.npdonationalrate, 2.722);
        // The first entry clears the rate; the default option then shows the national one.
        EXPECT_EQ(page->opgPDO->value().toInt(), 1);
        EXPECT_EQ(page->txtPDORate->text().trimmed(), "2.72");
        EXPECT_DOUBLE_EQ(c.npdouserselectedrate, 2.722);
        EXPECT_FALSE(page->txtPDORate->isEnabled());

        // The user's option clears the rate and opens the box; Next without typing: a rate of
        // 0 that is the user's.
        choose(*page->opgPDO, 2);
        EXPECT_TRUE(page->txtPDORate->isEnabled());
        EXPECT_EQ(c.npdouserselectedrate, 0);
        w.cmdNext->click();
        EXPECT_TRUE(c.luserpdo);
        w.cmdPrevious->click();
        ASSERT_EQ(w.currentpageobject(), page);

        type(*page->txtPDORate, "4.5");
        EXPECT_DOUBLE_EQ(page->txtPDORate->value().toDouble(), 4.5);
        EXPECT_DOUBLE_EQ(c.npdouserselectedrate, 4.5);

        // Back to the national rate: shown again, the box closed, the rate not the user's.
        choose(*page->opgPDO, 1);
        EXPECT_DOUBLE_EQ(c.npdouserselectedrate, 2.722);
        EXPECT_FALSE(page->txtPDORate->isEnabled());
        w.cmdNext->click();
        EXPECT_FALSE(c.luserpdo);
        closeAll(w);
    });
}

TEST_F(PdoPage, TheBoxTakesAtMost99Point99) {
    runDrumsey([&](DrumseyForm& w) {
        workon(w, "Ohio");
        crashpdopage* page = go<crashpdopage>(w);
        ASSERT_TRUE(page);
        choose(*page->opgPDO, 2);
        for (const char* typed : {"987.65", "99999", "12.345"}) {
            SCOPED_TRACE(typed);
            type(*page->txtPDORate, typed);
            EXPECT_LE(page->txtPDORate->value().toDouble(), 99.99);
            EXPECT_EQ(calc(w).npdouserselectedrate, page->txtPDORate->value().toDouble());
        }
        closeAll(w);
    });
}

TEST_F(PdoPage, EveryEntryShowsTheWorkingStatesNationalRateAndARestoredRateReachesTheCalculator) {
    runDrumsey([&](DrumseyForm& w) {
        workon(w, "Ohio");
        drumseycalc& c = calc(w);
        crashpdopage* page = go<crashpdopage>(w);
        ASSERT_TRUE(page);
        // Another state's rate, as the fatalities page loads it when the state changes.
        w.cmdPrevious->click();
        c.npdonationalrate = 3.1;
        go<crashpdopage>(w);
        EXPECT_DOUBLE_EQ(c.npdouserselectedrate, 3.1);
        EXPECT_EQ(page->txtPDORate->text().trimmed(), "3.10");

        // A local rate kept under a state's name comes back into the calculator at once.
        choose(*page->opgPDO, 2);
        type(*page->txtPDORate, "5.25");
        page->savepageselectionsdata("Ohio");
        choose(*page->opgPDO, 1);
        EXPECT_DOUBLE_EQ(c.npdouserselectedrate, 3.1);
        page->restorepageselectionsdata("Ohio");
        EXPECT_EQ(page->opgPDO->value().toInt(), 2);
        EXPECT_DOUBLE_EQ(c.npdouserselectedrate, 5.25);
        // The defaults: the national option and a rate of 0.
        page->setpagedefaults();
        EXPECT_EQ(page->opgPDO->value().toInt(), 1);
        EXPECT_EQ(c.npdouserselectedrate, 0);
        closeAll(w);
    });
}

} // namespace
