/*
 * Checks the date procedures against tables of inputs and expected results: how null and blank
 * values come out, the year/month/day text in both directions, and the difference between two
 * dates in months. Tests whose result could depend on the date format, century or rollover run in
 * a fixture that saves the current settings before the test and puts them back afterwards. The
 * other tests leave those settings alone.
 */
#include "core/procs/dateprocs.h"

#include "platform/value/datetext.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

using rt::Type;
using rt::Value;

namespace {

// Runs a test under other current date settings and puts the previous ones back.
class UnderDateSettings : public ::testing::Test {
protected:
    void SetUp() override { m_saved = rt::currentDateSettings(); }
    void TearDown() override { rt::setCurrentDateSettings(m_saved); }
    // Call it from the test body: SetUp has saved the settings by then, so whatever is set here is
    // undone in TearDown.
    void use(rt::DateFormat format, bool century, int rollover = 5) {
        rt::DateSettings s;
        s.format = format;
        s.century = century;
        s.rollover = rollover;
        rt::setCurrentDateSettings(s);
    }

private:
    rt::DateSettings m_saved;
};

} // namespace

TEST(NVLDate, NullBecomesTheEmptyDate) {
    EXPECT_EQ(NVLDate(Value::null(Type::Date)), Value(QDate()));
    EXPECT_EQ(NVLDate(Value(QDate(2026, 1, 2))), Value(QDate(2026, 1, 2)));
}

TEST(XDate, DatesDatePartsAndBlanks) {
    struct Case {
        Value in;
        Value out;
    } cases[] = {
        {Value(QDate(2026, 1, 2)), Value(QDate(2026, 1, 2))},
        {Value::null(Type::Date), Value(QDate())},
        {Value(QDateTime(QDate(2026, 1, 2), QTime(23, 59))), Value(QDate(2026, 1, 2))},
        {Value(QDateTime()), Value(QDate())},
        {Value(""), Value(" ")},
        {Value(0), Value(" ")},
        {Value(false), Value(" ")},
        {Value::null(Type::Numeric), Value(" ")},
        {Value("x"), Value("x")},
        {Value(5), Value(5)},
    };
    // An empty or null date stays an empty date, while other blank values, even 0, false and a
    // null number, become a text of one blank.
    for (const auto& c : cases) EXPECT_EQ(xDate(c.in), c.out) << c.in.toString().toStdString();
}

TEST_F(UnderDateSettings, YearMonthDayTextWhateverTheCurrentFormat) {
    for (bool century : {false, true}) {
        // German order and a rollover of 50 differ from what the text uses, so a procedure that
        // leaned on the current settings would fail here.
        use(rt::DateFormat::German, century, 50);
        EXPECT_EQ(COMMDateToYMDStr(QDate(2026, 3, 9)), "2026/03/09");
        EXPECT_EQ(COMMDateToYMDStr(QDate(1905, 12, 31)), "1905/12/31");
        EXPECT_EQ(COMMYMDStrToDate("2026/03/09"), QDate(2026, 3, 9));
        EXPECT_EQ(ConvertSQLDate(QDate(2026, 3, 9)), "CONVERT(DateTime,'2026/03/09',120)");
        // The current settings are as they were.
        EXPECT_EQ(rt::currentDateSettings().format, rt::DateFormat::German);
        EXPECT_EQ(rt::currentDateSettings().century, century);
    }
}

TEST_F(UnderDateSettings, YearMonthDayTextThatIsNoDate) {
    use(rt::DateFormat::American, false);
    for (const char* text : {"", "2026/02/30", "2026/13/01", "03/09/2026x2", "hello"})
        EXPECT_FALSE(COMMYMDStrToDate(text).isValid()) << text;
    // A short year follows the current rollover.
    EXPECT_EQ(COMMYMDStrToDate("04/03/09"), QDate(2004, 3, 9));
    // With the default rollover of 5, year 04 lies below it and becomes 2004, while 05 does not
    // and becomes 1905.
    EXPECT_EQ(COMMYMDStrToDate("05/03/09"), QDate(1905, 3, 9));
}

TEST(GetMonthDiff, WholeMonthsDaysIgnored) {
    struct Case {
        QDate a;
        QDate b;
        int months;
    } cases[] = {
        {QDate(2026, 1, 31), QDate(2026, 2, 1), 1},
        {QDate(2026, 1, 1), QDate(2026, 1, 31), 0},
        {QDate(2025, 12, 31), QDate(2026, 1, 1), 1},
        {QDate(2024, 2, 29), QDate(2026, 2, 28), 24},
        {QDate(2026, 5, 5), QDate(2026, 5, 5), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetMonthDiff(c.a, c.b), c.months) << c.a.toString().toStdString();
        // Swapping the dates must not change the sign. 2025-12-31 and 2026-01-01 are a day apart,
        // yet 12 * 1 + (1 - 12) gives 1 month.
        EXPECT_EQ(GetMonthDiff(c.b, c.a), c.months) << c.a.toString().toStdString();
    }
}
