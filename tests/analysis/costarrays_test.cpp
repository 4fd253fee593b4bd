// Unit costs: loading, the offered multipliers and the costs in force.
#include "analysis/velkarcalc.h"
#include "calcfixture.h"


namespace {

class Costs : public CalcFixture {
protected:
    void SetUp() override {
        views.setTable("v_AvgCosts",
                       "year,cost_year,cost_categ,MAIS_1,MAIS_2,MAIS_3,MAIS_4,MAIS_5,FATAL\n"
                       "2002,2003,  Medical  ,1000,2000,3000,4000,5000,6000\n"
                       "2002,2003,Work,10,20,30,40,50,60\n"
                       "2002,2003,Injury sub total,1010,2020,3030,4040,5050,6060\n"
                       "2002,2003,Delay,5,5,5,5,5,5\n"
                       "2002,2003,TOTAL,1015,2025,3035,4045,5055,6065\n"
                       "2003,2004,Other cost year,1,1,1,1,1,1\n");
        views.setTable("v_BeltCost", "state,year,fatals,usavgcost,crashavgcost\n"
                                     "Ohio,2002,100,1.15,1.3\n");
        calc.cselectedstate = "Ohio";
        calc.necomultiplier = 0.75;
        calc.nlocalemultiplier = 3;
        calc.getcostdata();
    }
    velkarcalc calc{views};
};

TEST_F(Costs, UnitCostsAreLoadedInViewOrderWithTheirSubtotalRows) {
    const auto* r = lastRequery("v_AvgCosts");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->parameters.vp_nyear, 2002);
    EXPECT_EQ(r->parameters.vp_ncostyear.value_or(0), 2003);
    ASSERT_EQ(calc.ncosttotrows, 5);
    ASSERT_EQ(calc.ainitialcost.rows(), 5);
    ASSERT_EQ(calc.ainitialcost.cols(), 7);
    EXPECT_EQ(calc.ainitialcost(1, 1).toString(), "Medical"); // trimmed
    EXPECT_EQ(calc.ainitialcost(1, 2).toDouble(), 1000);
    EXPECT_EQ(calc.ainitialcost(1, 7).toDouble(), 6000);
    EXPECT_EQ(calc.ainitialcost(5, 4).toDouble(), 3035);
    // "sub total" in small letters in a middle row is a subtotal; the last row is the grand
    // total and is not listed although its caption holds TOTAL.
    EXPECT_EQ(calc.acostsubtotrowindex, CalcArray<int>(1, 1, 3));
    EXPECT_EQ(calc.afinalcost.rows(), 5);
}

TEST_F(Costs, WithoutSubtotalsTheIndexIsOneZero) {
    views.setTable("v_AvgCosts", "year,cost_year,cost_categ,MAIS_1\n2002,2003,A,1\n2002,2003,Total,1\n");
    calc.getcostdata();
    EXPECT_EQ(calc.acostsubtotrowindex, CalcArray<int>(1, 1, 0));
    views.setTable("v_AvgCosts", "year,cost_year,cost_categ,MAIS_1\n2002,2003,A,1\n"
                                 "2002,2003,TOTAL one,1\n2002,2003,B,1\n2002,2003,total two,1\n"
                                 "2002,2003,TOTAL,1\n");
    calc.getcostdata();
    CalcArray<int> expected(1, 1, 2);
    expected.append(4);
    EXPECT_EQ(calc.acostsubtotrowindex, expected);
}

TEST_F(Costs, EmptyUnitCostViewLeavesEmptyArraysWithoutAFault) {
    views.setTable("v_AvgCosts", "year,cost_year,cost_categ,MAIS_1\n");
    calc.getcostdata();
    EXPECT_EQ(calc.ncosttotrows, 0);
    EXPECT_EQ(calc.ainitialcost.rows(), 0);
    calc.necomultiplier = 1;
    calc.makecostfinalarray();
    EXPECT_EQ(calc.afinalcost.rows(), 0);
    EXPECT_EQ(calc.acostsubtotrowindex, CalcArray<int>(1, 1, 0));
}

