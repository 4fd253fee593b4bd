// The crash-cost calculator: state fatalities, user totals, economic cost and alcohol tables.
#include "analysis/drumseycalc.h"
#include "calcfixture.h"

namespace {

// Puts two states into the state view, but gives only Ohio a row in the locality cost and PDO
// views, so Iowa serves as the state with missing data. A test works on a state by selecting it
// and then calling the calculator's loaders in page order, each filling public fields that the
// test reads back. Views that neither the fixture nor the test sets answer from the build's
// tables, which is where expected figures without a table in the test come from.
class Crash : public CalcFixture {
protected:
    // The tables must be in place before requerystatedata, because workOn and the loaders use the
    // state rows that this requery brings in.
    void SetUp() override {
        views.setTable("v_Velkar", "year,State,Region,Velkar_NonFatRat\n2001,Ohio,5,60\n2001,Iowa,7,50\n");
        // The two multipliers differ (1.0 and 1.2) so that a test can tell which of the two fields
        // the calculator took.
        views.setTable("v_BeltCost", "state,year,fatals,usavgcost,crashavgcost\n"
                                     "Ohio,2002,1250,1.0,1.2\n");
        views.setTable("v_PDO_Stats", "state,year,unreported,national\nOhio,2001,0.5,2.722\n");
        calc.requerystatedata();
    }
    // Sets both things the loaders depend on: the selected name, which goes into view parameters,
    // and the position of the state cursor, from whose current row the nonfatal rate is read. The
    // state needs a row in the state view, since the result of locate is not checked here.
    void workOn(const QString& state) {
        calc.cselectedstate = state;
        calc.cursor(calc.cstatealias).locate(calc.cstatefld, state);
    }
    drumseycalc calc{views};
};

// Each figure has its own source: 1250 is the fatals field of v_BeltCost, 60 the rate in Ohio's
// row of the state view, and 0.5 and 2.722 come from v_PDO_Stats. The two requeried views are
// asked for different years, 2002 for the locality costs and 2001 for the PDO rates.
TEST_F(Crash, StateFatalitiesAndPdoRatesOfTheWorkingState) {
    workOn("Ohio");
    calc.getstatefatdata();
    EXPECT_EQ(calc.nstatetotfatalities, 1250);
    EXPECT_EQ(calc.ntotfatalities, 1250);
    EXPECT_EQ(calc.nnonfatrate, 60);
    EXPECT_DOUBLE_EQ(calc.npdounreprate, 0.5);
    EXPECT_DOUBLE_EQ(calc.npdonationalrate, 2.722);
    EXPECT_EQ(lastRequery("v_BeltCost")->parameters.vp_nyear, 2002);
    EXPECT_EQ(lastRequery("v_PDO_Stats")->parameters.vp_nyear, 2001);
    EXPECT_EQ(lastRequery("v_PDO_Stats")->parameters.vp_cstate.value_or(""), "Ohio");
    // Loading the same state again must use what is already there: the requery count stays at 1
    // after two calls.
    calc.getstatefatdata();
    EXPECT_EQ(requeryCount("v_BeltCost"), 1);
    EXPECT_TRUE(messages().isEmpty());
}

// Ohio is loaded first on purpose. Its 1250 fatalities and 2.722 national rate would show up in
// Iowa's figures if a missing row left the old values standing instead of setting them to 0.
TEST_F(Crash, StateWithoutALocalityRowIsReportedAndHasNoFatalities) {
    workOn("Ohio");
    calc.getstatefatdata();
    workOn("Iowa");
    calc.getstatefatdata();
    // The list holds exactly one message, so neither Ohio's load nor Iowa's missing PDO row adds
    // one of its own.
    EXPECT_EQ(messages(), QStringList{"Could not find Fatalities data for state : Iowa"});
    EXPECT_EQ(calc.ntotfatalities, 0.0);
    EXPECT_EQ(calc.npdonationalrate, 0.0);
    // The rate comes from the state view, where Iowa does have a row, so it is 50 even though the
    // other two views have nothing for Iowa.
    EXPECT_EQ(calc.nnonfatrate, 50);
}

// One row of v_CrashInjAdj feeds two targets: the MAIS fields go to ainjuryadj by number, and the
// fatal field goes to nfatalunreprate.
TEST_F(Crash, InjuryDataBringTheUnreportedFatalShare) {
    views.setTable("v_CrashInjAdj", "year,MAIS_1,MAIS_2,MAIS_3,MAIS_4,MAIS_5,fatal\n"
                                    "2001,0.9,0.35,0.15,0.07,0.04,0.02\n");
    calc.getinjuriesdata();
    EXPECT_DOUBLE_EQ(calc.nfatalunreprate, 0.02);
    EXPECT_DOUBLE_EQ(calc.ainjuryadj(2), 0.35);
    // The severity shares come from another view, which the test leaves alone, so 0.8664 is the
    // build's figure and not one from the row above.
    EXPECT_DOUBLE_EQ(calc.ainjuryseverity(1), 0.8664);
    // Injury data do not depend on the state, so a second call is served without another requery.
    calc.getinjuriesdata();
    EXPECT_EQ(requeryCount("v_CrashInjAdj"), 1);
}

// Whole arrays are compared, so the cells left at their default must match as well as the filled
// ones. The incidence row holds a number and a text side by side, because the hand-over carries a
// figure and its source in the same array.
TEST_F(Crash, SummariesAreCopiesOfWhatThePagesHandOver) {
    CalcArray<rt::Value> inc(8, 4);
    inc(7, 3) = rt::Value(1250.0);
    inc(7, 4) = rt::Value("Korta Jex");
    calc.setinitrepoinjurydata(inc);
    EXPECT_EQ(calc.ainitrepinc, inc);
    CalcArray<rt::Value> cost(7, 4);
    cost(6, 3) = rt::Value(1071968.5);
    calc.setinitrepocostdata(cost);
    EXPECT_EQ(calc.ainitrepcost, cost);
}

TEST_F(Crash, UnitCostsHaveAPdoColumnAndTwoSubtotals) {
    workOn("Ohio");
    calc.getcostdata();
    // The build's table: 12 rows, subtotals at rows 8 and 11, TOTAL last; PDO is column 8.
    ASSERT_EQ(calc.ncosttotrows, 12);
    ASSERT_EQ(calc.ainitialcost.cols(), 8);
    // Holds 8 and then 11: the index lists the subtotal rows from top to bottom.
    CalcArray<int> subtotals(1, 1, 8);
    subtotals.append(11);
    EXPECT_EQ(calc.acostsubtotrowindex, subtotals);
    EXPECT_EQ(calc.ainitialcost(12, 1).toString(), "TOTAL");
    // TOTAL, PDO: 2532 (2000 dollars) x 188.9 / 172.2 = 2777.5470383 -> 2777.55 (2004 dollars)
    EXPECT_DOUBLE_EQ(calc.ainitialcost(12, 8).toDouble(), 2777.55);
    EXPECT_DOUBLE_EQ(calc.nlocaledefaultmultiplier, 1.2); // crashavgcost
}

// A user's grand total spread over the detail rows. MAIS 1 column, defaults:
//   A 10, B 30 | INJURY SUBTOTAL 40 | C 60 | NON-INJURY SUBTOTAL 60 | D 0 | TOTAL 100
// user grand total 200: each detail row = 200 x its default / 100 (A 20, B 60, C 120); the
// subtotal rows, the total row and D after the last subtotal are not written.
// PDO column: default total 0 -> no shares, its detail rows get 0.
TEST_F(Crash, UserTotalIsSpreadByEachRowsDefaultShare) {
    // Column 1 of the cost arrays holds the component name, so MAIS_1 is column 2, MAIS_2 column 3
    // and PDO column 8. The rows count from 1 in table order, which puts the subtotals at 3 and 5,
    // D at 6 and TOTAL at 7.
    views.setTable("v_CrshAlcoCosts",
                   "year,cost_year,cost_compo,MAIS_1,MAIS_2,MAIS_3,MAIS_4,MAIS_5,FATAL,PDO\n"
                   "2002,2003,A,10,1,1,1,1,1,0\n"
                   "2002,2003,B,30,1,1,1,1,1,0\n"
                   "2002,2003,INJURY SUBTOTAL,40,2,2,2,2,2,0\n"
                   "2002,2003,C,60,2,2,2,2,2,0\n"
                   "2002,2003,NON-INJURY SUBTOTAL,60,2,2,2,2,2,0\n"
                   "2002,2003,D,0,0,0,0,0,0,0\n"
                   "2002,2003,TOTAL,100,4,4,4,4,4,0\n");
    workOn("Ohio");
    calc.getcostdata();
    // In the columns checked below, no share of the user's totals can come out as -1, so a cell
    // that still holds -1 was not written.
    calc.afinalcost.fill(-1); // what the page showed before
    // The user's figures go into the TOTAL row before the call, since the spread takes its grand
    // totals from there and leaves that row as it is.
    calc.afinalcost(7, 2) = 200;
    calc.afinalcost(7, 3) = 8;
    calc.afinalcost(7, 8) = 500;
    calc.makecostfinalarrayforusertotal();
    EXPECT_DOUBLE_EQ(calc.afinalcost(1, 2), 20);
    EXPECT_DOUBLE_EQ(calc.afinalcost(2, 2), 60);
    EXPECT_DOUBLE_EQ(calc.afinalcost(4, 2), 120);
    EXPECT_DOUBLE_EQ(calc.afinalcost(1, 3), 2);  // 8 x 1 / 4
    EXPECT_DOUBLE_EQ(calc.afinalcost(4, 3), 4);  // 8 x 2 / 4
    // The PDO default total is 0, so a share would be 0 / 0. The 500 entered above must not turn
    // these cells into something that is not a number.
    for (int r : {1, 2, 4}) EXPECT_EQ(calc.afinalcost(r, 8), 0.0);
    // D's default is 0, so writing its share would store 0. Finding -1 in row 6 shows that the row
    // was skipped, not that its share came out as nothing.
    for (int r : {3, 5, 6}) EXPECT_EQ(calc.afinalcost(r, 2), -1) << "row " << r;
    EXPECT_EQ(calc.afinalcost(7, 2), 200);
    EXPECT_TRUE(messages().isEmpty());
}

// Detail rows are written only up to the last subtotal, so a table without one has no rows to
// write. Spreading would have given row 1 the amount 50 x 10 / 10 = 50; it keeps its 3.
TEST_F(Crash, UserTotalWithoutSubtotalRowsWritesNothing) {
    views.setTable("v_CrshAlcoCosts", "year,cost_year,cost_compo,MAIS_1\n2002,2003,A,10\n"
                                      "2002,2003,TOTAL,10\n");
    calc.getcostdata();
    calc.afinalcost(1, 2) = 3;
    calc.afinalcost(2, 2) = 50;
    calc.makecostfinalarrayforusertotal();
    EXPECT_EQ(calc.afinalcost(1, 2), 3);
}

// Economic cost = cost in force x total incidence (ainitrepinc column 3):
//   MAIS 1..5 (cost columns 2..6) x incidence rows 1..5; Fatal (7) x row 7; PDO (8) x row 8;
//   row 6 (all injuries) is never used. Costs (every row alike): MAIS_1 100, MAIS_2 200, ...,
//   MAIS_5 500, FATAL 1000, PDO 10; incidence totals 1000, 100, 50, 20, 10, (999999), 30, 4000.
//   Row 1: 100 x 1000 = 100000; 200 x 100 = 20000; 300 x 50 = 15000; 400 x 20 = 8000;
//          500 x 10 = 5000; 1000 x 30 = 30000; 10 x 4000 = 40000.
TEST_F(Crash, EconomicCostIsUnitCostTimesIncidence) {
    // The seven unit costs all differ, so a cost paired with the wrong incidence row gives a wrong
    // product. The TOTAL row repeats them, which is why both rows expect the same results.
    views.setTable("v_CrshAlcoCosts",
                   "year,cost_year,cost_compo,MAIS_1,MAIS_2,MAIS_3,MAIS_4,MAIS_5,FATAL,PDO\n"
                   "2002,2003,Medical,100,200,300,400,500,1000,10\n"
                   "2002,2003,TOTAL,100,200,300,400,500,1000,10\n");
    calc.getcostdata();
    // With both multipliers at 1, the costs in force equal the table's costs. They must be built
    // by makecostfinalarray before makeecocostarray multiplies them by the incidence.
    calc.necomultiplier = 1;
    calc.nlocalemultiplier = 1;
    calc.makecostfinalarray();
    CalcArray<rt::Value> inc(8, 4);
    // Row 6 carries 999999 so that any use of it would throw a product far off. The C++ array
    // counts from 0 and the incidence rows from 1, hence totals[k - 1].
    const double totals[8] = {1000, 100, 50, 20, 10, 999999, 30, 4000};
    for (int k = 1; k <= 8; ++k) inc(k, 3) = rt::Value(totals[k - 1]);
    calc.setinitrepoinjurydata(inc);
    calc.makeecocostarray();
    // The leading 0 belongs to column 1, the name column of the cost table, which has no product.
    const double expected[8] = {0, 100000, 20000, 15000, 8000, 5000, 30000, 40000};
    ASSERT_EQ(calc.aecocost.rows(), 2);
    ASSERT_EQ(calc.aecocost.cols(), 8);
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 8; ++c) EXPECT_DOUBLE_EQ(calc.aecocost(r, c), expected[c - 1]);
}

