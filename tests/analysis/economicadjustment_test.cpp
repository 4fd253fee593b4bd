// The economic adjustment of the unit costs pages: what each option puts into the boxes, the
// factor and dollar year it gives, what Next refuses and the hot link it offers.
#include "analysis/economicadjustment.h"
#include "analysis/velkarcalc.h"
#include "calcfixture.h"

namespace {

// Loads the costs for Ohio with a base year of 2003, while the costs themselves are in 2004
// dollars. That gap of one year lets the tests see whether an option works from the base year or
// from the dollar year of the costs.
class Economic : public CalcFixture {
protected:
    void SetUp() override {
        calc.cselectedstate = "Ohio";
        calc.nbaseyear = 2003;
        calc.getcostdata();
    }
    velkarcalc calc{views};
};

// An empty optional means that the option gives the box no index at all, whereas 0.0 is an index
// still to be entered. Until it is, the factor of the two index options is 0; the other two
// options start at 1.
TEST_F(Economic, EachOptionStartsItsBoxesFromTheCostsDollarYear) {
    struct Case {
        int option;
        double baseyear;
        std::optional<double> baseindex, projindex;
        double factor;
    } cases[] = {
        {EconomicAdjustment::NoAdjustment, 2003, {}, {}, 1},
        {EconomicAdjustment::CPIBased, 2004, 188.9, 0.0, 0},
        {EconomicAdjustment::GDPBased, 2004, 79.077, 0.0, 0},
        {EconomicAdjustment::UserProvided, 2003, {}, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        const EconomicAdjustment::Boxes b = EconomicAdjustment::defaults(c.option, calc);
        EXPECT_EQ(b.baseyear, c.baseyear);
        EXPECT_EQ(b.baseindex, c.baseindex);
        EXPECT_EQ(b.projindex, c.projindex);
        EXPECT_EQ(b.factor, c.factor);
    }
}

// Inputs that an option does not use are filled in all the same, so that picking the wrong one
// shows. Option 2 gives 195.3 / 188.9, about 1.034, and the projected year; option 4 takes the
// user's 1.4 and 2010; option 1 ignores them all and keeps 1 and 2004.
TEST_F(Economic, FactorAndDollarYearFollowTheOption) {
    struct Case {
        int option;
        double baseindex, projindex, userfactor, projyear, userdatayear;
        double factor, dollaryear;
    } cases[] = {
        {1, 188.9, 195.3, 1.4, 2005, 2010, 1, 2004},
        {2, 188.9, 195.3, 1.4, 2005, 2010, 195.3 / 188.9, 2005},
        {3, 79.077, 81.556, 1.4, 2005, 2010, 81.556 / 79.077, 2005},
        {4, 188.9, 195.3, 1.4, 2005, 2010, 1.4, 2010},
        // No base index (a table without the base year): no factor, not a division by zero.
        {2, 0, 195.3, 1.4, 2005, 2010, 0, 2005},
        {3, 79.077, 0, 1.4, 0, 2010, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.option << " " << c.baseindex << " " << c.projindex);
        EXPECT_DOUBLE_EQ(
            EconomicAdjustment::factor(c.option, c.baseindex, c.projindex, c.userfactor, calc),
            c.factor);
        EXPECT_EQ(EconomicAdjustment::dollaryear(c.option, c.projyear, c.userdatayear, calc),
                  c.dollaryear);
    }
}

// An empty text lets Next go on. The year is checked before the indexes: option 2 with neither
// year nor projected index asks for the year. Options 1 and 4 do not look at the indexes, and a
// negative projected index counts as not entered.
TEST(EconomicAdjustmentRule, NextIsRefusedWithoutAYearOrAnIndex) {
    struct Case {
        int option;
        double year, baseindex, projindex;
        const char* refusal;
    } cases[] = {
        {1, 2004, 0, 0, ""},
        {1, 0, 0, 0, "Please Enter Data Year"},
        {4, 0, 188.9, 1.2, "Please Enter Data Year"},
        {4, 2010, 0, 0, ""},
        {2, 0, 188.9, 0, "Please Enter Data Year"},
        {2, 2005, 188.9, 0, "Please Enter Projected Index"},
        {2, 2005, 188.9, -3, "Please Enter Projected Index"},
        {3, 2005, 0, 81.5, "Could not find the Gross Domestic Product of the base year"},
        {2, 2005, 0, 195.3, "Could not find the Consumer Price Index of the base year"},
        {2, 2005, 188.9, 195.3, ""},
        {3, 2005, 79.077, 81.556, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.option << " " << c.year << " " << c.projindex);
        EXPECT_EQ(EconomicAdjustment::refusal(c.option, c.year, c.baseindex, c.projindex),
                  QString::fromLatin1(c.refusal));
    }
}

// Needs no calculator, so it is a plain TEST. It has a suite name of its own because GoogleTest
// does not allow TEST and TEST_F in one suite.
TEST(EconomicAdjustmentRule, OnlyTheIndexOptionsHaveAHotLink) {
    EXPECT_FALSE(EconomicAdjustment::hotlink(1));
    EXPECT_FALSE(EconomicAdjustment::hotlink(4));
    const auto cpi = EconomicAdjustment::hotlink(2);
    const auto gdp = EconomicAdjustment::hotlink(3);
    // Has to stop the test on failure, since both links are dereferenced below.
    ASSERT_TRUE(cpi && gdp);
    EXPECT_EQ(cpi->caption, "CPI Hot Link");
    EXPECT_EQ(cpi->helpid, 1578394484);
    EXPECT_EQ(gdp->caption, "GDP Hot Link");
    EXPECT_EQ(gdp->helpid, 1578394486);
    // Without settings, the shipped addresses.
    EXPECT_EQ(cpi->address, EconomicAdjustment::kDefaultCpiAddress);
    EXPECT_EQ(gdp->address, EconomicAdjustment::kDefaultGdpAddress);
}

} // namespace
