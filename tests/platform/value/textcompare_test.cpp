#include "platform/value/textcompare.h"

#include "support/qt_print.h"

#include <gtest/gtest.h>

using rt::Exact;

namespace {

struct CompareCase {
    const char* left;
    const char* right;
    bool inexact; // Exact::Off
    bool exact;   // Exact::On
};

const CompareCase kCompareCases[] = {
    {"abc", "abc", true, true},
    {"abc", "ab", true, false},     // the left side begins with the right
    {"ab", "abc", false, false},    // the right side is compared in full
    {"abc", "", true, false},       // every text equals the empty text
    {"", "", true, true},
    {"", "abc", false, false},
    {"abc  ", "abc", true, true},   // trailing blanks aside
    {"abc", "abc  ", true, true},   // a shorter left side counts as padded
    {"", "  ", true, true},
    {"abc", "abd", false, false},
    {"abc", "ABC", false, false},   // case matters
    {"ab", "ab c", false, false},   // only blanks pad
    {" abc", "abc", false, false},  // leading blanks count
    {"abc", " ", false, false},     // a blank is not the empty text
    {"abc\t", "abc", true, false},  // a tab is not a blank
};

} // namespace

TEST(TextEquals, ExactAndInexactRules) {
    for (const auto& c : kCompareCases) {
        const QString l = QString::fromUtf8(c.left), r = QString::fromUtf8(c.right);
        EXPECT_EQ(rt::textEquals(l, r, Exact::Off), c.inexact) << "'" << c.left << "' = '" << c.right << "'";
        EXPECT_EQ(rt::textEquals(l, r, Exact::On), c.exact) << "'" << c.left << "' == '" << c.right << "'";
    }
}

TEST(TextEquals, ExactlyEqualIsAlwaysInexactlyEqual) {
    for (const auto& c : kCompareCases)
        if (c.exact) {
            EXPECT_TRUE(c.inexact) << c.left << " / " << c.right;
        }
}

TEST(TrimBlanks, TrimsBlanksOnly) {
    EXPECT_EQ(rt::trimBlanks("  a b  "), "a b");
    EXPECT_EQ(rt::trimBlanks("   "), "");
    EXPECT_EQ(rt::trimBlanks("\ta\n"), "\ta\n");
}

TEST(TextEquals, NullTextIsTheEmptyText) {
    const QString null, empty = QStringLiteral(""), blanks = QStringLiteral("  ");
    for (Exact exact : {Exact::Off, Exact::On}) {
        EXPECT_TRUE(rt::textEquals(null, empty, exact));
        EXPECT_TRUE(rt::textEquals(empty, null, exact));
        EXPECT_TRUE(rt::textEquals(null, blanks, exact));
        EXPECT_TRUE(rt::textEquals(blanks, null, exact));
    }
}