// An empty array takes the place of the 8 x 4 one, so there is no column 3 to read. The result
// must be zeros in each cell and not a subscript error.
TEST_F(Crash, EconomicCostBeforeAnyIncidenceIsZero) {
    calc.getcostdata();
    calc.necomultiplier = calc.nlocalemultiplier = 1;
    calc.makecostfinalarray();
    calc.setinitrepoinjurydata(CalcArray<rt::Value>());
    calc.makeecocostarray();
    for (int r = 1; r <= calc.aecocost.rows(); ++r)
        for (int c = 1; c <= 8; ++c) EXPECT_EQ(calc.aecocost(r, c), 0.0);
}

TEST_F(Crash, AlcoholRatesAreReadAsPercent) {
    // Stands for an adjusted rate left from earlier work. Loading the rates must clear it, which
    // the comparison with a fresh 7 x 3 array below checks.
    calc.aratesafterrepadj(1, 1) = 9;
    calc.getalcoratesdata();
    // Row 7 (fatal) of the build's table: a 0.0555, b 0.3412, ab 0.3967 -> 5.55, 34.12, 39.67.
    EXPECT_DOUBLE_EQ(calc.aoriginalalcorates(7, 1), 5.55);
    EXPECT_DOUBLE_EQ(calc.aoriginalalcorates(7, 2), 34.12);
    EXPECT_DOUBLE_EQ(calc.aoriginalalcorates(7, 3), 39.67);
    EXPECT_DOUBLE_EQ(calc.aoriginalalcorates(1, 2), 3.5); // PDO b 0.035
    EXPECT_EQ(calc.aratesafterrepadj, CalcArray<double>(7, 3));
    // Rates and thresholds are turned into percent on loading, while the unadjusted shares stay
    // fractions; code that combines them has to allow for the factor of 100.
    EXPECT_DOUBLE_EQ(calc.aalcorules(4), 100); // treshold 1.0
    EXPECT_DOUBLE_EQ(calc.aalcounadj(7, 1), 0.3412); // not scaled
    EXPECT_DOUBLE_EQ(calc.aalcounadj(7, 2), 0.3967);
    EXPECT_DOUBLE_EQ(calc.aalcokabco(1, 2), 0.6109); // A: ord 2, MAIS 1
    for (const char* v : {"v_AlcoRates", "v_AlcoKABCO", "v_AlcoRules", "v_AlcoUnAdj"})
        EXPECT_EQ(lastRequery(v)->parameters.vp_nyear, 2001) << v;
    EXPECT_TRUE(messages().isEmpty());
}

