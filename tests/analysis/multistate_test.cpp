// Every state of the reference data through each calculator, as a run over several states does:
// from the reference tables, and through the wizard form's data environment.
#include "analysis/drumseycalc.h"
#include "analysis/helmetusecalc.h"
#include "analysis/velkarcalc.h"
#include "calcfixture.h"
#include "formenvironment.h"
#include "recordingreferenceviews.h"
#include "referencecopy.h"

#include <cmath>
#include <memory>
#include <stdexcept>

namespace {

enum class Source { Tables, Environment };

class AllStates : public CalcFixture, public ::testing::WithParamInterface<Source> {
protected:
    // The views the calculator reads: the reference tables, or the views open in the form's
    // environment, which the form's loader makes as the wizard does; from the shipped data, or
    // from a copy of the test's own.
    ReferenceViews& source(const char* environment, ReferenceCopy* copy = nullptr) {
        if (copy) {
            QString errors;
            if (!copy->makeDatabase(&errors)) throw std::runtime_error(errors.toStdString());
            tables = std::make_unique<CsvReferenceViews>(copy->folder());
        }
        if (GetParam() == Source::Tables) {
            recorder = std::make_unique<RecordingReferenceViews>(tables ? *tables : views);
        } else {
            form = std::make_unique<FormEnvironment>(
                environment, copy ? copy->settings() : QMap<QString, QString>());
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

    std::unique_ptr<CsvReferenceViews> tables;
    std::unique_ptr<FormEnvironment> form;
    std::unique_ptr<RecordingReferenceViews> recorder;
};

TEST_P(AllStates, BeltCalculatorRunsWithoutAMessage) {
    velkarcalc calc(source("QVVelkarEnvironment"));
    runVelkar(calc);
    EXPECT_EQ(calc.cursor(calc.cstatealias).count(), views.states("v_Velkar", "State").size());
    EXPECT_EQ(messages(), QStringList());
}

// The shipped motorcycle view has no state's fatalities yet, so the run is over a copy that
// gives every state a count of its own (10 + 7 x its place in the list): each state's figures
// are that state's row, and its costs in force are the unit costs times its locale multiplier.
TEST_P(AllStates, HelmetCalculatorLoadsEachStatesOwnFigures) {
    ReferenceCopy copy;
    copy.edit("v_MotorCyc", [](rt::CsvTable& t) {
        for (int i = 0; i < t.rows.size(); ++i) t.rows[i][t.column("fatals")] = QString::number(10 + 7 * i);
    });
    helmetusecalc calc(source("QVHelmetUseEnvironment", &copy));
    calc.requerystatedata();
    const rt::CsvTable motorcycles = rt::CsvTable::read(copy.folder() + "/v_MotorCyc.csv");
    const rt::CsvTable effectiveness = rt::CsvTable::read(copy.folder() + "/v_MCAvg_E.csv");
    const QStringList& helmet = effectiveness.rows.first();
    const rt::CsvTable costs = rt::CsvTable::read(copy.folder() + "/v_AvgCosts.csv");
    const double fatalTotal = costs.rows.last()[costs.column("FATAL")].toDouble();
    ASSERT_EQ(calc.cursor(calc.cstatealias).count(), motorcycles.rows.size());
    for (int i = 0; i < motorcycles.rows.size(); ++i) {
        const QStringList& row = motorcycles.rows[i];
        const QString state = row[motorcycles.column("State")];
        SCOPED_TRACE(state.toStdString());
        calc.cselectedstate = state;
        ASSERT_TRUE(calc.cursor(calc.cstatealias).locate(calc.cstatefld, state));
        calc.getstatefatdata();
        calc.getinjuriesdata();
        calc.getkabcodata();
        calc.getusageratesdata();
        EXPECT_EQ(calc.ntotfatalities, 10 + 7 * i);
        EXPECT_EQ(calc.nstatetotfatalities, 10 + 7 * i);
        EXPECT_DOUBLE_EQ(calc.nnonfatrate, row[motorcycles.column("NonFatRat_Const")].toDouble());
        EXPECT_DOUBLE_EQ(calc.ndefaultusagerate, row[motorcycles.column("use")].toDouble());
        EXPECT_DOUBLE_EQ(calc.aeavg(1, 1), helmet[effectiveness.column("fatals")].toDouble());
        EXPECT_DOUBLE_EQ(calc.aeavg(1, 2), helmet[effectiveness.column("mais2_5")].toDouble());
        EXPECT_DOUBLE_EQ(calc.aeavg(1, 3), helmet[effectiveness.column("mais_1")].toDouble());
        calc.getcostdata();
        calc.necomultiplier = 1;
        calc.nlocalemultiplier = calc.nlocaleuseddefaultmultiplier;
        calc.makecostfinalarray();
        expectFinite(calc.afinalcost);
        EXPECT_NEAR(calc.afinalcost(calc.ncosttotrows, 7),
                    fatalTotal * calc.nlocaleuseddefaultmultiplier, 1e-6);
        EXPECT_GT(calc.afinalcost(calc.ncosttotrows, 7), 0);
        calc.getsummaryrepodata();
    }
    EXPECT_EQ(messages(), QStringList());
}

// The crash-cost calculator reports the states that the locality cost view has no row for (the
// page then asks for the user's fatalities) and nothing else. Every state of the shipped data
// has its row, so the run is over a copy without Alaska's and Wyoming's.
TEST_P(AllStates, CrashCalculatorReportsOnlyStatesWithoutFatalities) {
    ReferenceCopy copy;
    for (const char* state : {"Alaska", "Wyoming"}) copy.dropState("v_BeltCost", state);
    drumseycalc calc(source("QVDrumseyEnvironment", &copy));
    calc.requerystatedata();
    for (const QString& state : views.states("v_Velkar", "State")) {
        SCOPED_TRACE(state.toStdString());
        calc.cselectedstate = state;
        ASSERT_TRUE(calc.cursor(calc.cstatealias).locate(calc.cstatefld, state));
        calc.getstatefatdata();
        const bool missing = state == "Alaska" || state == "Wyoming";
        EXPECT_EQ(calc.ntotfatalities > 0, !missing);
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
    EXPECT_EQ(messages(), (QStringList{"Could not find Fatalities data for state : Alaska",
                                       "Could not find Fatalities data for state : Wyoming"}));
}

INSTANTIATE_TEST_SUITE_P(Sources, AllStates,
                         ::testing::Values(Source::Tables, Source::Environment),
                         [](const auto& info) {
                             return info.param == Source::Tables ? "FromTheTables"
                                                                 : "ThroughTheEnvironment";
                         });

} // namespace
