// Loading the reference data into the base calculator.
#include "analysis/velkarcalc.h"
#include "calcfixture.h"
#include "platform/ui/services.h"

#include <QDate>

namespace {

// The fixture swaps two of the build's views for small tables and loads the state view before each
// test, so v_Velkar is always the first entry in views.requeries. Views that are not replaced come
// from the build's reference tables.
class Loading : public CalcFixture {
protected:
    void SetUp() override {
        // The tables must be in place before the calculator asks for them, because a requery
        // builds its rows from the table held at that moment.
        views.setTable("v_Velkar", "year,State,Region,Velkar_NonFatRat\n"
                                   "2001,Ohio,5,67.77\n2001,Iowa,7,50.5\n2001,Utah,8,40\n");
        // Ohio: shares of all 200 fatalities; Utah: no fatalities at all; Iowa: no row.
        views.setTable("v_Fats", "state,year,allf,fspcf,rspcf,fsltvf,rsltvf,status\n"
                                 "Ohio,2002,999,1,1,1,1,other year\n"
                                 "Ohio,2003,200,50,10,30,6,x\n"
                                 "Utah,2003,0,0,0,0,0,x\n");
        calc.requerystatedata();
    }
    // Sets both things a state's load depends on: cselectedstate, which is passed on as the state
    // parameter, and the current row of the state view, from which nnonfatrate is taken. Setting
    // only one would mix the figures of two states.
    void workOn(const QString& state) {
        calc.cselectedstate = state;
        calc.cursor(calc.cstatealias).locate(calc.cstatefld, state);
    }
    // The base fixture's views exist before this member and outlive it, and the calculator's
    // requeries are recorded in that same object.
    velkarcalc calc{views};
};

TEST_F(Loading, StateViewIsRequeriedForEveryStateAndStandsOnItsFirstRow) {
    // The pointer leads into views.requeries, so it should be fetched again after any further
    // load, which may move the list's entries.
    const auto* r = lastRequery("v_Velkar");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->parameters.vp_nyear, 2001);
    // With no state set the state filter is skipped, which is why all three rows arrive.
    EXPECT_FALSE(r->parameters.vp_cstate.has_value());
    EXPECT_EQ(calc.cursor("v_Velkar").count(), 3);
    EXPECT_EQ(calc.cursor("v_Velkar").text("State"), "Ohio");
}

// Ohio's 2002 row is a decoy: if the year were ignored and that row taken, the first share would
// be 1 / 999 instead of 50 / 200.
TEST_F(Loading, FatalitySharesAreFractionsOfAllTheStatesFatalities) {
    workOn("Ohio");
    calc.getstatefatdata();
    // allf = 200: fspcf 50 / 200 = 0.25, rspcf 10 / 200 = 0.05, fsltvf 30 / 200 = 0.15,
    // rsltvf 6 / 200 = 0.03 (together 0.48: the groups need not cover every fatality).
    EXPECT_DOUBLE_EQ(calc.nfspcratio, 0.25);
    EXPECT_DOUBLE_EQ(calc.nrspcratio, 0.05);
    EXPECT_DOUBLE_EQ(calc.nfsltratio, 0.15);
    EXPECT_DOUBLE_EQ(calc.nrsltratio, 0.03);
    // Non-fatal injuries per fatality from the state view's current row.
    EXPECT_DOUBLE_EQ(calc.nnonfatrate, 67.77);
    const auto* r = lastRequery("v_Fats");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->parameters.vp_nyear, 2003);
    EXPECT_EQ(r->parameters.vp_cstate.value_or(""), "Ohio");
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(Loading, SameStateAgainKeepsTheSharesWithoutARequery) {
    workOn("Ohio");
    calc.getstatefatdata();
    calc.nfspcratio = 0.9; // would be overwritten by a reload
    calc.getstatefatdata();
    EXPECT_EQ(requeryCount("v_Fats"), 1);
    EXPECT_DOUBLE_EQ(calc.nfspcratio, 0.9);
    workOn("Utah");
    calc.getstatefatdata();
    // The change of state is what triggers the second requery; the repeated call for Ohio above
    // added none.
    EXPECT_EQ(requeryCount("v_Fats"), 2);
}