// Covers the ways an index can miss the rows 1 to 7: too high (9 and 8), not whole (2.5) and too
// low (0). Such a row is reported and skipped, and the loading goes on with the next row and the
// next view.
TEST_F(Crash, AlcoholRowsOutsideOneToSevenAreReportedAndNotStored) {
    views.setTable("v_AlcoRates", "year,index,a,b,ab\n2001,1,0.25,0.5,0.75\n2001,9,1,1,1\n"
                                  "2001,2.5,1,1,1\n");
    // The row is rejected for its ord of 0, but the message names it by its kabco letter, Z.
    views.setTable("v_AlcoKABCO", "year,kabco,ord,MAIS_1,MAIS_2,MAIS_3,MAIS_4,MAIS_5\n"
                                  "2001,Z,0,1,1,1,1,1\n");
    views.setTable("v_AlcoRules", "year,index,treshold\n2001,8,0.5\n");
    views.setTable("v_AlcoUnAdj", "year,index,b,ab\n2001,7,0.1,0.2\n");
    calc.getalcoratesdata();
    // The messages also fix the loading order: rates, then KABCO, then rules. The v_AlcoUnAdj row
    // has the valid index 7 and adds none.
    EXPECT_EQ(messages(), (QStringList{"Data Error : Alcohol Rates Data for element '9' is not set!!",
                                     "Data Error : Alcohol Rates Data for element '2.5' is not set!!",
                                     "Data Error : Alcohol KABCO Data for element 'Z' is not set!!",
                                     "Data Error : Alcohol Rules Data for element '8' is not set!!"}));
    EXPECT_DOUBLE_EQ(calc.aoriginalalcorates(1, 1), 25); // 0.25 becomes 25
    EXPECT_DOUBLE_EQ(calc.aoriginalalcorates(1, 3), 75);
    // Rows 2 and 3 matter most here: an index of 2.5 must not be rounded into either.
    for (int r = 2; r <= 7; ++r) EXPECT_EQ(calc.aoriginalalcorates(r, 1), 0.0);
    EXPECT_EQ(calc.aalcokabco, CalcArray<double>(5, 7));
    EXPECT_EQ(calc.aalcorules, CalcArray<double>(7));
}

