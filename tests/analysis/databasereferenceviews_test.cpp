// The reference database of the run tree gives the calculators the same rows as its sources.
#include "analysis/databasereferenceviews.h"
#include "analysis/drumseycalc.h"
#include "analysis/velkarcalc.h"
#include "csvreferenceviews.h"
#include "platform/data/database.h"
#include "platform/error.h"
#include "platform/ui/scriptedui.h"
#include "support/paths.h"

#include <gtest/gtest.h>

namespace {

// Holds the database views and the CSV views side by side, so that a test can send both the same
// request and compare the answers.
class ReferenceDatabase : public ::testing::Test {
protected:
    ReferenceDatabase() : db(rt::Database::open(testpaths::runDir() + "/DATA/BELTDAT.DBC")), views(*db) {}

    // The same rows: the same fields in the same order, the same numbers and texts.
    static void expectSameRows(const ReferenceRows& a, const ReferenceRows& b) {
        // A failed ASSERT here leaves only this helper, not the calling test, which goes on with
        // its next check. It does keep the loops below from reading past the shorter side.
        ASSERT_EQ(a.size(), b.size());
        for (int r = 0; r < a.size(); ++r) {
            ASSERT_EQ(a[r].count(), b[r].count()) << "row " << r;
            for (int i = 0; i < a[r].count(); ++i) {
                EXPECT_EQ(a[r].fields()[i].first, b[r].fields()[i].first);
                const rt::Value x = a[r].at(i), y = b[r].at(i);
                // The CSV side decides how a field is compared. Where it holds a number or null,
                // both sides are compared as doubles, so an empty database field need not be null
                // as long as it converts to the same number. Texts are compared without their
                // outer spaces.
                if (y.isNumber() || y.isNull())
                    EXPECT_EQ(x.toDouble(), y.toDouble()) << a[r].fields()[i].first.toStdString();
                else
                    EXPECT_EQ(x.toString().trimmed(), y.toString().trimmed());
            }
        }
    }

    rt::ui::ScriptedUi ui;
    // Must stay declared before views, which is built from *db; members are built in this order
    // and destroyed in reverse, so the database outlives the views.
    std::unique_ptr<rt::Database> db;
    DatabaseReferenceViews views;
    CsvReferenceViews sources;
};

TEST_F(ReferenceDatabase, EveryViewGivesTheRowsOfItsSource) {
    // Each view with the parameters its callers set; a state with rows everywhere (Alabama) and
    // one missing from the fatalities and locality tables (Wyoming).
    struct Case {
        // The two flags say which optional parameters are set. For example, v_Fats gets the year
        // 2003 and a state, v_AvgCosts the year 2002 and the cost year 2003.
        const char* view;
        int year;
        bool state;
        bool costYear;
    };
    const Case cases[] = {
        {"v_Velkar", 2001, false, false},    {"v_MotorCyc", 2001, false, false},
        {"v_Fats", 2003, true, false},       {"v_BeltCost", 2002, true, false},
        {"v_PDO_Stats", 2001, true, false},  {"v_InjurySeverity", 2001, false, false},
        {"v_Mot_AISDist", 2001, false, false}, {"v_InjAdjVII", 2001, false, false},
        {"v_CrashInjAdj", 2001, false, false}, {"v_KABCOTrans", 2001, false, false},
        {"v_MCKabco", 2001, false, false},   {"v_AlcoKABCO", 2001, false, false},
        {"v_Velkar2", 2003, true, false},    {"v_FatRates", 2003, true, false},
        {"v_ElQuad", 2001, false, false},    {"v_EInfo", 2001, false, false},
        {"v_Quad", 2001, false, false},      {"v_E_Avg", 2003, false, false},
        {"v_MCAvg_E", 2003, false, false},   {"v_AvgCosts", 2002, false, true},
        {"v_CrshAlcoCosts", 2002, false, true}, {"v_PolyUF", 2001, false, false},
        {"v_AlcoRates", 2001, false, false}, {"v_AlcoRules", 2001, false, false},
        {"v_AlcoUnAdj", 2001, false, false}, {"v_AlcoWeights", 2001, false, false},
        {"v_AlcoStat", 2001, false, false},
    };
    for (const Case& c : cases) {
        for (const char* state : {"Alabama", "Wyoming"}) {
            SCOPED_TRACE(std::string(c.view) + " " + state);
            ViewParameters p;
            p.vp_nyear = c.year;
            if (c.state) p.vp_cstate = state;
            if (c.costYear) p.vp_ncostyear = 2003;
            const ReferenceRows fromDb = views.requery(c.view, p);
            expectSameRows(fromDb, sources.requery(c.view, p));
            // Two empty results would compare as equal, so the emptiness is checked as well: rows
            // may be missing only for Wyoming in these two views.
            const bool missing = QString(state) == "Wyoming" &&
                                 (QString(c.view) == "v_Fats" || QString(c.view) == "v_BeltCost");
            EXPECT_EQ(fromDb.isEmpty(), missing);
        }
    }
    // Another year selects nothing.
    ViewParameters other;
    other.vp_nyear = 1999;
    EXPECT_TRUE(views.requery("v_Velkar", other).isEmpty());
}

// The two sources differ here: the CSV views skip the state filter when no state is set, while the
// database view refuses to run.
TEST_F(ReferenceDatabase, AParameterTheViewNeedsAndNobodySetIsAnError) {
    ViewParameters p;
    p.vp_nyear = 2003;
    try {
        views.requery("v_Fats", p);
        FAIL() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), rt::errc::VariableNotFound);
    }
}

