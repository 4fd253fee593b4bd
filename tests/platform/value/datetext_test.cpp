/*
 * Checks how dates and times become text and how text becomes a date, under a given DateSettings.
 * Most tests build their settings with the helper below and pass them in, so they do not depend on
 * the current settings, which only the last test changes. Writing and reading are held against
 * each other: text written in a format must read back as the same day under suitable settings.
 * Nothing here is reported as an error; text that is no date gives an invalid QDate, and an
 * invalid QDate is written as blanks in the shape of the format.
 */
#include "platform/value/datetext.h"

#include "support/qt_print.h"

#include <gtest/gtest.h>

using rt::DateFormat;
using rt::DateSettings;

namespace {

// Fields not named here keep the defaults of DateSettings; tests that need another mark, hours or
// centuryTo set them on the result.
DateSettings settings(DateFormat format, bool century, int rollover = 5) {
    DateSettings s;
    s.format = format;
    s.century = century;
    s.rollover = rollover;
    return s;
}

// Day and month are both at most 12, so a format that swapped them would still give a valid date,
// but a different one, and the comparison would catch it.
const QDate kDay(2026, 12, 7);

} // namespace

TEST(DateText, EachFormatWithAndWithoutCentury) {
    struct Case {
        DateFormat format;
        const char* shortYear;
        const char* longYear;
    } cases[] = {
        {DateFormat::American, "12/07/26", "12/07/2026"}, {DateFormat::Ansi, "26.12.07", "2026.12.07"},
        {DateFormat::British, "07/12/26", "07/12/2026"},  {DateFormat::French, "07/12/26", "07/12/2026"},
        {DateFormat::German, "07.12.26", "07.12.2026"},   {DateFormat::Italian, "07-12-26", "07-12-2026"},
        {DateFormat::Japan, "26/12/07", "2026/12/07"},    {DateFormat::Usa, "12-07-26", "12-07-2026"},
        {DateFormat::Mdy, "12/07/26", "12/07/2026"},      {DateFormat::Dmy, "07/12/26", "07/12/2026"},
        {DateFormat::Ymd, "26/12/07", "2026/12/07"},
    };
    for (const auto& c : cases) {
        const QString name = rt::dateFormatName(c.format);
        EXPECT_EQ(rt::formatDate(kDay, settings(c.format, false)), c.shortYear) << name.toStdString();
        EXPECT_EQ(rt::formatDate(kDay, settings(c.format, true)), c.longYear) << name.toStdString();
        // What is written reads back as the same date.
        EXPECT_EQ(rt::parseDate(c.shortYear, settings(c.format, false, 30)), kDay) << name.toStdString();
        // Four-digit years need no rollover. The short form above is read with rollover 30 because
        // 26 is below it and gives 2026; with the helper's 5 it would be 1926.
        EXPECT_EQ(rt::parseDate(c.longYear, settings(c.format, true)), kDay) << name.toStdString();
        // Names are found whatever their case, but a name that is cut short, like "AMERICA" below,
        // is not.
        EXPECT_EQ(rt::dateFormatFromName(name.toLower()), c.format);
    }
    EXPECT_FALSE(rt::dateFormatFromName("AMERICA").has_value());
}

TEST(DateText, EmptyDateKeepsTheShape) {
    EXPECT_EQ(rt::formatDate(QDate(), settings(DateFormat::American, false)), "  /  /  ");
    // Blanks stand for the digits while the separators stay, so the width is that of a real date:
    // four blanks for the year with the century, two without.
    EXPECT_EQ(rt::formatDate(QDate(), settings(DateFormat::German, true)), "  .  .    ");
    EXPECT_EQ(rt::formatDateKey(QDate()), "        ");
    // The year is filled up to four digits, 204 becoming 0204, so a key is always eight characters
    // wide.
    EXPECT_EQ(rt::formatDateKey(QDate(204, 3, 9)), "02040309");
}

TEST(DateText, MarkReplacesTheSeparator) {
    DateSettings s = settings(DateFormat::American, true);
    // The mark replaces only the separator; the order of month, day and year still comes from the
    // format.
    s.mark = QLatin1Char('.');
    EXPECT_EQ(rt::formatDate(kDay, s), "12.07.2026");
}

