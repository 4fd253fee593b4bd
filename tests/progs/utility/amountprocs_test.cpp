#include "core/procs/amountprocs.h"

#include "support/qt_print.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(FigureToWord, AmountsInWords) {
    struct Case {
        double amount;
        const char* words;
    } cases[] = {
        {0, "Zero"},
        {234.56, "Two Hundred Thirty Four And 56/100"},
        {100100, "One Hundred Thousand One Hundred And 00/100"},
        {1e12 + 1e9, "One Trillion One Billion And 00/100"},
        {1e15, "One Thousand Trillion And 00/100"},
        {0.07, "07/100"},
        {7.1, "Seven And 10/100"},
        {100, "One Hundred And 00/100"},
        {1000000, "One Million And 00/100"},
        {10, "Ten And 00/100"},
        {11, "Eleven And 00/100"},
        {20, "Twenty And 00/100"},
        {21, "Twenty One And 00/100"},
        {90, "Ninety And 00/100"},
        {99.99, "Ninety Nine And 99/100"},
        {1001, "One Thousand One And 00/100"},
        {1000000001, "One Billion One And 00/100"},
        {987654321012.34,
         "Nine Hundred Eighty Seven Billion Six Hundred Fifty Four Million Three Hundred Twenty One "
         "Thousand Twelve And 34/100"},
        // Cents that round to 100 carry into the whole part.
        {2.995, "Three And 00/100"},
        {0.999, "One And 00/100"},
        {999.995, "One Thousand And 00/100"},
        // Halves of a cent go up as written, not as stored in binary.
        {2.675, "Two And 68/100"},
        {1.005, "One And 01/100"},
        {0.004, "00/100"},
        {-5.25, "Minus Five And 25/100"},
        {-0.07, "Minus 07/100"},
    };
    for (const auto& c : cases) {
        const QString words = FigureToWord(c.amount);
        EXPECT_EQ(words, QString::fromLatin1(c.words)) << c.amount;
        EXPECT_FALSE(words.contains(QLatin1String("  "))) << c.amount;
    }
}

TEST(GetWordStr, WholeNumbersAndGroupIndex) {
    struct Case {
        double amount;
        int index;
        const char* words;
    } cases[] = {
        {0, 1, ""},
        {-3, 1, ""},
        {7, 1, "Seven"},
        {7.9, 1, "Seven"},          // the fraction is cut off
        {7, 2, "Seven Hundred"},
        {7, 3, "Seven Thousand"},
        {7, 4, "Seven Million"},
        {7, 5, "Seven Billion"},
        {1234, 3, "One Million Two Hundred Thirty Four Thousand"},
        {2e18, 1, "Two Million Trillion"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetWordStr(c.amount, c.index), QString::fromLatin1(c.words)) << c.amount << " @" << c.index;
    EXPECT_THROW(GetWordStr(1, 0), std::out_of_range);
    EXPECT_THROW(GetWordStr(1, 6), std::out_of_range);
}

namespace {

struct Shown {
    QString message;
    int style;
};

class TotalChecks : public ::testing::Test {
protected:
    QList<Shown> shown;
    ShowTotalMessage show = [this](const QString& m, int s) { shown.append({m, s}); };
};

} // namespace

TEST_F(TotalChecks, EqualTotalsPassQuietly) {
    EXPECT_EQ(TotalsEqual(0.1 + 0.2, 0.3, show), 0); // sums carry no binary noise into the check
    EXPECT_EQ(TotalsBalanced(125.5, 125.5, show), 0);
    EXPECT_EQ(TotalZero(0.01, show), 0);
    EXPECT_EQ(TotalZero(-3, show), 0);
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(TotalChecks, FailedChecksAreReportedOnceWithTheInformationIcon) {
    struct Case {
        int result;
        const char* message;
    } cases[] = {
        {TotalsEqual(10.00, 10.01, show), total_not_equal},
        {TotalsBalanced(10.00, 9.99, show), total_unbalanced},
        {TotalZero(0.0, show), total_zero},
        {TotalZero(0.00001, show), total_zero},
    };
    ASSERT_EQ(shown.size(), 4);
    for (qsizetype i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(cases[i].result, -6);
        EXPECT_EQ(shown[i].message, QString::fromUtf8(cases[i].message));
        EXPECT_EQ(shown[i].style, 64);
    }
}
