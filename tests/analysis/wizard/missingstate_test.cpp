// A state the reference data know only by name (its row of the state view, and nothing in the
// views of fatalities, observed and fatal-crash usage and locality costs) goes through every
// page of the belt-use wizard on the user's own figures: each page offers no default it cannot
// fill, says what it needs where it has a message for it, and the results are those of the same
// figures typed for a state whose data are all there. The helmet-use wizard likewise, for a
// state without motorcycle fatalities and locality costs. A local jurisdiction has no reference
// fatalities either, whatever its state holds.
#include "byhand.h"
#include "pagefixture.h"

#include "analysis/formenvironment.h"
#include "analysis/kortaregionselection.h"
#include "analysis/helmetratespage.h"
#include "analysis/referencecopy.h"
#include "menus/qvmenu.h"

#include <QFile>

using namespace wizardtest;

namespace {

struct MissingState : PageFixture {
    void SetUp() override {
        PageFixture::SetUp();
        QVMENU();
    }
    // The run tree's reference database becomes the copy's.
    void install(ReferenceCopy& copy) {
        QString errors;
        ASSERT_TRUE(copy.makeDatabase(&errors)) << errors.toStdString();
        ASSERT_TRUE(QFile::remove(tree->file("DATA/BELTDAT.DBC")));
        ASSERT_TRUE(QFile::copy(copy.folder() + "/BELTDAT.DBC", tree->file("DATA/BELTDAT.DBC")));
    }
    // From the state page on, the user's own figures on every page that takes them; `missing`:
    // the state has no reference data, and each page is checked to offer none.
    Results userfigures(analysiswizardform& w, bool missing) {
        next(w);
        fatalitiespage& f = on<fatalitiespage>(w);
        if (missing) {
            EXPECT_FALSE(f.opgDistribution->button(1)->isEnabled());
            EXPECT_EQ(f.option(), 2);
            EXPECT_EQ(number(*f.txtTotFatalities), 0);
            EXPECT_EQ(number(*f.txtDistYear), 0);
            ui.messageBox.forget();
            next(w);
            EXPECT_EQ(ui.messageBox.last().text, "Please Enter Fatalities Data");
            // A total to distribute finds no shares to spread it by.
            choose(*f.opgDistribution, 3);
            type(*f.txtTotFatalities, "100");
            type(*f.txtDistYear, "2003");
            next(w);
            EXPECT_EQ(ui.messageBox.last().text, "Please Enter Fatalities Data");
            EXPECT_EQ(&on<fatalitiespage>(w), &f);
        }
        choose(*f.opgDistribution, 2);
        type(*f.txtFSPC, "60");
        type(*f.txtRSPC, "5");
        type(*f.txtFSLT, "30");
        type(*f.txtRSLT, "5");
        type(*f.txtDistYear, "2003");
        next(w);
        on<injuriespage>(w);
        next(w);
        usageratespage& u = on<usageratespage>(w);
        if (missing) {
            // Neither path has the state's base rate.
            for (int path : {2, 1}) {
                choose(*u.opgRateSource, path);
                EXPECT_FALSE(u.opgDefaultData->button(1)->isEnabled()) << path;
                EXPECT_EQ(u.source(), 2) << path;
                EXPECT_EQ(number(*u.txtObsFatBaseObsrved), 0) << path;
            }
        } else {
            choose(*u.opgDefaultData, 2);
        }
        type(*u.txtObsFatBaseYear, "2003");
        type(*u.txtObsFatBaseObsrved, "60");
        type(*u.txtObsFatCurrObsrved, "70");
        type(*u.txtObsFatFutureObsrved, "85");
        next(w);
        costspage& c = on<beltcostpage>(w);
        // Without the state's locality cost the default factor is 1.
        if (missing) EXPECT_DOUBLE_EQ(number(*c.txtLocaleDefault), 1);
        choose(*c.opgLocale, 3);
        type(*c.txtLocaleUsed, "1.1");
        next(w);
        on<initialrepopage>(w);
        next(w);
        return shown(on<summaryrepopage>(w));
    }
};

TEST_F(MissingState, TheBeltUseWizardTakesTheUsersFiguresOnEveryPage) {
    // Wyoming with all its data, on the same typed figures.
    Results typed;
    openvelkar([&](analysiswizardform& w) {
        next(w);
        pick(*on<stateselectionpage>(w).cntSingleStateMoverList, {"Wyoming"});
        typed = userfigures(w, false);
        closeAll(w);
    });
    ASSERT_GT(typed.fatal, 0);
    ASSERT_GT(typed.saving, 0);
    ReferenceCopy copy;
    for (const char* view : {"v_Fats", "v_Velkar2", "v_FatRates", "v_BeltCost"}) copy.dropState(view, "Wyoming");
    install(copy);
    ui.messageBox.forget();
    openvelkar([&](analysiswizardform& w) {
        next(w);
        pick(*on<stateselectionpage>(w).cntSingleStateMoverList, {"Wyoming"});
        EXPECT_EQ(userfigures(w, true), typed);
        closeAll(w);
    });
    // The pages' own messages only, and the close question: no data fault, nothing logged.
    EXPECT_EQ(boxes().join("|").toStdString(),
              "Please Enter Fatalities Data|Please Enter Fatalities Data|Do you want to save current selections?");
    EXPECT_EQ(loggedErrors(), 0);
}

TEST_F(MissingState, TheHelmetUseWizardSaysSoAndTakesTheUsersTotal) {
    ReferenceCopy copy;
    copy.dropState("v_BeltCost", "Wyoming");
    install(copy);
    FormEnvironment env("QVHelmetUseEnvironment", copy.settings());
    ASSERT_TRUE(env.loaded);
    const Results expected = helmetbyhand(env.views(), "Wyoming", 150, 90);
    ASSERT_GT(expected.fatal, 0);
    openhelmet([&](analysiswizardform& w) {
        pick(*on<stateselectionpage>(w).cntSingleStateMoverList, {"Wyoming"});
        next(w);
        fatalitiespage& f = on<helmetfatalitiespage>(w);
        EXPECT_EQ(boxes().join("|").toStdString(), "Could not find Fatalities data for state : Wyoming");
        EXPECT_FALSE(f.opgDistribution->button(1)->isEnabled());
        EXPECT_EQ(f.option(), 3);
        type(*f.txtTotFatalities, "150");
        type(*f.txtDistYear, "2001");
        next(w);
        on<injuriespage>(w);
        next(w);
        helmetratespage& h = on<helmetratespage>(w);
        for (int r = 1; r <= 3; ++r) type(*h.box(r, 3), "90");
        next(w);
        EXPECT_DOUBLE_EQ(number(*on<beltcostpage>(w).txtLocaleDefault), 1);
        next(w);
        on<helmetinitialrepopage>(w);
        next(w);
        EXPECT_EQ(shown(on<helmetsummaryrepopage>(w)), expected);
        closeAll(w);
    });
    EXPECT_EQ(loggedErrors(), 0);
}

TEST_F(MissingState, ALocalJurisdictionTypesItsOwnFatalities) {
    openvelkar([&](analysiswizardform& w) {
        next(w);
        stateselectionpage& s = on<stateselectionpage>(w);
        choose(*s.opgLocale, 4);
        pick(*s.cntSingleStateMoverList, {"Ohio"});
        type(*s.cntKortaLocalInput->txtRegLoc, "Franklin County");
        next(w);
        fatalitiespage& f = on<fatalitiespage>(w);
        EXPECT_FALSE(f.opgDistribution->button(1)->isEnabled());
        EXPECT_EQ(f.option(), 2);
        EXPECT_EQ(number(*f.txtTotFatalities), 0);
        EXPECT_EQ(w.windowTitle(), "Select Target Population in FRANKLIN COUNTY, Ohio - Fatalities");
        // Ohio's own counts are not offered, and no data fault is told.
        EXPECT_TRUE(boxes().isEmpty()) << boxes().join("|").toStdString();
        type(*f.txtFSPC, "12");
        type(*f.txtDistYear, "2003");
        next(w);
        EXPECT_EQ(w.calculator()->ntotfatalities, 12);
        EXPECT_EQ(w.calculator()->ainitrep(1, 2).toString(), "USER");
        closeAll(w);
    });
}

} // namespace