TEST_F(Costs, OfferedMultipliersAndTheLocaleOneReset) {
    EXPECT_DOUBLE_EQ(calc.nlocaledefaultmultiplier, 1.15); // Ohio's usavgcost
    EXPECT_EQ(calc.nlocaleusednoadjmultiplier, 1);
    EXPECT_DOUBLE_EQ(calc.nlocaleuseddefaultmultiplier, 1.15);
    EXPECT_EQ(calc.nlocaleusedusermultiplier, 1);
    EXPECT_EQ(calc.necodefaultnoadjmultiplier, 1);
    EXPECT_EQ(calc.necodefaultusermultiplier, 1);
    EXPECT_EQ(calc.nlocalemultiplier, 1);    // back to "No Adjustment"
    EXPECT_EQ(calc.necomultiplier, 0.75);    // not touched
    // The economic adjustment starts from the dollar year of the default costs and that year's
    // index values of the reference data: CPI-U 2004, the GDP deflator 2004 (1996 = 100).
    EXPECT_EQ(calc.ncpibaseyear, 2004);
    EXPECT_EQ(calc.ngdpbaseyear, 2004);
    EXPECT_DOUBLE_EQ(calc.ncpibaseindex, 188.9);
    EXPECT_DOUBLE_EQ(calc.ngdpbaseindex, 116.01);
    EXPECT_EQ(lastRequery("v_CPI")->parameters.vp_nyear, 2004);
    EXPECT_EQ(lastRequery("v_GDP")->parameters.vp_nyear, 2004);
    EXPECT_EQ(lastRequery("v_BeltCost")->parameters.vp_cstate.value_or(""), "Ohio");
    EXPECT_EQ(lastRequery("v_BeltCost")->parameters.vp_nyear, 2002);
}

TEST_F(Costs, NoLocalityRowGivesTheDefaultMultiplierOne) {
    calc.cselectedstate = "Iowa";
    calc.getcostdata();
    EXPECT_EQ(calc.nlocaledefaultmultiplier, 1);
    EXPECT_EQ(calc.nlocaleuseddefaultmultiplier, 1);
    EXPECT_TRUE(messages().isEmpty());
}

// The costs in force are the unit costs times the economic and the locale multiplier, whichever
// of them the calculator offered or the page handed over: "No Adjustment" and "User Provided"
// start from the calculator's offered 1, the default locale multiplier is Ohio's 1.15 from the
// locality view, and the page hands over what the user typed or what its index gives (1.25,
// 1.02, 0.9, or 0 while a projected index is still missing). The figures are worked by hand:
// Medical, MAIS 1, 1000 dollars; the grand total, fatal, 6065; the subtotal, MAIS 3, 3030.
TEST_F(Costs, CostsInForceAreTheUnitCostsTimesBothMultipliers) {
    struct Multiplier {
        const char* name;
        double value;
    };
    const Multiplier economic[] = {
        {"offered for No Adjustment", calc.necodefaultnoadjmultiplier},
        {"offered for User Provided", calc.necodefaultusermultiplier},
        {"1.25 handed over", 1.25},
        {"1.02 handed over", 1.02},
        {"0 handed over", 0},
    };
    const Multiplier locale[] = {
        {"offered for No Adjustment", calc.nlocaleusednoadjmultiplier},
        {"offered default", calc.nlocaleuseddefaultmultiplier},
        {"offered for User Provided", calc.nlocaleusedusermultiplier},
        {"0.9 handed over", 0.9},
    };
    struct Figures {
        double medical, fatalTotal, subtotal;
    };
    const Figures expected[5][4] = {
        {{1000, 6065, 3030}, {1150, 6974.75, 3484.5}, {1000, 6065, 3030}, {900, 5458.5, 2727}},
        {{1000, 6065, 3030}, {1150, 6974.75, 3484.5}, {1000, 6065, 3030}, {900, 5458.5, 2727}},
        {{1250, 7581.25, 3787.5}, {1437.5, 8718.4375, 4355.625}, {1250, 7581.25, 3787.5},
         {1125, 6823.125, 3408.75}},
        {{1020, 6186.3, 3090.6}, {1173, 7114.245, 3554.19}, {1020, 6186.3, 3090.6},
         {918, 5567.67, 2781.54}},
        {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
    };
    for (int e = 0; e < 5; ++e) {
        for (int l = 0; l < 4; ++l) {
            SCOPED_TRACE(std::string(economic[e].name) + " / " + locale[l].name);
            calc.necomultiplier = economic[e].value;
            calc.nlocalemultiplier = locale[l].value;
            calc.makecostfinalarray();
            ASSERT_EQ(calc.afinalcost.rows(), 5);
            EXPECT_NEAR(calc.afinalcost(1, 2), expected[e][l].medical, 1e-9);
            EXPECT_NEAR(calc.afinalcost(5, 7), expected[e][l].fatalTotal, 1e-9);
            EXPECT_NEAR(calc.afinalcost(3, 4), expected[e][l].subtotal, 1e-9);
            for (int r = 1; r <= 5; ++r) EXPECT_EQ(calc.afinalcost(r, 1), 0.0); // no caption
        }
    }
}

TEST_F(Costs, SubtotalAndTotalRowsAreScaledUnrounded) {
    // 1.15 x 1.0227904391 = 1.1762090050; grand total Fatal 6065 -> 7133.7076153418...
    calc.necomultiplier = 184.0 / 179.9;
    calc.nlocalemultiplier = 1.15;
    calc.makecostfinalarray();
    EXPECT_NEAR(calc.afinalcost(5, 7), 7133.707615341857, 1e-9);
    EXPECT_NEAR(calc.afinalcost(3, 2), 1187.9710950528071, 1e-9); // 1010 x 1.1762090050
}

} // namespace
