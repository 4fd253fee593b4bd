#include "platform/value/numberformat.h"

#include "support/qt_print.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(Round, HalvesGoAwayFromZeroOnTheWrittenDigits) {
    struct Case {
        double value;
        int decimals;
        double expected;
    } cases[] = {
        {12.25, 1, 12.3},   {2.675, 2, 2.68},     {0.15, 1, 0.2},     {-2.5, 0, -3.0},
        {2.5, 0, 3.0},      {1.005, 2, 1.01},     {-1.005, 2, -1.01}, {0.285, 2, 0.29},
        {2.674, 2, 2.67},   {2.6749999, 2, 2.67}, {9.995, 2, 10.0},   {0.5, 0, 1.0},
        {0.4999, 0, 0.0},   {0.04, 1, 0.0},       {1250.0, -2, 1300.0}, {1249.0, -2, 1200.0},
        {49.0, -2, 0.0},    {12.5, 5, 12.5},      {0.0, 2, 0.0},      {1e20, 2, 1e20},
        {123456789.125, 2, 123456789.13},         {-0.005, 2, -0.01},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rt::round(c.value, c.decimals), c.expected) << c.value << " to " << c.decimals;
}

TEST(Round, LeavesNonFiniteNumbersAlone) {
    EXPECT_TRUE(std::isnan(rt::round(std::nan(""), 2)));
    EXPECT_EQ(rt::round(std::numeric_limits<double>::infinity(), 2),
              std::numeric_limits<double>::infinity());
}

TEST(FormatFixed, WritesTheRoundedDigits) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {2.675, 2, "2.68"}, {-0.001, 2, "0.00"}, {7.1, 2, "7.10"},  {-2.5, 0, "-3"},
        {0.07, 2, "0.07"},  {1e15, 2, "1000000000000000.00"},      {3.0, 0, "3"},
        {2.995, 2, "3.00"}, {-12.345, 1, "-12.3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rt::formatFixed(c.value, c.decimals), QString::fromLatin1(c.text)) << c.value;
}

TEST(FormatNumber, RightAlignedInItsWidth) {
    struct Case {
        double value;
        int width;
        int decimals;
        const char* text;
    } cases[] = {
        {3.5, 10, 0, "         4"},     {-3.5, 10, 0, "        -4"},
        {1234567890.0, 10, 0, "1234567890"}, {12345678901.0, 10, 0, "**********"},
        {123.456, 6, 3, "123.46"},      // decimals given up to fit
        {123.456, 3, 2, "123"},         {0.4, 10, 0, "         0"},
        {2.675, 8, 2, "    2.68"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rt::formatNumber(c.value, c.width, c.decimals), QString::fromLatin1(c.text))
            << c.value;
}