TEST_F(Loading, NoRowOrNoFatalitiesGivesZeroSharesWithoutAMessage) {
    for (const char* state : {"Iowa", "Utah"}) {
        // Ohio is loaded first so that the shares are not zero (together 0.48) when the state
        // changes. Without this step, a load that merely left old shares standing could pass.
        workOn("Ohio");
        calc.getstatefatdata();
        workOn(state);
        calc.getstatefatdata();
        // The exact comparison also catches a division by Utah's zero fatalities: 0 / 0 would give
        // NaN, which equals nothing.
        EXPECT_EQ(calc.nfspcratio + calc.nrspcratio + calc.nfsltratio + calc.nrsltratio, 0.0)
            << state;
    }
    EXPECT_DOUBLE_EQ(calc.nnonfatrate, 40); // Utah's row of the state view
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(Loading, InjuryDataAreLoadedOncePerCalculator) {
    calc.getinjuriesdata();
    // The build's shares: AIS_1 to AIS_5 = 0.8664, 0.0885, 0.0320, 0.0096, 0.0035 (sum 1.0);
    // unreported factors MAIS_1 to MAIS_5 = 0.90, 0.35, 0.15, 0.07, 0.04 (sum 1.51).
    const double severity[5] = {0.8664, 0.0885, 0.032, 0.0096, 0.0035};
    const double adj[5] = {0.9, 0.35, 0.15, 0.07, 0.04};
    for (int i = 1; i <= 5; ++i) {
        EXPECT_DOUBLE_EQ(calc.ainjuryseverity(i), severity[i - 1]);
        EXPECT_DOUBLE_EQ(calc.ainjuryadj(i), adj[i - 1]);
    }
    // The sums are compared with a tolerance because adding five decimal fractions in binary can
    // leave a tiny rounding error.
    EXPECT_NEAR(calc.ntotinjuryseverity, 1.0, 1e-12);
    EXPECT_NEAR(calc.ntotinjuryadj, 1.51, 1e-12);
    EXPECT_EQ(lastRequery("v_InjurySeverity")->parameters.vp_nyear, 2001);
    EXPECT_EQ(lastRequery("v_InjAdjVII")->parameters.vp_nyear, 2001);
    // Swapping the table after the first load makes a second load visible: it would turn the first
    // share from 0.8664 into 1 and raise the requery count to 2.
    views.setTable("v_InjurySeverity", "year,AIS_1,AIS_2,AIS_3,AIS_4,AIS_5\n2001,1,1,1,1,1\n");
    calc.getinjuriesdata();
    EXPECT_EQ(requeryCount("v_InjurySeverity"), 1);
    EXPECT_DOUBLE_EQ(calc.ainjuryseverity(1), 0.8664);
}

// The array is turned against the view: MAIS_1 to MAIS_5 become rows 1 to 5 and ord picks the
// column. Row A with ord 2 thus puts its 0.4 into akabco(1, 2) and its 0.02 into akabco(5, 2).
TEST_F(Loading, KabcoRowsGoToTheColumnOfTheirOrderNumber) {
    // X has an order number beyond the columns and N has none, which the view gives as null. Both
    // are reported in row order and skipped, and the rows after them are still loaded.
    views.setTable("v_KABCOTrans", "year,kabco,ord,MAIS_1,MAIS_2,MAIS_3,MAIS_4,MAIS_5\n"
                                   "2001,A,2,0.4,0.3,0.18,0.05,0.02\n"
                                   "2001,X,9,1,1,1,1,1\n"
                                   "2001,N,,1,1,1,1,1\n"
                                   "2001,B,3,0.5,0.2,0.05,0.01,0\n"
                                   "2001,B2,3,0.6,0.1,0,0,0\n");
    calc.getkabcodata();
    EXPECT_EQ(messages(), (QStringList{"Data Error : Injuries Adjustment Data for element 'X' is not set!!",
                                     "Data Error : Injuries Adjustment Data for element 'N' is not set!!"}));
    const double a[5] = {0.4, 0.3, 0.18, 0.05, 0.02};
    const double b2[5] = {0.6, 0.1, 0, 0, 0}; // the later row with ord 3 stands
    for (int r = 1; r <= 5; ++r) {
        EXPECT_DOUBLE_EQ(calc.akabco(r, 2), a[r - 1]);
        EXPECT_DOUBLE_EQ(calc.akabco(r, 3), b2[r - 1]);
        // The columns no valid row names must stay zero, which also shows that the ones from X and
        // N were not written anywhere among the seven.
        for (int c : {1, 4, 5, 6, 7}) EXPECT_EQ(calc.akabco(r, c), 0.0);
    }
    calc.getkabcodata();
    EXPECT_EQ(requeryCount("v_KABCOTrans"), 1);
}

TEST_F(Loading, DataMessagesArePlainOkBoxesUnderTheDefaultTitle) {
    rt::ui::services().setDefaultTitle("QV");
    // An ord of 8 lies just past column 7, so this single row gives exactly one message.
    views.setTable("v_KABCOTrans", "year,kabco,ord,MAIS_1,MAIS_2,MAIS_3,MAIS_4,MAIS_5\n"
                                   "2001,U,8,0,0,0,0,0\n");
    calc.getkabcodata();
    ASSERT_EQ(ui.messageBox.shown().size(), 1);
    EXPECT_EQ(ui.messageBox.last().style, 0); // OK only, no icon
    EXPECT_EQ(ui.messageBox.last().title, "QV");
}

TEST_F(Loading, UsageRatesOfTheWorkingState) {
    views.setTable("v_FatRates", "state,year,rate1,rate2,rate3,rate4,rate5,rate6,rate7,rate8,rate9\n"
                                 "Ohio,2003,11,12,13,14,15,16,17,18,19\n");
    // An E value of its own: the calculator takes the year's row, not the shipped figure.
    views.setTable("v_EInfo", "year,value\n2000,0.5\n2001,1.0\n");
    workOn("Ohio");
    calc.getusageratesdata();
    // The year, then the nine rates in index order.
    EXPECT_EQ(calc.afatrates(1), 2003);
    // Rates sit one place after their number because the year takes index 1: rate1 = 11 is at
    // index 2 and rate9 = 19 at index 10.
    for (int i = 2; i <= 10; ++i) EXPECT_EQ(calc.afatrates(i), 9 + i);
    EXPECT_DOUBLE_EQ(calc.nevalue, 1.0);
    // The build's effectiveness: FSPC 0.45 / 0.50 / 0.10, RSLTV 0.73 / 0.65 / 0.10.
    EXPECT_DOUBLE_EQ(calc.aeavg(1, 1), 0.45);
    EXPECT_DOUBLE_EQ(calc.aeavg(1, 2), 0.50);
    EXPECT_DOUBLE_EQ(calc.aeavg(4, 1), 0.73);
    EXPECT_DOUBLE_EQ(calc.aeavg(4, 3), 0.10);
    EXPECT_DOUBLE_EQ(calc.ae_fffat_adj(2), 1.0);
    QStringList order;
    // The list pins the order of the loads as well as their number; mid(1) drops the state view's
    // requery made in SetUp.
    for (const auto& r : views.requeries) order << r.view;
    EXPECT_EQ(order.mid(1), (QStringList{"v_Velkar2", "v_FatRates", "v_ElQuad", "v_EInfo",
                                         "v_Quad", "v_E_Avg"}));
    EXPECT_EQ(lastRequery("v_Velkar2")->parameters.vp_cstate.value_or(""), "Ohio");
    EXPECT_EQ(lastRequery("v_E_Avg")->parameters.vp_nyear, 2003);
    EXPECT_EQ(lastRequery("v_Quad")->parameters.vp_nyear, 2001);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(Loading, NoFatalUsageRowLeavesZeros) {
    workOn("Iowa");
    views.setTable("v_FatRates", "state,year,rate1\nOhio,2003,5\n");
    // A leftover value from an earlier state must be cleared when the new state has no row, and
    // the year at index 1 goes to zero with the rates.
    calc.afatrates(3) = 7;
    calc.getusageratesdata();
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(calc.afatrates(i), 0.0);
}

// No usage data are loaded here, so the array must have its ten elements from construction on.
TEST_F(Loading, DefaultFatalUsageRateByChosenSeatsAndVehicles) {
    // afatrates(index + 1) = index x 10, so the rate names the index picked.
    for (int i = 1; i <= 9; ++i) calc.afatrates(i + 1) = i * 10;
    struct Case {
        bool fs, rs, pc, lt;
        double rate;
    };
    // Seats and vehicles together choose the index: front seats alone give 1, 2 or 5, rear seats
    // alone 3, 4 or 6, both 7, 8 or 9, each for pc, lt or both. With no seat or no vehicle chosen
    // the rate is 0.
    const Case cases[] = {
        {true, false, true, false, 10},  {true, false, false, true, 20},
        {false, true, true, false, 30},  {false, true, false, true, 40},
        {true, false, true, true, 50},   {false, true, true, true, 60},
        {true, true, true, false, 70},   {true, true, false, true, 80},
        {true, true, true, true, 90},    {false, false, true, true, 0},
        {true, true, false, false, 0},
    };
    for (const Case& c : cases) {
        calc.lfs = c.fs;
        calc.lrs = c.rs;
        calc.lpc = c.pc;
        calc.llt = c.lt;
        EXPECT_EQ(calc.getdefaultfatalusagerate(), c.rate)
            << c.fs << c.rs << c.pc << c.lt;
    }
}

TEST_F(Loading, MissingEffectivenessGroupIsReportedAndLeftAtZero) {
    // RSPCX stands where RSPC is expected, so a match on the beginning of the code would wrongly
    // accept it.
    views.setTable("v_E_Avg", "year,index,e_fffat,e_mais2_5,e_mais1,e_fffat_adj\n"
                              "2003, FSPC ,0.45,0.5,0.1,0.9\n"
                              "2003,FSLTV,0.6,0.65,0.1,1\n"
                              "2003,RSPCX,0.44,0.5,0.1,1\n"
                              "2003,RSLTV,0.73,0.65,0.1,1\n");
    // The 0.7 shows that a missing group is reset to zero instead of keeping its earlier figure.
    calc.aeavg(3, 1) = 0.7;
    calc.getusageratesdata();
    EXPECT_EQ(messages(), QStringList{"Data Problem : E Average for RSPC not found"});
    EXPECT_DOUBLE_EQ(calc.aeavg(1, 1), 0.45); // the code is matched trimmed
    EXPECT_DOUBLE_EQ(calc.ae_fffat_adj(1), 0.9);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(calc.aeavg(3, k), 0.0);
    EXPECT_EQ(calc.ae_fffat_adj(3), 0.0);
}

TEST_F(Loading, PolynomialCoefficientsAndTheirMessages) {
    views.setTable("v_PolyUF", "year,symbol,value\n2001,alpha,0.3\n2001,A,0.9\n2001,B,1.2\n");
    calc.getsummaryrepodata();
    EXPECT_DOUBLE_EQ(calc.npolyufa, 0.3); // the first symbol beginning with A, in any case
    EXPECT_DOUBLE_EQ(calc.npolyufb, 1.2);
    // These coefficients are read again at each call, unlike the injury data, so the new A takes
    // effect at once while the missing B is only reported.
    views.setTable("v_PolyUF", "year,symbol,value\n2001,A,0.5\n");
    calc.getsummaryrepodata();
    EXPECT_DOUBLE_EQ(calc.npolyufa, 0.5);
    EXPECT_DOUBLE_EQ(calc.npolyufb, 1.2); // keeps its earlier value
    EXPECT_EQ(messages(), QStringList{"Data Error : Could not Ploy UF 'B' variable data"});
    views.setTable("v_PolyUF", "year,symbol,value\n");
    calc.getsummaryrepodata();
    // The messages add up over the test; mid(1) passes over the one from the load before.
    EXPECT_EQ(messages().mid(1), (QStringList{"Data Error : Could not Ploy UF 'A' variable data",
                                            "Data Error : Could not Ploy UF 'B' variable data"}));
}

} // namespace
