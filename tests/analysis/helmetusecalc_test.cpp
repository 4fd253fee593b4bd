// The helmet-use calculator: one motorcycle view, one effectiveness row.
#include "analysis/helmetusecalc.h"
#include "calcfixture.h"

namespace {

// Uses one view for the states and their fatalities. Iowa's fatals field is left blank, so one row
// covers a missing figure and the other a complete one.
class Helmet : public CalcFixture {
protected:
    void SetUp() override {
        views.setTable("v_MotorCyc", "year,State,Region,fatals,use,NonFatRat_Const\n"
                                     "2001,Ohio,5,180,58,18\n2001,Iowa,7,,71,17.5\n");
        calc.requerystatedata();
    }
    helmetusecalc calc{views};
};

TEST_F(Helmet, ReadsItsOwnViews) {
    EXPECT_EQ(lastRequery("v_MotorCyc")->parameters.vp_nyear, 2001);
    EXPECT_EQ(calc.cfatalias, "v_MotorCyc");
    EXPECT_EQ(calc.cavgcostalias, "v_AvgCosts");
    EXPECT_EQ(calc.clocalityratefld, "usavgcost");
    EXPECT_EQ(calc.cinjuryadjalias, "v_InjAdjVII");
}

// Only the cursor is moved between the loads, so the figures must follow its current row. Iowa
// comes first: its missing count has to read 0, and Ohio's 180 must then replace it. The single
// requery is the one from SetUp.
TEST_F(Helmet, StateFiguresComeFromTheCurrentStateRowWithoutARequery) {
    calc.cursor(calc.cstatealias).locate(calc.cstatefld, "Iowa");
    calc.getstatefatdata();
    // Iowa's fatalities are missing from the view: they read 0.
    EXPECT_EQ(calc.nstatetotfatalities, 0.0);
    EXPECT_DOUBLE_EQ(calc.nnonfatrate, 17.5);
    EXPECT_DOUBLE_EQ(calc.ndefaultusagerate, 71);
    calc.cursor(calc.cstatealias).locate(calc.cstatefld, "Ohio");
    calc.getstatefatdata();
    EXPECT_EQ(calc.nstatetotfatalities, 180);
    EXPECT_EQ(calc.ntotfatalities, 180);
    EXPECT_DOUBLE_EQ(calc.nnonfatrate, 18);
    EXPECT_DOUBLE_EQ(calc.ndefaultusagerate, 58);
    EXPECT_EQ(requeryCount("v_MotorCyc"), 1);
    // The seat and vehicle shares stay 0.
    EXPECT_EQ(calc.nfspcratio + calc.nrspcratio + calc.nfsltratio + calc.nrsltratio, 0.0);
}

TEST_F(Helmet, MotorcycleSeveritySharesAreReadFromTheirMaisFields) {
    calc.getinjuriesdata();
    const double shares[5] = {0.62, 0.22, 0.12, 0.025, 0.015};
    for (int i = 1; i <= 5; ++i) EXPECT_DOUBLE_EQ(calc.ainjuryseverity(i), shares[i - 1]);
    // The five shares add up to 1 on paper, but their binary sum may be off in the last digits,
    // hence the tolerance.
    EXPECT_NEAR(calc.ntotinjuryseverity, 1.0, 1e-12);
    EXPECT_EQ(requeryCount("v_Mot_AISDist"), 1);
    EXPECT_EQ(requeryCount("v_InjAdjVII"), 1);
    calc.getkabcodata();
    EXPECT_EQ(requeryCount("v_MCKabco"), 1);
    EXPECT_TRUE(messages().isEmpty());
}

// The columns of the single row are fatal, MAIS 2-5 and MAIS 1.
TEST_F(Helmet, OneEffectivenessRowWithoutAMessage) {
    calc.cselectedstate = "Ohio";
    calc.getusageratesdata();
    ASSERT_EQ(calc.aeavg.rows(), 1);
    ASSERT_EQ(calc.aeavg.cols(), 3);
    EXPECT_DOUBLE_EQ(calc.aeavg(1, 1), 0.37);
    EXPECT_DOUBLE_EQ(calc.aeavg(1, 2), 0.20);
    EXPECT_DOUBLE_EQ(calc.aeavg(1, 3), 0.05);
    // The belt usage views are requeried too, as the wizard's environment holds them.
    EXPECT_EQ(requeryCount("v_Velkar2"), 1);
    EXPECT_EQ(requeryCount("v_MCAvg_E"), 1);
    // Loading fills only aeavg; the average effectiveness is still 0 afterwards.
    EXPECT_EQ(calc.neavgfatalities, 0.0);
    // A header without rows: the second load must replace 0.37, 0.20 and 0.05 with zeros, and do
    // so without a message.
    views.setTable("v_MCAvg_E", "year,fatals,mais2_5,mais_1\n");
    calc.getusageratesdata();
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(calc.aeavg(1, k), 0.0);
    EXPECT_TRUE(messages().isEmpty());
}

} // namespace
