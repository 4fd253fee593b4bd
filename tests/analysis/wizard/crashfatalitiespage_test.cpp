// The crash-cost wizard's fatalities page: the state's fatality total or the user's, with its
// base year, what it refuses and what it leaves in the calculator; a state the locality cost
// view does not hold.
#include "drumseyfixture.h"

#include "../referencecopy.h"
#include "analysis/crashfatalitiespage.h"
#include "analysis/crashpdopage.h"

#include <QFile>

using namespace wizardtest;

namespace {

struct CrashFatalities : DrumseyFixture {
    crashfatalitiespage* enter(DrumseyForm& w, const QString& state) {
        choosestate(w, state);
        next(w);
        return qobject_cast<crashfatalitiespage*>(w.currentpageobject());
    }
};

TEST_F(CrashFatalities, TheStatesTotalByDefaultOrTheUsersTotalAndYear) {
    runDrumsey([&](DrumseyForm& w) {
        crashfatalitiespage* f = enter(w, "Ohio");
        ASSERT_TRUE(f);
        drumseycalc& c = calc(w);
        EXPECT_EQ(w.caption(), "Select Target Population in Ohio - Fatalities");
        // Only the total: the split and its option are out of sight, every group chosen.
        EXPECT_FALSE(f->opgDistribution->button(2)->isVisible());
        EXPECT_FALSE(f->chkPC->isVisible());
        EXPECT_FALSE(f->txtFSPC->isVisible());
        EXPECT_TRUE(c.lfs && c.lrs && c.lpc && c.llt);
        EXPECT_EQ(f->opgDistribution->button(3)->text(), "User Supplied Total Fatalities");
        // The locality cost view's fatalities of Ohio, the base year 2003; the PDO statistics
        // loaded with them.
        EXPECT_EQ(number(*f->txtTotFatalities), 1418);
        EXPECT_EQ(number(*f->txtDistYear), 2003);
        EXPECT_DOUBLE_EQ(c.npdonationalrate, 2.722);
        EXPECT_DOUBLE_EQ(c.npdounreprate, 0.5);
        next(w);
        ASSERT_TRUE(qobject_cast<crashpdopage*>(w.currentpageobject()));
        EXPECT_EQ(c.ntotfatalities, 1418);
        EXPECT_EQ(c.nbaseyear, 2003);
        EXPECT_FALSE(c.luserfatalities);
        EXPECT_EQ(c.ainitrep(1, 1).toDouble(), 1418);
        EXPECT_EQ(c.ainitrep(1, 2).toString(), "Korta Jex");
        EXPECT_EQ(c.ainitrep(15, 1).toDouble(), 0);   // no split in the crash costs

        // The user's total clears the figures; what Next refuses, in order.
        previous(w);
        choose(*f->opgDistribution, 3);
        EXPECT_EQ(number(*f->txtTotFatalities), 0);
        EXPECT_EQ(number(*f->txtDistYear), 0);
        const struct {
            const char* total;
            const char* year;
            const char* refusal;
        } steps[] = {
            {"0", "2002", "Enter fatality data before proceeding"},
            {"-5", "2002", "Enter fatality data before proceeding"},
            {"500", "0", "Please Enter Fatalities Base Year"},
        };
        for (const auto& s : steps) {
            SCOPED_TRACE(s.total);
            type(*f->txtTotFatalities, s.total);
            type(*f->txtDistYear, s.year);
            ui.messageBox.forget();
            next(w);
            EXPECT_EQ(w.currentpageobject(), f);
            EXPECT_EQ(boxes(), QStringList{s.refusal});
            EXPECT_EQ(ui.messageBox.last().style, 16);
        }
        type(*f->txtDistYear, "2002");
        next(w);
        EXPECT_EQ(c.ntotfatalities, 500);
        EXPECT_EQ(c.nbaseyear, 2002);
        EXPECT_TRUE(c.luserfatalities);
        EXPECT_EQ(c.ainitrep(1, 2).toString(), "USER");
        // Coming back keeps the typed total.
        previous(w);
        next(w);
        previous(w);
        EXPECT_EQ(number(*f->txtTotFatalities), 500);
        closeAll(w);
    });
}

TEST_F(CrashFatalities, AStateWithoutLocalityCostsAsksForTheUsersTotal) {
    ReferenceCopy copy;
    copy.dropState("v_BeltCost", "Wyoming");
    QString errors;
    ASSERT_TRUE(copy.installInto(tree->path(), &errors)) << errors.toStdString();
    runDrumsey([&](DrumseyForm& w) {
        crashfatalitiespage* f = enter(w, "Wyoming");
        ASSERT_TRUE(f);
        EXPECT_EQ(boxes(), QStringList{"Could not find Fatalities data for state : Wyoming"});
        EXPECT_EQ(ui.messageBox.last().style, 0);
        EXPECT_FALSE(f->opgDistribution->button(1)->isEnabled());
        EXPECT_EQ(f->option(), 3);
        EXPECT_EQ(number(*f->txtTotFatalities), 0);
        EXPECT_TRUE(f->txtTotFatalities->isEnabled());
        EXPECT_TRUE(f->txtDistYear->isEnabled());
        type(*f->txtTotFatalities, "150");
        type(*f->txtDistYear, "2003");
        next(w);
        EXPECT_TRUE(qobject_cast<crashpdopage*>(w.currentpageobject()));
        EXPECT_EQ(calc(w).ntotfatalities, 150);
        EXPECT_TRUE(calc(w).luserfatalities);
        closeAll(w);
    });
}

} // namespace
