// The exact amounts of the housing figures: reading, rounding halves away from zero, products
// and quotients rounded once.
#include "platform/value/decimal.h"

#include <gtest/gtest.h>

namespace {

rt::Decimal d(const char* text) { return rt::Decimal::parse(QString::fromLatin1(text)); }

struct ParseCase {
    const char* text;
    qint64 units;
};

TEST(Decimal, ReadsTheLeadingNumberOfAText) {
    const ParseCase cases[] = {
        {"3.25", 32500},  {" -12.5x", -125000}, {"abc", 0},        {"", 0},
        {"0.00005", 1},   {"-0.00005", -1},     {"0.00004", 0},    {"7.", 70000},
        {"+2", 20000},    {"1.2.3", 12000},     {"123456789.1234", 1234567891234},
    };
    for (const ParseCase& c : cases)
        EXPECT_EQ(rt::Decimal::parse(QString::fromLatin1(c.text)).units(), c.units) << c.text;
}

struct RoundCase {
    const char* value;
    int decimals;
    const char* text;
};

TEST(Decimal, RoundsHalvesAwayFromZero) {
    const RoundCase cases[] = {
        {"308.625", 2, "308.63"}, {"308.624", 2, "308.62"}, {"-308.625", 2, "-308.63"},
        {"2.5", 0, "3"},          {"-2.5", 0, "-3"},        {"2.4999", 0, "2"},
        {"324.50", 0, "325"},     {"0.005", 2, "0.01"},     {"-0.004", 2, "0.00"},
        {"1.23456", 4, "1.2346"}, {"99.995", 2, "100.00"},
    };
    for (const RoundCase& c : cases)
        EXPECT_EQ(d(c.value).rounded(c.decimals).toString(c.decimals), QString::fromLatin1(c.text))
            << c.value << " to " << c.decimals;
}

TEST(Decimal, ProductsAndQuotientsAreRoundedOnce) {
    // 5000.01 at 3.25 % is 162.500325: one rounding to cents, not two.
    EXPECT_EQ(d("5000.01").times(d("3.25"), 2, 100), d("162.50"));
    EXPECT_EQ(d("10000").times(d("3.25"), 2, 100), d("325"));
    // 0.495 x 0.01 = 0.00495: to four places (0.0050) and then to cents would give 0.01.
    EXPECT_EQ(d("0.495").times(d("0.01"), 2), d("0"));
    EXPECT_EQ(d("20225").times(d("0.03"), 2), d("606.75"));
    EXPECT_EQ(d("12345").dividedBy(40, 2), d("308.63"));
    EXPECT_EQ(d("12345").dividedBy(40, 0), d("309"));
    EXPECT_EQ(d("-12345").dividedBy(40, 0), d("-309"));
    EXPECT_EQ(d("12345").dividedBy(-40, 2), d("-308.63"));
    EXPECT_EQ(d("20225").dividedBy(120, 2), d("168.54"));
}

TEST(Decimal, SumsAreExact) {
    EXPECT_EQ(d("0.1") + d("0.2"), d("0.3"));
    EXPECT_EQ(d("0.3") - d("0.1"), d("0.2"));
    EXPECT_LT(d("5000"), d("5000.0001"));
    EXPECT_EQ(rt::Decimal::whole(5000), d("5000"));
    EXPECT_EQ(d("-1.5").toString(2), QStringLiteral("-1.50"));
    EXPECT_EQ(d("1234.5678").toString(4), QStringLiteral("1234.5678"));
}

} // namespace
