// Weighted effectiveness of belts over the chosen seat and vehicle groups.
#include "analysis/velkarcalc.h"
#include "calcfixture.h"

namespace {

class Effectiveness : public CalcFixture {
protected:
    // Front seat passenger cars (group 1) and rear seat passenger cars (group 3) chosen.
    //   group 1 FSPC:  n = 300, E = 0.45 / 0.50 / 0.10, fatal adjustment 1.0
    //   group 3 RSPC:  n = 100, E = 0.44 / 0.40 / 0.05, fatal adjustment 0.8
    //   groups 2, 4 (light trucks): not chosen, given values that must not count
    //   ntotfatalities = 400, MAIS 2-5 injuries amaisinjtot(6) = 2000, MAIS 1 amaisinjtot(1) = 10000
    //   nufb = 60 (U = 0.6), u = 70 (u' = 0.7)
    void SetUp() override {
        calc.lfs = calc.lrs = calc.lpc = true;
        calc.llt = false;
        calc.nfspc = 300;
        calc.nrspc = 100;
        calc.nfslt = 500;
        calc.nrslt = 500;
        calc.ntotfatalities = 400;
        const double e[4][3] = {{0.45, 0.50, 0.10}, {0.9, 0.9, 0.9}, {0.44, 0.40, 0.05}, {0.9, 0.9, 0.9}};
        for (int g = 1; g <= 4; ++g)
            for (int k = 1; k <= 3; ++k) calc.aeavg(g, k) = e[g - 1][k - 1];
        calc.ae_fffat_adj(1) = 1.0;
        calc.ae_fffat_adj(2) = 1.0;
        calc.ae_fffat_adj(3) = 0.8;
        calc.ae_fffat_adj(4) = 1.0;
        calc.amaisinjtot(6) = 2000;
        calc.amaisinjtot(1) = 10000;
        calc.nufb = 60;
    }
    velkarcalc calc{views};
};

// The injury columns are the same for both sources:
//   MAIS 2-5 weights: g1 (300 / 400 x 2000) / (1 - 0.7 x 0.50) = 1500 / 0.65 = 2307.6923077
//                     g3 (100 / 400 x 2000) / (1 - 0.7 x 0.40) =  500 / 0.72 =  694.4444444
//     E = (2307.6923 x 0.50 + 694.4444 x 0.40) / 3002.1367521 = 0.4768683274
//   MAIS 1 weights:   g1 7500 / (1 - 0.7 x 0.10) = 8064.5161290; g3 2500 / (1 - 0.7 x 0.05) = 2590.6735751
//     E = (8064.5161 x 0.10 + 2590.6736 x 0.05) / 10655.1897042 = 0.0878431373
constexpr double kMais25 = 0.47686832740213525;
constexpr double kMais1 = 0.08784313725490196;

TEST_F(Effectiveness, ObservationSurveyWeightsTheFatalColumnWithTheAdjustment) {
    calc.nratesource = 1;
    calc.seteavg(70);
    // Fatal weights, n / (1 - U x adj x E):
    //   g1 300 / (1 - 0.6 x 1.0 x 0.45) = 300 / 0.73   = 410.9589041
    //   g3 100 / (1 - 0.6 x 0.8 x 0.44) = 100 / 0.7888 = 126.7748479
    //   E = (410.9589 x 0.45 + 126.7748 x 0.44) / 537.7337520 = 0.4476424235
    EXPECT_NEAR(calc.neavgfatalities, 0.44764242345950134, 1e-12);
    EXPECT_NEAR(calc.neavgmais25, kMais25, 1e-12);
    EXPECT_NEAR(calc.neavgmais1, kMais1, 1e-12);
}

TEST_F(Effectiveness, FatalInjuryUsageTurnsTheRateIntoPotentiallyFatalCrashUse) {
    calc.nratesource = 2;
    calc.seteavg(70);
    // P = U / (1 - E x (1 - U)), weight n / (1 - P x E), no adjustment factor:
    //   g1 P = 0.6 / (1 - 0.45 x 0.4) = 0.7317073; 300 / (1 - 0.7317073 x 0.45) = 447.2727273
    //   g3 P = 0.6 / (1 - 0.44 x 0.4) = 0.7281553; 100 / (1 - 0.7281553 x 0.44) = 147.1428571
    //   E = (447.2727 x 0.45 + 147.1429 x 0.44) / 594.4155844 = 0.4475245794
    EXPECT_NEAR(calc.neavgfatalities, 0.4475245794188333, 1e-12);
    EXPECT_NEAR(calc.neavgmais25, kMais25, 1e-12);
    EXPECT_NEAR(calc.neavgmais1, kMais1, 1e-12);
    // The adjustment factor does not enter this branch at all.
    calc.ae_fffat_adj(3) = 0.1;
    calc.seteavg(70);
    EXPECT_NEAR(calc.neavgfatalities, 0.4475245794188333, 1e-12);
}

TEST_F(Effectiveness, OneGroupGivesThatGroupsValuesWhateverTheWeights) {
    calc.lrs = false;
    for (int source : {1, 2}) {
        calc.nratesource = source;
        calc.seteavg(70);
        EXPECT_DOUBLE_EQ(calc.neavgfatalities, 0.45);
        EXPECT_DOUBLE_EQ(calc.neavgmais25, 0.50);
        EXPECT_DOUBLE_EQ(calc.neavgmais1, 0.10);
    }
}

TEST_F(Effectiveness, TwoGroupsOfEqualWeightGiveThePlainMean) {
    // Same fatalities and same values apart from E: the weights are equal only where the
    // denominators are; with u = 0 and U = 0 every weight is n (or n's injury share).
    calc.nfspc = calc.nrspc = 200;
    calc.nufb = 0;
    calc.nratesource = 1;
    calc.seteavg(0);
    EXPECT_DOUBLE_EQ(calc.neavgfatalities, (0.45 + 0.44) / 2);
    EXPECT_DOUBLE_EQ(calc.neavgmais25, (0.50 + 0.40) / 2);
    EXPECT_DOUBLE_EQ(calc.neavgmais1, (0.10 + 0.05) / 2);
}

TEST_F(Effectiveness, ZeroDivisorsGiveZeroNotAFault) {
    struct Case {
        const char* what;
        double mais25, mais1, totfatalities, fspc, rspc;
        bool fatalZero, injuriesZero;
    };
    const Case cases[] = {
        {"no injuries", 0, 0, 400, 300, 100, false, true},
        {"no fatalities in all", 2000, 10000, 0, 300, 100, false, true},
        {"no fatalities in the chosen groups", 2000, 10000, 400, 0, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calc.amaisinjtot(6) = c.mais25;
        calc.amaisinjtot(1) = c.mais1;
        calc.ntotfatalities = c.totfatalities;
        calc.nfspc = c.fspc;
        calc.nrspc = c.rspc;
        calc.nratesource = 1;
        calc.seteavg(70);
        if (c.fatalZero)
            EXPECT_EQ(calc.neavgfatalities, 0.0);
        else
            EXPECT_NEAR(calc.neavgfatalities, 0.44764242345950134, 1e-12);
        if (c.injuriesZero) {
            EXPECT_EQ(calc.neavgmais25, 0.0);
            EXPECT_EQ(calc.neavgmais1, 0.0);
        }
    }
}

// Full use (100) of a fully effective belt (1) makes a divisor 0, and that group's weight grows
// without bound: the groups with a divisor of 0 decide the average alone, weighted by their
// counts; the other groups and columns are as usual.
TEST_F(Effectiveness, ADivisorOfZeroLetsItsGroupsDecideTheAverage) {
    struct Case {
        const char* what;
        bool rearSeat;       // g3 chosen beside g1
        double g1, g3;       // MAIS 2-5 effectiveness of g1 and g3
        double expected;     // neavgmais25
    };
    const Case cases[] = {
        // One group, as the edge case of a single chosen group says: that group's value.
        {"front seat cars alone, E = 1", false, 1.0, 0.40, 1.0},
        // g1's weight 1500 / 0 outgrows g3's 500 / 0.6: E tends to g1's 1.0, not g3's 0.40.
        {"g1 E = 1 beside g3 E = 0.4", true, 1.0, 0.40, 1.0},
        // Both divisors 0: their counts 1500 and 500 weigh (1500 x 1 + 500 x 1) / 2000 = 1.
        {"both E = 1", true, 1.0, 1.0, 1.0},
        // No divisor 0: the usual weights 1500 / (1 - 0.5) = 3000 and 500 / 0.6 = 833.33:
        //   E = (3000 x 0.5 + 833.33 x 0.4) / 3833.33 = 0.4782608696
        {"no divisor 0", true, 0.5, 0.40, 0.47826086956521741},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calc.lrs = c.rearSeat;
        calc.aeavg(1, 2) = c.g1;
        calc.aeavg(3, 2) = c.g3;
        calc.nratesource = 1;
        calc.seteavg(100);
        EXPECT_NEAR(calc.neavgmais25, c.expected, 1e-12);
        // MAIS 1 has no divisor 0 (E 0.10 and 0.05): its usual average stays.
        EXPECT_GT(calc.neavgmais1, 0.0);
        EXPECT_LT(calc.neavgmais1, 0.10 + 1e-12);
    }
    // Every column of one group with E = 1 at full use, both sources: the group's values.
    calc.lrs = false;
    calc.nufb = 100;
    for (int k = 1; k <= 3; ++k) calc.aeavg(1, k) = 1.0;
    calc.ae_fffat_adj(1) = 1.0;
    for (int source : {1, 2}) {
        SCOPED_TRACE(source);
        calc.nratesource = source;
        calc.seteavg(100);
        EXPECT_EQ(calc.neavgfatalities, 1.0);
        EXPECT_EQ(calc.neavgmais25, 1.0);
        EXPECT_EQ(calc.neavgmais1, 1.0);
    }
    // A group with a divisor of 0 but no people weighs nothing: g1 without fatalities leaves
    // g3's value.
    calc.lrs = true;
    calc.nfspc = 0;
    calc.aeavg(3, 2) = 0.40;
    calc.nratesource = 1;
    calc.seteavg(100);
    EXPECT_DOUBLE_EQ(calc.neavgmais25, 0.40);
}

TEST_F(Effectiveness, NoGroupChosenGivesZero) {
    calc.lfs = calc.lrs = false;
    calc.neavgfatalities = 0.3;
    calc.seteavg(70);
    EXPECT_EQ(calc.neavgfatalities, 0.0);
    EXPECT_EQ(calc.neavgmais25, 0.0);
    EXPECT_EQ(calc.neavgmais1, 0.0);
}

TEST_F(Effectiveness, ObservedUsageArrayIsRebuiltWithTheThreeRates) {
    calc.setobservedusagearray(61.5, 70.25, 90);
    ASSERT_EQ(calc.aobservedusage.rows(), 3);
    EXPECT_EQ(calc.aobservedusage(1), 61.5);
    EXPECT_EQ(calc.aobservedusage(2), 70.25);
    EXPECT_EQ(calc.aobservedusage(3), 90);
}

} // namespace
