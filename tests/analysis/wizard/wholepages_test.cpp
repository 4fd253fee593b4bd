// Every page of the three analysis wizards read whole in this machine's font: opened from the
// main menu as the analyst opens them, a state picked and every page walked with Next, each
// option of each page's option groups chosen in turn (an option can show other controls), then
// the region and the locality runs with their own state-page controls and the locale summary.
// On each a label, check box, option button, command button and figure shows its whole text and
// no control sits over another (wholetext.h says what is measured).
#include "drumseyfixture.h"
#include "wholetext.h"

#include "analysis/crashfatalitiespage.h"
#include "analysis/crashinitialrepopage.h"
#include "analysis/crashinjuriespage.h"
#include "analysis/crashlocalesummaryrepopage.h"
#include "analysis/crashpdopage.h"
#include "analysis/crashsummaryrepopage.h"
#include "analysis/drumseypage.h"
#include "analysis/helmetratespage.h"
#include "analysis/kortaregionselection.h"
#include "analysis/localesummaryrepopage.h"
#include "analysis/welcomepages.h"
#include "core/basecontrols/coptiongroup.h"

using namespace wizardtest;

namespace {

// A test usually reads a page with onwhole as it opens, fills it in, and reads it again with
// whole, since typed and calculated figures can be wider than the empty boxes were. The main menu
// must be up before any wizard is opened, hence the call in SetUp after the base class's own.
struct WholePages : DrumseyFixture {
    void SetUp() override {
        DrumseyFixture::SetUp();
        QVMENU();
    }
    // The page shown, read whole.
    static void whole(analysiswizardform& w, const QString& where = QString()) {
        settle();
        // All faults of the page go into one failure message, and the expectation does not stop
        // the test, so a single run reports on every page it reaches.
        const QStringList faults = wholetext::faults(w);
        const char* page = w.currentpageobject() ? w.currentpageobject()->metaObject()->className() : "no page";
        EXPECT_TRUE(faults.isEmpty()) << page << (where.isEmpty() ? "" : " (" + where.toStdString() + ")") << ":\n  "
                                      << faults.join("\n  ").toStdString();
    }
    // The page read whole under each option of each of its option groups the user can choose,
    // each group left at the option it had.
    static void everyoption(analysiswizardform& w) {
        // ASSERT_TRUE can only return from a function without a result. That suits this one, but
        // it ends only this helper and not the test that called it.
        QWidget* page = w.currentpageobject();
        ASSERT_TRUE(page);
        // Groups are tried one after the other, not in combination: with groups of 3 and 4 options
        // that can be chosen, the page is read 7 times here and once more at the end, not 12
        // times.
        for (coptiongroup* group : page->findChildren<coptiongroup*>()) {
            // A group can be out of use by being hidden or by lying wholly outside its parent; the
            // user could not click either.
            if (!group->isVisibleTo(page) || !group->geometry().intersects(group->parentWidget()->rect())) continue;
            const int had = int(group->value().toInt());
            for (int n = 1; n <= group->ButtonCount(); ++n) {
                QRadioButton* b = group->button(n);
                // This is asked afresh for each button, since the option chosen just before may
                // have disabled or hidden it.
                if (!b->isEnabled() || !b->isVisibleTo(page)) continue;
                choose(*group, n);
                whole(w, QStringLiteral("%1 option %2").arg(group->objectName()).arg(n));
            }
            // Options count from 1, so a lower value names no button that could be chosen again.
            if (had >= 1) choose(*group, had);
        }
        // For a page without option groups this is the only reading.
        whole(w);
    }
    // P must be the type of the page now shown. The reference is returned so that the test can go
    // on to fill the page in.
    template <class P> static P& onwhole(analysiswizardform& w) {
        P& p = on<P>(w);
        everyoption(w);
        return p;
    }
};

TEST_F(WholePages, TheBeltUseWizardForOneState) {
    openvelkar([&](analysiswizardform& w) {
        onwhole<velkarinitialpage>(w);
        next(w);
        stateselectionpage& s = onwhole<stateselectionpage>(w);
        pick(*s.cntSingleStateMoverList, {"Ohio"});
        whole(w);
        next(w);
        onwhole<fatalitiespage>(w);
        next(w);
        onwhole<injuriespage>(w);
        next(w);
        onwhole<usageratespage>(w);
        usageratespage& u = on<usageratespage>(w);
        type(*u.txtObsFatCurrObsrved, "92");
        type(*u.txtObsFatFutureObsrved, "95");
        whole(w);
        next(w);
        beltcostpage& c = onwhole<beltcostpage>(w);
        // The row of dollar totals is captioned TOTAL once, on its own line, each total with its "$".
        QList<QLabel*> totals;
        // Only captions in sight count, so a hidden TOTAL neither satisfies the check nor breaks
        // it.
        for (QLabel* l : c.findChildren<QLabel*>())
            if (l->isVisibleTo(&c) && l->text().trimmed() == "TOTAL") totals << l;
        ASSERT_EQ(totals.size(), 1);
        const QRect row = c.cell(costspage::kRows, 2)->geometry();
        // The point takes its x from the cell and its y from the caption, so only the height is
        // tested: the caption's middle must lie within the row of totals, however far to the side
        // it stands.
        EXPECT_TRUE(row.contains(QPoint(row.center().x(), totals[0]->geometry().center().y())));
        for (int col = 2; col <= 7; ++col) EXPECT_TRUE(c.cell(costspage::kRows, col)->displayText().startsWith('$')) << col;
        next(w);
        onwhole<initialrepopage>(w);
        next(w);
        summaryrepopage& r = onwhole<summaryrepopage>(w);
        // The click changes what the summary shows, so the page is read in both states of the box.
        QTest::mouseClick(r.chkShow100, Qt::LeftButton);
        whole(w, "without 100%");
        closeAll(w);
    });
}

TEST_F(WholePages, TheBeltUseWizardForARegionToItsLocaleSummary) {
    openvelkar([&](analysiswizardform& w) {
        next(w);
        stateselectionpage& s = on<stateselectionpage>(w);
        choose(*s.opgLocale, stateselectionpage::UserRegion);
        pick(*s.cntMultiStateMoverList, {"Iowa", "Ohio"});
        type(*s.cntKortaRegionInput->txtRegLoc, "corn belt");
        whole(w, "a region");
        beltstate(w, "70", "85");
        whole(w);
        next(w);
        on<localesummaryrepopage>(w);
        whole(w);
        closeAll(w);
    });
}

TEST_F(WholePages, TheBeltUseWizardForALocality) {
    openvelkar([&](analysiswizardform& w) {
        next(w);
        stateselectionpage& s = on<stateselectionpage>(w);
        choose(*s.opgLocale, stateselectionpage::LocalJurisdiction);
        pick(*s.cntSingleStateMoverList, {"Ohio"});
        type(*s.cntKortaLocalInput->txtRegLoc, "franklin county");
        whole(w, "a locality");
        next(w);
        fatalitiespage& f = onwhole<fatalitiespage>(w);
        // A locality has no fatalities of its own in the reference data: the user's total.
        choose(*f.opgDistribution, fatalitiespage::DistributeTotal);
        type(*f.txtTotFatalities, "120");
        type(*f.txtDistYear, "2004");
        whole(w);
        next(w);
        onwhole<injuriespage>(w);
        next(w);
        belttoresults(w, "70", "85");
        whole(w);
        closeAll(w);
    });
}

TEST_F(WholePages, TheHelmetUseWizardForOneStateAndARegion) {
    openhelmet([&](analysiswizardform& w) {
        // This wizard opens on the state page, so no Next comes before it, unlike in the belt-use
        // and crash-cost wizards.
        stateselectionpage& s = onwhole<stateselectionpage>(w);
        choose(*s.opgLocale, stateselectionpage::UserRegion);
        pick(*s.cntMultiStateMoverList, {"Iowa", "Ohio"});
        type(*s.cntKortaRegionInput->txtRegLoc, "plains");
        whole(w, "a region");
        next(w);
        fatalitiespage& f = onwhole<helmetfatalitiespage>(w);
        type(*f.txtTotFatalities, "150");
        type(*f.txtDistYear, "2001");
        whole(w);
        next(w);
        onwhole<injuriespage>(w);
        next(w);
        helmetratespage& h = onwhole<helmetratespage>(w);
        for (int r = 1; r <= 3; ++r) type(*h.box(r, 3), "90");
        whole(w);
        next(w);
        onwhole<beltcostpage>(w);
        next(w);
        onwhole<helmetinitialrepopage>(w);
        next(w);
        onwhole<helmetsummaryrepopage>(w);
        // Two states were picked but only one pass through the pages was made; Next from its
        // summary leads on to the locale summary.
        next(w);
        onwhole<localesummaryrepopage>(w);
        closeAll(w);
    });
}

TEST_F(WholePages, TheCrashCostWizardForOneState) {
    opendrumsey([&](analysiswizardform& w) {
        onwhole<crashinitialpage>(w);
        next(w);
        stateselectionpage& s = onwhole<stateselectionpage>(w);
        pick(*s.cntSingleStateMoverList, {"Ohio"});
        whole(w);
        next(w);
        onwhole<crashfatalitiespage>(w);
        next(w);
        onwhole<crashpdopage>(w);
        next(w);
        onwhole<crashinjuriespage>(w);
        next(w);
        onwhole<drumseypage>(w);
        next(w);
        onwhole<crashinitialrepopage>(w);
        next(w);
        onwhole<crashsummaryrepopage>(w);
        closeAll(w);
    });
}

TEST_F(WholePages, TheCrashCostWizardForARegionAndALocality) {
    opendrumsey([&](analysiswizardform& w) {
        next(w);
        stateselectionpage& s = on<stateselectionpage>(w);
        choose(*s.opgLocale, stateselectionpage::UserRegion);
        pick(*s.cntMultiStateMoverList, {"Iowa", "Ohio"});
        type(*s.cntKortaRegionInput->txtRegLoc, "corn belt");
        whole(w, "a region");
        next(w);
        // Six pages lie between the state page and the locale summary: fatalities, PDO, injuries,
        // drumseypage, the input summary and the results. They are read as they open, without
        // trying their options.
        for (int i = 0; i < 6; ++i) {
            whole(w);
            next(w);
        }
        onwhole<crashlocalesummaryrepopage>(w);
        closeAll(w);
    });
    opendrumsey([&](analysiswizardform& w) {
        next(w);
        stateselectionpage& s = on<stateselectionpage>(w);
        choose(*s.opgLocale, stateselectionpage::LocalJurisdiction);
        pick(*s.cntSingleStateMoverList, {"Ohio"});
        type(*s.cntKortaLocalInput->txtRegLoc, "franklin county");
        whole(w, "a locality");
        next(w);
        crashfatalitiespage& f = onwhole<crashfatalitiespage>(w);
        choose(*f.opgDistribution, 3);
        type(*f.txtTotFatalities, "120");
        type(*f.txtDistYear, "2004");
        whole(w);
        next(w);
        // The fatalities page is already done, so four remain before the results: PDO, injuries,
        // drumseypage and the input summary. A page added to the wizard changes this count and the
        // six above.
        for (int i = 0; i < 4; ++i) {
            whole(w);
            next(w);
        }
        onwhole<crashsummaryrepopage>(w);
        closeAll(w);
    });
}

} // namespace
