// The arithmetic of the wizard pages apart from their boxes: the usage formula of the reference
// data and its evaluator, the fatalities spread over the seat and vehicle groups with their
// rounding correction, the people saved and the lives-saved graph's points and labels.
#include "analysis/fatalitiesmath.h"
#include "analysis/resultsmath.h"
#include "analysis/usageformula.h"
#include "analysis/usageratespage.h"

#include <gtest/gtest.h>

namespace {

TEST(UsageFormula, EvaluatesNumbersXAndTheFourOperationsWithPowers) {
    const struct {
        const char* text;
        double x, expected;
    } cases[] = {
        {"y=x^0.5", 0.64, 0.8},
        {"=x*2", 0.3, 0.6},
        {"x", 0.5, 0.5},
        {"Y = 1 - (1 - X)^2", 0.5, 0.75},
        {"2^3^2", 0, 512},           // powers from right to left
        {"-x^2", 0.5, -0.25},        // the power before the sign
        {"x^-1", 0.5, 2},
        {"1 + 2 * 3 - 4 / 2", 0, 5}, // products before sums
        {"1.5e1 * x", 2, 30},
        {"1/(x-0.5)", 0.5, 0},       // a zero divisor gives 0
        {"(x-1)^0.5", 0.5, 0},       // no real result: 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QString why;
        const std::optional<UsageFormula> f = UsageFormula::parse(QString::fromLatin1(c.text), &why);
        ASSERT_TRUE(f) << why.toStdString();
        EXPECT_NEAR(f->evaluate(c.x), c.expected, 1e-12);
    }
}

TEST(UsageFormula, AnyOtherTextIsRefusedWithItsReason) {
    const QString deep = QString(1000, QLatin1Char('(')) + QStringLiteral("x") + QString(1000, QLatin1Char(')'));
    for (const QString& text : {QString(), QStringLiteral("y="), QStringLiteral("y=system(x)"), QStringLiteral("y=exp(x)"),
                                QStringLiteral("y=x;1"), QStringLiteral("y=2x"), QStringLiteral("z=x"),
                                QStringLiteral("y=(x"), QStringLiteral("y=x)"), QStringLiteral("y=1..2"),
                                QStringLiteral("y=x+"), QStringLiteral("y=x=1"), QStringLiteral("y=x % 2"), deep}) {
        SCOPED_TRACE(text.left(40).toStdString());
        QString why;
        EXPECT_FALSE(UsageFormula::parse(text, &why));
        EXPECT_FALSE(why.isEmpty());
    }
}

TEST(UsageFormula, ChainsOfAnyLengthAreEvaluatedFromLeftToRight) {
    // a column of the reference data has no length limit: chains far longer than any nesting
    const int n = 300000;
    const auto chain = [n](const char* first, const char* next) {
        return QString::fromLatin1(first) + QString::fromLatin1(next).repeated(n - 1);
    };
    const struct {
        QString text;
        double x, expected;
    } cases[] = {
        {chain("x", "+x"), 0.5, 150000},
        {chain("1", "-x"), 0.5, 1 - 0.5 * (n - 1)},
        {chain("x", "*x"), 1, 1},
        {chain("4", "/x"), 1, 4},
        {chain("x*2", "+x*2"), 0.25, 150000},                 // products inside the sum
        {chain("(x+1", "+x") + QStringLiteral(")*2"), 1, 2.0 * (n + 1)}, // a chain inside parentheses
        {chain("x", "-1") + QStringLiteral("^2"), 3, 3.0 - (n - 1)}, // the power binds the last term
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.left(20).toStdString());
        QString why;
        const std::optional<UsageFormula> f = UsageFormula::parse(c.text, &why);
        ASSERT_TRUE(f) << why.toStdString();
        EXPECT_NEAR(f->evaluate(c.x), c.expected, 1e-6);
    }
}

TEST(UsageConversions, TheWorkedRatesAndAZeroDivisor) {
    EXPECT_NEAR(usagemath::observedtopotential(80, 1.2, -0.3, 0.9), 85.3333333, 1e-6);
    EXPECT_NEAR(usagemath::fataltopotential(50, 0.45), 64.516129, 1e-6);
    EXPECT_EQ(usagemath::observedtopotential(80, 1.2, -0.3, 0), 0);
    const std::optional<UsageFormula> f = UsageFormula::parse(QStringLiteral("y=x^0.5"));
    ASSERT_TRUE(f);
    EXPECT_NEAR(usagemath::potentialtoobserved(64, *f), 80, 1e-9);
}

TEST(FatalitiesMath, ATotalSpreadOverTheChosenGroups) {
    using fatalitiesmath::distribute;
    const fatalitiesmath::Groups shares{.3, .1, .4, .2};
    EXPECT_EQ(distribute(100, shares, {true, true, false, false}), (fatalitiesmath::Groups{75, 25, 0, 0}));
    EXPECT_EQ(distribute(100, shares, {true, true, true, true}), (fatalitiesmath::Groups{30, 10, 40, 20}));
    // No share among the chosen groups: nothing is spread.
    EXPECT_EQ(distribute(100, {0, 0, .4, .6}, {true, true, false, false}), (fatalitiesmath::Groups{0, 0, 0, 0}));
}