TEST_F(Crash, AlcoholCostWeightsAndProportions) {
    views.setTable("v_AlcoWeights", "year,index,a,b\n2001,2,1.5,2.5\n");
    // Two categories qualify, the second row with its leading space and the third in capitals. The
    // values differ, so the test shows that the earlier one is taken.
    views.setTable("v_AlcoStat", "year,category,ab_stat,b_stat\n2001,other,9,9\n"
                                 "2001, proportion of costs,0.2207,0.8\n2001,PROPORTION,1,1\n");
    calc.getalcocostsdata();
    EXPECT_DOUBLE_EQ(calc.aalcoweights(2, 1), 1.5);
    EXPECT_DOUBLE_EQ(calc.aalcoweights(2, 2), 2.5);
    EXPECT_EQ(calc.aalcoweights(1, 1), 0.0);
    EXPECT_DOUBLE_EQ(calc.nalcocostabproportion, 0.2207); // the first, trimmed, any case
    EXPECT_DOUBLE_EQ(calc.nalcocostbproportion, 0.8);
    // No row qualifies now. The second load must set both proportions back to 0 and not keep
    // 0.2207 and 0.8.
    views.setTable("v_AlcoStat", "year,category,ab_stat,b_stat\n2001,other,9,9\n");
    calc.getalcocostsdata();
    EXPECT_EQ(calc.nalcocostabproportion, 0.0);
    EXPECT_EQ(calc.nalcocostbproportion, 0.0);
}

} // namespace
