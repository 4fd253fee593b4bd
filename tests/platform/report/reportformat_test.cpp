// What a field shows for a value and its picture.
#include "platform/report/reportformat.h"
#include "platform/value/datesettings.h"

#include <gtest/gtest.h>

namespace {

TEST(FormatReportValue, NumberPictures) {
    struct Case { rt::Value value; const char* picture; const char* shown; } cases[] = {
        {rt::Value(30821917.808, 2), "$999,999,999", "$30,821,918"},
        {rt::Value(45.67, 2), "9999999.9", "45.7"},
        {rt::Value(2.675, 3), "99.99", "2.68"},     // a decimal half, not its binary neighbour
        {rt::Value(-2.5, 1), "999", "-3"},          // halves away from zero
        {rt::Value(0.04, 2), "9.9", "0.0"},
        {rt::Value(-0.04, 2), "9.9", "0.0"},        // no "-0.0"
        {rt::Value(999.96, 2), "999.9", "*****"},   // rounds up to four places
        {rt::Value(1234.0), "99", "**"},
        {rt::Value(-12.0), "99", "**"},            // the sign needs a place
        {rt::Value(1234567.0), "999,999,999", "1,234,567"},
        {rt::Value(123.0), "999,999", "123"},
        {rt::Value(qint64(42)), "9999", "42"},
        {rt::Value::currency(123456), "999.99", "12.35"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rt::formatReportValue(c.value, c.picture).toStdString(), c.shown) << c.picture;
}

// A field with fit=grow shows a number its picture is too narrow for in full; the picture
// gains digit places before the point, grouped when it groups, and nothing else changes.
TEST(FormatReportValue, GrowingPicturesShowTheWholeNumber) {
    struct Case { double value; const char* picture; const char* fitted; const char* shown; } cases[] = {
        {12345678.9, "99,999.9", "99,999,999.9", "12,345,678.9"},
        {12345678.9, "99999.9", "99999999.9", "12345678.9"},
        {1234567.0, "$999,999", "$9,999,999", "$1,234,567"},
        {-1234.0, "999", "99999", "-1234"},
        {999.96, "999.9", "9999.9", "1000.0"},
        {1234.5, "99.9%", "9999.9%", "1234.5"},   // a picture shows no literal but "$"
        {12.5, "999.9", "999.9", "12.5"},                  // fits: unchanged
        {1.5e15, "999,999,999,999,999", "9,999,999,999,999,999", "1,500,000,000,000,000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        EXPECT_EQ(rt::fitPicture(c.picture, c.value).toStdString(), c.fitted);
        EXPECT_EQ(rt::formatReportValue(rt::Value(c.value, 2), c.picture, true).toStdString(),
                  c.shown);
    }
    EXPECT_EQ(rt::formatReportValue(rt::Value(1234.0), "99", false), QStringLiteral("**"));
}

TEST(FormatReportValue, WithoutPicture) {
    EXPECT_EQ(rt::formatReportValue(rt::Value(12.5, 2), ""), QStringLiteral("12.50"));
    EXPECT_EQ(rt::formatReportValue(rt::Value(12.5), ""), QStringLiteral("12.5"));
    EXPECT_EQ(rt::formatReportValue(rt::Value(7), ""), QStringLiteral("7"));
    EXPECT_EQ(rt::formatReportValue(rt::Value::character("Ohio  ", 30), ""), QStringLiteral("Ohio"));
    // Dates follow the current date settings.
    const rt::DateSettings saved = rt::currentDateSettings();
    rt::DateSettings german = saved;
    german.format = *rt::dateFormatFromName(QStringLiteral("german"));
    german.century = true;
    rt::setCurrentDateSettings(german);
    EXPECT_EQ(rt::formatReportValue(rt::Value(QDate(2003, 7, 4)), ""), QStringLiteral("04.07.2003"));
    rt::setCurrentDateSettings(saved);
    EXPECT_EQ(rt::formatReportValue(rt::Value(false), ""), QStringLiteral(".F."));
    EXPECT_EQ(rt::formatReportValue(rt::Value::null(rt::Type::Numeric), "999"), QString());
}

} // namespace