// A run over every state gives the same figures from the database as from its sources.
TEST_F(ReferenceDatabase, CalculatorsComputeTheSameFromEitherSource) {
    // Runs a calculator through a whole load for one state and flattens its results into one list,
    // so that a single comparison covers them all.
    const auto figures = [](acalcmain& calc, const QString& state) {
        calc.cselectedstate = state;
        // Comes before getstatefatdata, which takes nnonfatrate from the state view's current row.
        calc.cursor(calc.cstatealias).locate(calc.cstatefld, state);
        calc.getstatefatdata();
        calc.getinjuriesdata();
        calc.getkabcodata();
        calc.getusageratesdata();
        calc.getcostdata();
        // The multipliers are set after getcostdata, which puts the locale one back to 1 and
        // supplies the state's default, and before makecostfinalarray, which multiplies the unit
        // costs by both.
        calc.necomultiplier = 1;
        calc.nlocalemultiplier = calc.nlocaleuseddefaultmultiplier;
        calc.makecostfinalarray();
        calc.getsummaryrepodata();
        QList<double> out{calc.nfspcratio, calc.nrspcratio, calc.nfsltratio, calc.nrsltratio,
                          calc.nnonfatrate, calc.ntotfatalities, calc.nevalue, calc.npolyufa,
                          calc.npolyufb, calc.nlocaledefaultmultiplier};
        // Every element is appended row by row, so an array with a different number of elements
        // also makes the lists differ.
        for (const CalcArray<double>* a : {&calc.afatrates, &calc.aeavg, &calc.akabco,
                                           &calc.ainjuryseverity, &calc.ainjuryadj, &calc.afinalcost})
            for (int r = 1; r <= a->rows(); ++r)
                for (int c = 1; c <= a->cols(); ++c) out << (*a)(r, c);
        return out;
    };
    // Each calculator is kept for the whole run over the states, so anything carried over from one
    // state to the next is part of the comparison.
    velkarcalc fromDb(views), fromCsv(sources);
    drumseycalc crashFromDb(views), crashFromCsv(sources);
    // The state view has to be loaded once in each calculator before figures can locate a state in
    // it.
    for (acalcmain* c : {static_cast<acalcmain*>(&fromDb), static_cast<acalcmain*>(&fromCsv),
                         static_cast<acalcmain*>(&crashFromDb), static_cast<acalcmain*>(&crashFromCsv)})
        c->requerystatedata();
    // The states come from the CSV side, so a state lacking in the database is still tried.
    for (const QString& state : sources.states("v_Velkar", "State")) {
        SCOPED_TRACE(state.toStdString());
        // The doubles must be exactly equal, without a tolerance: both sides do the same
        // arithmetic, so a difference points to the data read.
        EXPECT_EQ(figures(fromDb, state), figures(fromCsv, state));
        EXPECT_EQ(figures(crashFromDb, state), figures(crashFromCsv, state));
    }
}

} // namespace