TEST(FatalitiesMath, TheRoundedGroupsAreCorrectedByOneTowardsTheTotal) {
    const struct {
        fatalitiesmath::Groups values;
        double total;
        fatalitiesmath::Groups expected;
    } cases[] = {
        {{10.5, 20.5, 30, 39}, 100, {11, 20, 30, 39}},   // one too many: the later equal fraction
        {{10.25, 20.25, 30, 39}, 101, {11, 20, 30, 39}}, // too few: the earlier equal fraction
        {{0, 3.2, 1.1, 2.3}, 5, {0, 2, 1, 2}},           // no fraction of 0.5: the first positive group
        {{25, 25, 25, 25}, 100, {25, 25, 25, 25}},
    };
    for (const auto& c : cases) {
        fatalitiesmath::Groups v = c.values;
        fatalitiesmath::adjustfatalities(v, c.total);
        EXPECT_EQ(v, c.expected) << c.values[0] << " " << c.values[1] << " " << c.total;
    }
}

TEST(ResultsMath, ThePeopleSaved) {
    using namespace resultsmath;
    EXPECT_NEAR(improvement(0.45, 0.60, 0.65, 0.75, 500), 30.8219178, 1e-6);
    // A goal below the current rate saves a negative number, shown as it is.
    EXPECT_NEAR(improvement(0.45, 0.60, 0.75, 0.65, 500), -30.8219178, 1e-6);
    EXPECT_EQ(improvement(0.45, 0.60, 0.70, 0.70, 500), 0);
    // A zero divisor (1 - base E) gives 0.
    EXPECT_EQ(improvement(0.5, 2, 0.6, 0.7, 100), 0);
    EXPECT_NEAR(helmetimprovement(0.37, 0.71, 0.90), 0.37 * 0.19 / (1 - 0.37 * 0.71), 1e-12);
    EXPECT_EQ(helmetimprovement(0.5, 2, 0.9), 0);
}

resultsmath::GraphModel fatalgraph() {
    resultsmath::GraphModel m;
    m.observation = false;
    m.F = 500;
    m.E = 0.45;
    m.u0 = 0.6;
    return m;
}

QStringList labels(const QList<rt::ChartPoint>& points, QList<int>* types = nullptr) {
    QStringList out;
    for (const rt::ChartPoint& p : points)
        if (!p.label.isEmpty()) {
            out << p.label;
            if (types) *types << p.annotationType;
        }
    return out;
}

TEST(ResultsMath, TheGraphsCurveAndItsLabelledPoints) {
    const QList<rt::ChartPoint> points = resultsmath::graphpoints(fatalgraph(), 65, 0, true);
    ASSERT_EQ(points.size(), 102);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(points[i].x, i);
        EXPECT_TRUE(points[i].label.isEmpty());
    }
    EXPECT_EQ(points[100].y, 200.34);
    EXPECT_EQ(points[100].label, "|r@  65.0% Current Lives Saved = 200");
    EXPECT_EQ(points[101].y, 308.22);
    EXPECT_EQ(points[101].label, "|r@ 100% Lives Saved = 308");
    // Neither rate and no 100 %: the curve alone.
    EXPECT_EQ(resultsmath::graphpoints(fatalgraph(), 0, 0, false).size(), 100);
}

TEST(ResultsMath, CrowdedLabelsMayBeMovedAndEqualRatesShareOne) {
    QList<int> types;
    QStringList l = labels(resultsmath::graphpoints(fatalgraph(), 62.5, 66, true), &types);
    ASSERT_EQ(l.size(), 3);
    EXPECT_TRUE(l[0].startsWith("|r@  62.5% Current"));
    EXPECT_TRUE(l[1].startsWith("@  66.0% GOAL Lives Saved = "));
    EXPECT_EQ(types, (QList<int>{16, 37, 16}));
    types.clear();
    labels(resultsmath::graphpoints(fatalgraph(), 62.5, 70, true), &types);
    EXPECT_EQ(types, (QList<int>{16, 16, 16}));
    l = labels(resultsmath::graphpoints(fatalgraph(), 0, 100, true));
    ASSERT_EQ(l.size(), 1);
    EXPECT_TRUE(l[0].startsWith("|r@ 100% Lives Saved = "));
    l = labels(resultsmath::graphpoints(fatalgraph(), 62.5, 62.5, false));
    ASSERT_EQ(l.size(), 1);
    EXPECT_TRUE(l[0].startsWith("|r@  62.5% Current & @  62.5% GOAL Lives Saved = ")) << l[0].toStdString();
}

} // namespace
