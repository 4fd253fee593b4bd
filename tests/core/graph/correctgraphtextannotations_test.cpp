// The graph's label clean-up: merging equal rates, the right-hand prefix, crowded labels.
#include "core/app/correctgraphtextannotations.h"

#include <gtest/gtest.h>

namespace {

// One list of labels before and after the clean-up. The count is separate from the length of the
// list because the function is told how many rows to use, which may be fewer than it holds.
struct Case {
    // Becomes part of the test's name, so it may hold only letters and digits.
    const char* name;
    QList<GraphTextPoint> rows;
    int count;
    int expectedCount;
    QList<GraphTextPoint> expected; // x, text, y, type
};

// The height is three times the rate, so 62.5 gives 187.5 and the text "@ 62.5% Current".
GraphTextPoint current(double x) { return {x, QStringLiteral("@ %1% Current").arg(x), x * 3, 16}; }
GraphTextPoint goal(double x) { return {x, QStringLiteral("@ %1% GOAL").arg(x), x * 3, 16}; }
GraphTextPoint full() { return {100.0, QStringLiteral("@ 100%"), 300.0, 16}; }

class CorrectGraphTextAnnotationsTest : public ::testing::TestWithParam<Case> {};

TEST_P(CorrectGraphTextAnnotationsTest, TidiesTheLabels) {
    const Case& c = GetParam();
    // A copy, because the function changes the list in place and the parameter is const.
    QList<GraphTextPoint> rows = c.rows;
    EXPECT_EQ(CorrectGraphTextAnnotations(rows, c.count, QStringLiteral("@ 100%")),
              c.expectedCount);
    // Must stop the test on a mismatch, since the loop indexes both lists by the same number.
    ASSERT_EQ(rows.size(), c.expected.size());
    for (int i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].x, c.expected[i].x);
        EXPECT_EQ(rows[i].text.toStdString(), c.expected[i].text.toStdString());
        EXPECT_EQ(rows[i].y, c.expected[i].y);
        EXPECT_EQ(rows[i].type, c.expected[i].type);
    }
}

// Rows with equal rates merge into one, and at 100 the plain full mark replaces the joined text.
// With three rows the middle one is crowded when either gap is under 5, as 40 to 43 or 60 to 62;
// with two it is the second, as 62.5 to 66. A crowded row gets type 37 and no "|r" prefix, while
// the others keep 16 and gain it. A gap of exactly 5 is wide enough, and four rows are left alone
// even 2 apart.
INSTANTIATE_TEST_SUITE_P(
    Cases, CorrectGraphTextAnnotationsTest,
    ::testing::Values(
        Case{"CurrentEqualsGoal", {current(62.5), goal(62.5)}, 2, 1,
             {{62.5, "|r@ 62.5% Current & @ 62.5% GOAL", 187.5, 16}}},
        Case{"GoalAt100WithTheFullMark", {current(50), goal(100), full()}, 3, 2,
             {{50, "|r@ 50% Current", 150, 16}, {100, "|r@ 100%", 300, 16}}},
        Case{"ThreeRowsAt100", {current(100), goal(100), full()}, 3, 1,
             {{100, "|r@ 100%", 300, 16}}},
        Case{"CrowdedFirstGap", {current(40), goal(43), {80, "@ 80%", 240, 16}}, 3, 3,
             {{40, "|r@ 40% Current", 120, 16},
              {43, "@ 43% GOAL", 129, 37},
              {80, "|r@ 80%", 240, 16}}},
        Case{"CrowdedSecondGapStillMarksTheMiddle",
             {current(40), goal(60), {62, "@ 62%", 186, 16}}, 3, 3,
             {{40, "|r@ 40% Current", 120, 16},
              {60, "@ 60% GOAL", 180, 37},
              {62, "|r@ 62%", 186, 16}}},
        Case{"TwoRowsExactlyFiveApart", {current(40), goal(45)}, 2, 2,
             {{40, "|r@ 40% Current", 120, 16}, {45, "|r@ 45% GOAL", 135, 16}}},
        Case{"TwoRowsCrowded", {current(62.5), goal(66)}, 2, 2,
             {{62.5, "|r@ 62.5% Current", 187.5, 16}, {66, "@ 66% GOAL", 198, 37}}},
        Case{"DecimalRatesFiveApartAreNotCrowded", {current(40.1), goal(45.1)}, 2, 2,
             {{40.1, "|r@ 40.1% Current", 40.1 * 3, 16}, {45.1, "|r@ 45.1% GOAL", 45.1 * 3, 16}}},
        Case{"SingleRowKeepsItsType", {goal(70)}, 1, 1, {{70, "|r@ 70% GOAL", 210, 16}}},
        Case{"SortsByRate", {full(), goal(70), current(20)}, 3, 3,
             {{20, "|r@ 20% Current", 60, 16},
              {70, "|r@ 70% GOAL", 210, 16},
              {100, "|r@ 100%", 300, 16}}},
        Case{"RowsBeyondTheCountAreDropped", {current(30), goal(90), full()}, 2, 2,
             {{30, "|r@ 30% Current", 90, 16}, {90, "|r@ 90% GOAL", 270, 16}}},
        Case{"FourRowsAreNotUncrowded",
             {current(10), goal(12), {14, "a", 1, 16}, {16, "b", 2, 16}}, 4, 4,
             {{10, "|r@ 10% Current", 30, 16},
              {12, "|r@ 12% GOAL", 36, 16},
              {14, "|ra", 1, 16},
              {16, "|rb", 2, 16}}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(CorrectGraphTextAnnotations, NoRowsChangeNothing) {
    // Deliberately out of order and without prefix, so that any sorting or marking would show.
    QList<GraphTextPoint> rows = {goal(70), current(20)};
    // Both zero and a negative count answer 0 and leave the list as it was, rather than emptying
    // it.
    for (int count : {0, -1}) {
        EXPECT_EQ(CorrectGraphTextAnnotations(rows, count, QStringLiteral("@ 100%")), 0);
        ASSERT_EQ(rows.size(), 2);
        EXPECT_EQ(rows[0].text, QStringLiteral("@ 70% GOAL"));
        EXPECT_EQ(rows[1].x, 20.0);
    }
}

} // namespace
