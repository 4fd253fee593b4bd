// The rights strings against catalogue cursors of the program's own making, and the stored form
// of passwords.
#include "admin/rightsstrings.h"
#include "admin/storedpassword.h"
#include "housing/hincprog.h"
#include "platform/data/cursor.h"
#include "platform/security/passwordhash.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

namespace {

// A catalogue of `rows` rows with the flags given (the rest false).
std::unique_ptr<rt::Cursor> catalogue(int rows, const QList<bool>& flags = {}) {
    // Rows are named row1, row2 and so on, which the filter and array tests rely on. The caller
    // owns the cursor, and it stands on the first row when handed over.
    auto c = rt::Cursor::create({rt::FieldInfo{"cname", rt::Type::Character, 10},
                                 rt::FieldInfo{"laccess", rt::Type::Logical}});
    for (int i = 0; i < rows; ++i) {
        c->appendBlank();
        c->setValue("cname", rt::Value(QStringLiteral("row%1").arg(i + 1)));
        // The size check comes first, so a flag list shorter than the catalogue is not read past
        // its end.
        c->setValue("laccess", rt::Value(i < flags.size() && flags[i]));
    }
    c->goTop();
    return c;
}

// Goes by record number, so a check of recNo() after it still sees where the decoder left the
// cursor. Rows hidden by a filter are left out.
QList<bool> flagsOf(rt::Cursor& c) {
    QList<bool> out;
    for (int recNo : c.visibleRecNos()) out << c.valueAt(recNo, c.fieldIndex("laccess")).toBool();
    return out;
}

TEST(RightsStrings, EncodingGivesOneFlagPerRowAndDecodingGivesThemBack) {
    auto c = catalogue(5, {true, false, false, true, true});
    EXPECT_EQ(RightsStrings::encode(*c, "laccess"), "10011");
    // These flags are the exact opposite of 10011, so decoding has to change all five rows to
    // pass.
    auto d = catalogue(5, {false, true, true, false, false});
    RightsStrings::decodeflat("10011", *d, "laccess");
    EXPECT_EQ(flagsOf(*d), (QList<bool>{true, false, false, true, true}));
    EXPECT_EQ(d->recNo(), 1);
    // A filter hides rows from both: the callers take it off to cover every row.
    c->setFilter([](const rt::RowView& r) { return r.value("cname").toString().trimmed() == "row4"; });
    // Row 4 is the one visible row and its flag is true, so the string shrinks from five
    // characters to one. Decoded later without the filter, that 1 would land on row 1.
    EXPECT_EQ(RightsStrings::encode(*c, "laccess"), "1");
}

// One text with the flags each of the two readers should leave in a five-row catalogue.
struct Decoding {
    const char* text;
    QList<bool> flat;
    QList<bool> lines;
};

TEST(RightsStrings, ReadersFailClosedWhereTheStringDoesNotSayAllowed) {
    // Both readers skip line breaks and outer blanks, ignore surplus characters and give false to
    // rows the text does not reach. They differ on inner blanks: in "1 0 1" the flat reader counts
    // each blank as a denied row, giving 1,0,0,0,1, while the line reader drops them, giving
    // 1,0,1,0,0. An unknown character such as x takes up a row and denies it.
    const Decoding cases[] = {
        {"101", {true, false, true, false, false}, {true, false, true, false, false}},
        {"1010011", {true, false, true, false, false}, {true, false, true, false, false}},
        {"1 0 1", {true, false, false, false, true}, {true, false, true, false, false}},
        {"10\r\n01\r\n1", {true, false, false, true, true}, {true, false, false, true, true}},
        {"  11111  ", {true, true, true, true, true}, {true, true, true, true, true}},
        {"1x111", {true, false, true, true, true}, {true, false, true, true, true}},
        {"", {false, false, false, false, false}, {false, false, false, false, false}},
    };
    for (const Decoding& d : cases) {
        SCOPED_TRACE(d.text);
        // Starting with all rows allowed exposes a reader that leaves a row untouched instead of
        // denying it.
        auto flat = catalogue(5, {true, true, true, true, true});
        RightsStrings::decodeflat(d.text, *flat, "laccess");
        EXPECT_EQ(flagsOf(*flat), d.flat);
        auto lines = catalogue(5, {true, true, true, true, true});
        const bool hadLines = RightsStrings::decodelines(d.text, *lines, "laccess");
        EXPECT_EQ(flagsOf(*lines), d.lines);
        // The result tells whether the text held anything but blanks. With an empty text it is
        // false, yet the rows are still cleared.
        EXPECT_EQ(hadLines, QString(d.text).trimmed().size() > 0);
    }
}

// No catalogue is involved here, so the length of the list comes from the text alone: blanks and
// line breaks add nothing, while an x still counts as one denied flag.
TEST(RightsStrings, TheReportReaderMakesOneFlagPerFlagCharacter) {
    EXPECT_EQ(RightsStrings::decodereport("1 0\r\n1"), (QList<bool>{true, false, true}));
    EXPECT_EQ(RightsStrings::decodereport("1x0"), (QList<bool>{true, false, false}));
    EXPECT_TRUE(RightsStrings::decodereport("   ").isEmpty());
}

TEST(RightsStrings, TheArrayKeysAreTrimmedCapitalsInCatalogueOrder) {
    auto c = catalogue(2, {false, true});
    c->go(1);
    c->setValue("cname", rt::Value(QStringLiteral(" Login ")));
    // The callback supplies the raw name for each row; trimming and capitals are applied by
    // fill(), so " Login " becomes LOGIN.
    const RightsArray a = RightsStrings::fill(*c, "laccess", [](const rt::Cursor& r) { return r.value("cname").toString(); });
    EXPECT_EQ(a, (RightsArray{{"LOGIN", false}, {"ROW2", true}}));
    EXPECT_TRUE(RightsStrings::fill(*catalogue(0), "laccess", [](const rt::Cursor&) { return QString(); }).isEmpty());
}

// Both make() and matches() trim and capitalise the text before hashing, so blanks and case in
// what is typed do not matter.
TEST(StoredPassword, IsASaltedArgon2idHashOfTheTrimmedCapitals) {
    const QString one = StoredPassword::make("  Open Sesame ");
    const QString two = StoredPassword::make("open sesame");
    EXPECT_TRUE(one.startsWith("$argon2id$"));
    // Equal passwords give different stored texts, so a check has to go through matches();
    // comparing two stored texts would fail.
    EXPECT_NE(one, two); // a salt of its own
    EXPECT_LE(one.size(), rt::PasswordHash::encodedWidth());
    EXPECT_FALSE(one.contains("SESAME", Qt::CaseInsensitive));
    for (const char* typed : {"open sesame", "OPEN SESAME", " Open Sesame  "})
        EXPECT_TRUE(StoredPassword::matches(typed, two)) << typed;
    EXPECT_FALSE(StoredPassword::matches("open sesam", two));
    EXPECT_FALSE(StoredPassword::matches("", QString()));        // no password set: no login
    EXPECT_FALSE(StoredPassword::matches("x", "X"));             // a clear text is no stored form
    // A text with the right prefix but a damaged rest counts as no match and does not throw.
    EXPECT_FALSE(StoredPassword::matches("", "$argon2id$broken"));
    // The case-keeping variant: stored passwords are kept in capitals.
    EXPECT_TRUE(StoredPassword::matchesexact("OPEN SESAME ", two));
    EXPECT_FALSE(StoredPassword::matchesexact("open sesame", two));
}

TEST(VersionCheck, VersionTextsReadAsTheirLeadingNumber) {
    const struct {
        const char* text;
        double number;
    } cases[] = {{"2.32", 2.32}, {" 2.320", 2.32}, {"2.3", 2.3}, {"v2.32", 0}, {"", 0}, {" 1", 1}, {"1.00 beta", 1}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(versionnumber(c.text), c.number) << c.text;
}

} // namespace
