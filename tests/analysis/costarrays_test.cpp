// Unit costs: loading, the offered multipliers and the costs in force.
#include "analysis/velkarcalc.h"
#include "calcfixture.h"

#include <QDate>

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
    const int year = QDate::currentDate().year() - 2;
    EXPECT_EQ(calc.ncpibaseyear, year);
    EXPECT_EQ(calc.ngdpbaseyear, year);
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

// Each economic option gives the page's multiplier: "No Adjustment" and "User Provided" start
// from the calculator's offered 1 (the user then types 1.25); "CPI Based" is the projected index
// over the base 179.9 (184.0 typed: 184.0 / 179.9 = 1.0227904391), "GDP Based" over 110.66
// (112.0 typed: 112.0 / 110.66 = 1.0121091632), and 0 until a projected index is typed.
// Each locale option: "No Adjustment" 1, "Yes, Use Defaults" the state's 1.15, "Yes, User
// Provided" 1 offered, 0.9 typed. Cost in force = cost x economic x locale, every row alike.
TEST_F(Costs, CostsInForceForEveryEconomicAndLocaleOption) {
    struct Option {
        const char* name;
        double multiplier;
    };
    const Option economic[] = {
        {"No Adjustment", calc.necodefaultnoadjmultiplier},
        {"CPI Based, 184.0 typed", 184.0 / 179.9},
        {"CPI Based, nothing typed", 0.0 / 179.9},
        {"GDP Based, 112.0 typed", 112.0 / 110.66},
        {"User Provided, offered", calc.necodefaultusermultiplier},
        {"User Provided, 1.25 typed", 1.25},
    };
    const Option locale[] = {
        {"No Adjustment", calc.nlocaleusednoadjmultiplier},
        {"Yes, Use Defaults", calc.nlocaleuseddefaultmultiplier},
        {"Yes, User Provided, offered", calc.nlocaleusedusermultiplier},
        {"Yes, User Provided, 0.9 typed", 0.9},
    };
    // Medical, MAIS 1 (1000 dollars) in force, by hand: economic x locale x 1000.
    const double medical[6][4] = {
        {1000, 1150, 1000, 900},
        {1022.7904391328515, 1176.2090050027792, 1022.7904391328515, 920.5113952195664},
        {0, 0, 0, 0},
        {1012.1091632026027, 1163.9255376829931, 1012.1091632026027, 910.8982468823424},
        {1000, 1150, 1000, 900},
        {1250, 1437.5, 1250, 1125},
    };
    for (int e = 0; e < 6; ++e) {
        for (int l = 0; l < 4; ++l) {
            calc.necomultiplier = economic[e].multiplier;
            calc.nlocalemultiplier = locale[l].multiplier;
            calc.makecostfinalarray();
            SCOPED_TRACE(std::string(economic[e].name) + " / " + locale[l].name);
            EXPECT_NEAR(calc.afinalcost(1, 2), medical[e][l], 1e-9);
            const double f = economic[e].multiplier * locale[l].multiplier;
            for (int r = 1; r <= 5; ++r) {
                EXPECT_EQ(calc.afinalcost(r, 1), 0.0);
                for (int c = 2; c <= 7; ++c)
                    EXPECT_DOUBLE_EQ(calc.afinalcost(r, c), calc.ainitialcost(r, c).toDouble() * f);
            }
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
