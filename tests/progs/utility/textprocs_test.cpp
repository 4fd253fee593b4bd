/*
 * Checks the text procedures with tables of inputs and exact results: cutting the unfilled end of
 * a masked value, writing values as text, composing an address line, and choosing an ageing
 * heading. These compare blanks and widths exactly, because padding is part of the result. The
 * last test looks up index tags in the cursors of a session it makes current. The conversion test
 * changes the current date settings and has to restore them itself, as it has no fixture.
 */
#include "core/procs/textprocs.h"

#include "platform/data/cursor.h"
#include "platform/data/datasession.h"
#include "platform/value/datesettings.h"
#include "support/errorof.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

using rt::Type;
using rt::Value;

// The cutting runs from the right. In "(555) 12 -    " the four blanks under the 9s go, then the
// "-" and the blank before it, which equal the mask's literals, and the 2 under a 9 stops it:
// "(555) 12". A value whose length differs from the mask's is returned as it is.
TEST(StrFix, CutsTheUnfilledTailOfAMaskedValue) {
    struct Case {
        const char* value;
        const char* mask;
        const char* result;
    } cases[] = {
        {"(555) 12 -    ", "(999) 99 -9999", "(555) 12"},
        {"555-    ", "999-9999", "555"},          // the blank tail and the literal "-" before it
        {"555-1234", "999-9999", "555-1234"},     // filled: unchanged
        {"555-12  ", "999-9999", "555-12"},
        {"555-12345", "999-9999", "555-12345"},   // one longer than the mask: unchanged
        {"55", "999", "55"},                      // shorter than the mask: unchanged
        {"AB  ", "XXXX", "AB"},
        {"    ", "XXXX", ""},
        {"--", "--", ""},
        {"5-5-", "9-9-", "5-5"},
        {"5x  ", "9-99", "5x"},                   // a literal that differs ends the cutting
        {"", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StrFix(c.value, c.mask), QString::fromLatin1(c.result)) << "'" << c.value << "'";
}

TEST(ConvertToChar, TextFormsOfValues) {
    const rt::DateSettings saved = rt::currentDateSettings();
    rt::DateSettings british;
    british.format = rt::DateFormat::British;
    british.century = true;
    // British order with century shows in the date-time case, 09/03/2026, while a plain date gives
    // 20260309 whatever the settings.
    rt::setCurrentDateSettings(british);

    struct Case {
        // Text takes the first kind of quote it does not contain: single, then double, then square
        // brackets. When an opening bracket is in the text too, no kind is left and the result is
        // empty.
        Value value;
        // Numbers are rounded half away from zero and set right in ten places: 3.5 gives 4 and
        // -2.5 gives -3. The eleven digits of 12345678901 do not fit and give ten asterisks. A
        // null gives empty text, unlike an empty date, which gives eight blanks.
        const char* text;
    } cases[] = {
        {Value("abc"), "'abc'"},
        {Value("it's"), "\"it's\""},
        {Value("it's \"x\""), "[it's \"x\"]"},
        {Value("it's \"x\" ]"), "[it's \"x\" ]]"},  // the closing bracket is not looked for
        {Value("it's \"x\" [y]"), ""},
        {Value::memo("m"), "'m'"},
        {Value(""), "''"},
        {Value(3.5), "         4"},
        {Value(-2.5), "        -3"},
        {Value(12345678901.0), "**********"},
        {Value(42), "        42"},
        {Value::currency(1234500), "       123"},
        {Value::doubleValue(0.5), "         1"},
        {Value(true), ".T."},
        {Value(false), ".F."},
        {Value(QDate(2026, 3, 9)), "20260309"},
        {Value(QDate()), "        "},
        {Value(QDateTime(QDate(2026, 3, 9), QTime(15, 4, 5))), "09/03/2026 03:04:05 PM"},
        {Value::null(Type::Character), ""},
        {Value(), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConvertToChar(c.value), QString::fromLatin1(c.text)) << c.value.toString().toStdString();
    // A failed EXPECT does not leave the test, so this line is reached even when a case above is
    // wrong.
    rt::setCurrentDateSettings(saved);
}

TEST(CSZ, AddressLine) {
    // Trailing blanks are dropped before the zip code is measured: "627011234 " has ten characters
    // but counts as nine, so a hyphen goes in after the fifth. A blank city drops its comma, but
    // the blank before the state remains.
    struct Case {
        const char* city;
        const char* state;
        const char* zip;
        const char* line;
    } cases[] = {
        {"Springfield", "IL", "627011234", "Springfield, IL 62701-1234"},
        {"Springfield", "IL", "62701     ", "Springfield, IL 62701"},
        {"  Springfield ", "IL", "62701", "Springfield, IL 62701"},
        {"", "IL", "62701", " IL 62701"},
        {"   ", "IL", "62701", " IL 62701"},
        {"Springfield", "IL", "627011234 ", "Springfield, IL 62701-1234"},
        // Neither five nor nine characters: the zip code as written, never cut or doubled.
        {"Springfield", "IL", "62701-1234", "Springfield, IL 62701-1234"},
        {"Springfield", "IL", "6270", "Springfield, IL 6270"},
        {"Ottawa", "ON", "K1A 0B6", "Ottawa, ON K1A 0B6"},
        {"Springfield", "IL", "", "Springfield, IL "},
        {"Springfield", "IL", "    ", "Springfield, IL "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CSZ(c.city, c.state, c.zip), QString::fromLatin1(c.line)) << "'" << c.zip << "'";
}

TEST(ARColHead, AgeingHeadings) {
    // Each upper limit belongs to the lower group: 30 is still Current and 60 still Over30, while
    // any fraction above, such as 30.5 or 90.1, moves on to the next.
    struct Case {
        double days;
        const char* heading;
    } cases[] = {
        {-1, "Future "},  {-0.5, "Future "}, {0, "Current"},   {30, "Current"},  {30.5, "Over30 "},
        {31, "Over30 "},  {60, "Over30 "},   {61, "Over60 "},  {90, "Over60 "},  {90.1, "Over90 "},
        {365, "Over90 "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ARColHead(c.days), QString::fromLatin1(c.heading)) << c.days;
        // The short headings are padded with a blank, so that all have the same width.
        EXPECT_EQ(ARColHead(c.days).size(), 7);
    }
}

TEST(IsTag, TheTagsOfTheNamedOrTheSelectedCursorInFullWithoutRegardToCase) {
    rt::DataSession session;
    rt::DataSession::Activation current(session);
    const QList<rt::FieldInfo> fields{{"cid", Type::Character, 6, 0}, {"cname", Type::Character, 30, 0}};
    auto tagged = rt::Cursor::create(fields);
    tagged->addTag("CID", {"cid"});
    tagged->addTag("cName", {"cname"});
    // The session takes the cursor over, and tagged must not be used after this.
    session.open(std::move(tagged), "v_person");
    session.open(rt::Cursor::create(fields), "plain");
    session.select("plain");
    struct Case {
        const char* name;
        std::optional<QString> alias;
        bool found;
    } cases[] = {
        {"cid", "v_person", true},    {" CNAME ", "V_PERSON", true}, {"CNAMEX", "v_person", false},
        {"CI", "v_person", false},    {"", "v_person", false},
        {"cid", std::nullopt, false}, // the selected cursor has no tags
        {"cid", "plain", false},
    };
    // Blanks around the name and its case do not matter, but the whole name must match: neither
    // the beginning "CI" nor the longer "CNAMEX" is found.
    for (const auto& c : cases) EXPECT_EQ(IsTag(c.name, c.alias), c.found) << c.name;
    session.select("v_person");
    // Without an alias the same call now looks in v_person, because that cursor has just been
    // selected.
    EXPECT_TRUE(IsTag("cname"));
    EXPECT_EQ(errorOf([] { IsTag("cid", QStringLiteral("nosuch")); }), rt::errc::AliasNotFound);
}
