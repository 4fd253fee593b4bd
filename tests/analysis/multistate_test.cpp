// Every state of the reference data through each calculator, as a run over several states does:
// from the reference tables, and through the wizard form's data environment.
#include "analysis/drumseycalc.h"
#include "analysis/helmetusecalc.h"
#include "analysis/velkarcalc.h"
#include "calcfixture.h"
#include "formenvironment.h"
#include "recordingreferenceviews.h"

#include <cmath>
#include <memory>
#include <stdexcept>

namespace {

enum class Source { Tables, Environment };

class AllStates : public CalcFixture, public ::testing::WithParamInterface<Source> {
protected:
    // The views the calculator reads: the reference tables, or the views open in the form's
    // environment, which the form's loader makes as the wizard does.
    ReferenceViews& source(const char* environment) {
        if (GetParam() == Source::Tables) {
            recorder = std::make_unique<RecordingReferenceViews>(views);
        } else {
            form = std::make_unique<FormEnvironment>(environment);
            if (!form->loaded) throw std::runtime_error("the environment did not load");
            recorder = std::make_unique<RecordingReferenceViews>(form->views());
        }
        return *recorder;
    }
    int requeries(const QString& view) const {
        return static_cast<int>(recorder->requeried.count(view));
    }

    // Works on each state of the state view in turn, as the pages would, with the state's
    // default figures: the pages' inputs are made from the loaded data.
    void runVelkar(acalcmain& calc) {
        calc.requerystatedata();
        const ReferenceRows states = calc.cursor(calc.cstatealias).rows();
        ASSERT_FALSE(states.isEmpty());
        for (const ReferenceRow& row : states) {
            const QString state = row.value(calc.cstatefld).toString().trimmed();
            SCOPED_TRACE(state.toStdString());
            calc.cselectedstate = state;
            ASSERT_TRUE(calc.cursor(calc.cstatealias).locate(calc.cstatefld, state));
            calc.getstatefatdata();
            calc.getinjuriesdata();
            calc.getkabcodata();
            calc.lfs = calc.lrs = calc.lpc = calc.llt = true;
            calc.ntotfatalities = 1000;
            calc.nfspc = calc.nfspcratio * 1000;
            calc.nrspc = calc.nrspcratio * 1000;
            calc.nfslt = calc.nfsltratio * 1000;
            calc.nrslt = calc.nrsltratio * 1000;
            for (int i = 1; i <= 5; ++i)
                calc.amaisinjtot(i) = 1000 * calc.nnonfatrate * calc.ainjuryseverity(i);
            calc.amaisinjtot(6) = calc.amaisinjtot(2) + calc.amaisinjtot(3) +
                                  calc.amaisinjtot(4) + calc.amaisinjtot(5);
            calc.getusageratesdata();
            const double observed = calc.cursor(calc.cobservedratealias).value("tab4use").toDouble();
            for (int source : {1, 2}) {
                calc.nratesource = source;
                calc.nufb = calc.getdefaultfatalusagerate();
                calc.seteavg(observed);
                for (double e : {calc.neavgfatalities, calc.neavgmais25, calc.neavgmais1}) {
                    EXPECT_TRUE(std::isfinite(e));
                    EXPECT_GE(e, 0);
                    EXPECT_LE(e, 1);
                }
            }
            calc.getcostdata();
            calc.necomultiplier = 184.0 / 179.9;
            calc.nlocalemultiplier = calc.nlocaleuseddefaultmultiplier;
            calc.makecostfinalarray();
            expectFinite(calc.afinalcost);
            EXPECT_GT(calc.afinalcost(calc.ncosttotrows, 7), 0); // the fatal grand total
            calc.getsummaryrepodata();
        }
        // National data are loaded once for the whole run.
        EXPECT_EQ(requeries(calc.cinjuryseverityalias), 1);
        EXPECT_EQ(requeries(calc.ckabcoalias), 1);
    }
    static void expectFinite(const CalcArray<double>& a) {
        for (int r = 1; r <= a.rows(); ++r)
            for (int c = 1; c <= a.cols(); ++c) EXPECT_TRUE(std::isfinite(a(r, c))) << r << "," << c;
    }