// A two-digit year from the rollover upwards falls in the century of centuryTo, a lower one in the
// century after it. With rollover 5, 04 gives 2004 and 05 gives 1905; a single digit 4 is read
// like 04.
TEST(DateText, TwoDigitYearsFollowTheRollover) {
    struct Case {
        const char* text;
        int rollover;
        int year;
    } cases[] = {
        {"01/02/04", 5, 2004}, {"01/02/05", 5, 1905}, {"01/02/00", 5, 2000}, {"01/02/99", 5, 1999},
        {"01/02/24", 25, 2024}, {"01/02/25", 25, 1925}, {"01/02/4", 5, 2004},
        {"01/02/0004", 5, 4},   // four digits are taken as written
        {"01/02/1904", 25, 1904},
        {"01/02/24", 0, 1924},  // rollover 0: every two-digit year in the 1900s
    };
    for (const auto& c : cases) {
        // The century switch changes what is shown, not how a short year is read.
        for (bool century : {false, true})
            EXPECT_EQ(rt::parseDate(c.text, settings(DateFormat::American, century, c.rollover)),
                      QDate(c.year, 1, 2))
                << c.text << " rollover " << c.rollover;
    }
    DateSettings s = settings(DateFormat::American, false, 5);
    // With centuryTo at 20 the same rule moves up a hundred years: 05 gives 2005, and 04, below
    // the rollover, gives 2104.
    s.centuryTo = 20;
    EXPECT_EQ(rt::parseDate("01/02/04", s), QDate(2104, 1, 2));
    EXPECT_EQ(rt::parseDate("01/02/05", s), QDate(2005, 1, 2));
}

TEST(DateText, TextThatIsNoDateGivesTheEmptyDate) {
    const DateSettings s = settings(DateFormat::American, true);
    // Covers blanks, days and months that do not exist, too few or too many parts, letters and a
    // five-digit year. "13/01/2026" is refused rather than read with the day first.
    for (const char* text : {"", "   ", "  /  /    ", "02/30/2026", "13/01/2026", "12/27", "12/27/2026/1",
                             "ab/cd/efgh", "12/27/20261", "00/10/2026"})
        EXPECT_FALSE(rt::parseDate(text, s).isValid()) << "'" << text << "'";
    // Any character that is not a digit separates the parts.
    EXPECT_EQ(rt::parseDate(" 12-27-2026 ", s), QDate(2026, 12, 27));
}

TEST(DateText, DateTimeInTheDateFormat) {
    const QDateTime afternoon(QDate(2026, 12, 7), QTime(14, 5, 9));
    // Half past midnight is the edge of the 12-hour clock: hour 0 is written as 12 AM, not 00.
    const QDateTime midnight(QDate(2026, 12, 7), QTime(0, 30, 0));
    DateSettings s = settings(DateFormat::American, false);
    EXPECT_EQ(rt::formatDateTime(afternoon, s), "12/07/26 02:05:09 PM");
    EXPECT_EQ(rt::formatDateTime(midnight, s), "12/07/26 12:30:00 AM");
    // The empty value keeps all 20 columns of a full one, with blanks for the digits and for AM or
    // PM.
    EXPECT_EQ(rt::formatDateTime(QDateTime(), s), "  /  /     :  :     ");
    s.hours = 24;
    s.seconds = false;
    s.format = DateFormat::German;
    // The 24-hour clock drops AM and PM, and seconds switched off drops ":09" together with its
    // colon.
    EXPECT_EQ(rt::formatDateTime(afternoon, s), "07.12.26 14:05");
}

TEST(DateSettings, CurrentSettingsAreKeptUntilChanged) {
    const DateSettings saved = rt::currentDateSettings();
    // Holds only while no earlier test in the same run has left other settings behind.
    EXPECT_EQ(saved, DateSettings()); // AMERICAN, no century, 19 with rollover 5
    DateSettings german = settings(DateFormat::German, true, 25);
    rt::setCurrentDateSettings(german);
    EXPECT_EQ(rt::currentDateSettings(), german);
    // The current settings are shared by the whole program, so they are put back for the tests
    // that follow.
    rt::setCurrentDateSettings(saved);
}