    std::unique_ptr<FormEnvironment> form;
    std::unique_ptr<RecordingReferenceViews> recorder;
};

TEST_P(AllStates, BeltCalculatorRunsWithoutAMessage) {
    velkarcalc calc(source("QVVelkarEnvironment"));
    runVelkar(calc);
    EXPECT_EQ(calc.cursor(calc.cstatealias).count(), views.states("v_Velkar", "State").size());
    EXPECT_EQ(messages(), QStringList());
}

TEST_P(AllStates, HelmetCalculatorRunsWithoutAMessage) {
    helmetusecalc calc(source("QVHelmetUseEnvironment"));
    calc.requerystatedata();
    for (const QString& state : views.states("v_MotorCyc", "State")) {
        SCOPED_TRACE(state.toStdString());
        calc.cselectedstate = state;
        ASSERT_TRUE(calc.cursor(calc.cstatealias).locate(calc.cstatefld, state));
        calc.getstatefatdata();
        calc.getinjuriesdata();
        calc.getkabcodata();
        calc.getusageratesdata();
        for (double v : {calc.ntotfatalities, calc.nnonfatrate, calc.ndefaultusagerate,
                         calc.aeavg(1, 1), calc.aeavg(1, 2), calc.aeavg(1, 3)})
            EXPECT_TRUE(std::isfinite(v));
        calc.getcostdata();
        calc.necomultiplier = 1;
        calc.nlocalemultiplier = calc.nlocaleuseddefaultmultiplier;
        calc.makecostfinalarray();
        expectFinite(calc.afinalcost);
        calc.getsummaryrepodata();
    }
    EXPECT_EQ(messages(), QStringList());
}

// The crash-cost calculator reports the states that the locality cost view has no row for (the
// page then asks for the user's fatalities) and nothing else.
TEST_P(AllStates, CrashCalculatorReportsOnlyStatesWithoutFatalities) {
    drumseycalc calc(source("QVDrumseyEnvironment"));
    calc.requerystatedata();
    const QStringList withRows = views.states("v_BeltCost", "state");
    QStringList expected;
    for (const QString& state : views.states("v_Velkar", "State")) {
        SCOPED_TRACE(state.toStdString());
        if (!withRows.contains(state))
            expected << "Could not find Fatalities data for state : " + state;
        calc.cselectedstate = state;
        ASSERT_TRUE(calc.cursor(calc.cstatealias).locate(calc.cstatefld, state));
        calc.getstatefatdata();
        calc.getinjuriesdata();
        calc.getkabcodata();
        calc.getcostdata();
        calc.necomultiplier = 1;
        calc.nlocalemultiplier = calc.nlocaleuseddefaultmultiplier;
        calc.makecostfinalarray();
        // Incidence from the loaded rates, as the injuries page would compute it.
        CalcArray<rt::Value> inc(8, 4);
        const double reported = calc.ntotfatalities * calc.nnonfatrate;
        for (int k = 1; k <= 5; ++k)
            inc(k, 3) = rt::Value(reported * calc.ainjuryseverity(k) * (1 + calc.ainjuryadj(k)));
        inc(7, 3) = rt::Value(calc.ntotfatalities);
        inc(8, 3) = rt::Value((reported + calc.ntotfatalities) * calc.npdonationalrate);
        calc.setinitrepoinjurydata(inc);
        calc.makeecocostarray();
        expectFinite(calc.aecocost);
        calc.afinalcost(calc.ncosttotrows, 2) = 12000;
        calc.makecostfinalarrayforusertotal();
        expectFinite(calc.afinalcost);
        calc.getalcoratesdata();
        calc.getalcocostsdata();
    }
    EXPECT_EQ(messages(), expected);
}

INSTANTIATE_TEST_SUITE_P(Sources, AllStates,
                         ::testing::Values(Source::Tables, Source::Environment),
                         [](const auto& info) {
                             return info.param == Source::Tables ? "FromTheTables"
                                                                 : "ThroughTheEnvironment";
                         });

} // namespace
