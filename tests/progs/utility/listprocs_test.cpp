/*
 * Checks the list procedures that cut a text into elements, join elements into a text, and
 * subtract or append one list to another. The procedures change the list they are given, so the
 * tests compare that list afterwards as well as any returned value. A list with the single element
 * false stands for an empty one throughout, both as input and as result.
 */
#include "core/procs/listprocs.h"

#include "support/qt_print.h"

#include <gtest/gtest.h>

using rt::Value;

namespace rt {
// It has to be in the namespace of Value, where GoogleTest finds it by argument-dependent lookup.
// The type code in front tells a false element from a text in a failure message.
void PrintTo(const Value& v, std::ostream* os) {
    *os << typeCode(v.type()).toStdString() << " '" << v.toString().toStdString() << "'";
}
} // namespace rt

namespace {

QList<Value> texts(std::initializer_list<const char*> items) {
    QList<Value> list;
    for (const char* s : items) list.append(Value(s));
    return list;
}

const QList<Value> kEmptied{Value(false)};

} // namespace

TEST(SplitDelimetedString, CutsTrimsAndWraps) {
    struct Case {
        const char* text;
        const char* delimiter;
        const char* start;
        const char* end;
        int count;
        QList<Value> elements;
    } cases[] = {
        {"a , b , ", ",", "", "", 3, texts({"a", "b", ""})},
        {"a , b , ", ",", "(", ")", 3, texts({"(a)", "(b)", "()"})},
        {"(a),b", ",", "(", ")", 2, texts({"(a)", "(b)"})},
        {"a,,b", ",", "", "", 3, texts({"a", "", "b"})},
        {"one", ",", "", "", 1, texts({"one"})},
        {"a\r\n,b\n", ",", "", "", 2, texts({"a", "b"})},
        {"a || b", "||", "", "", 2, texts({"a", "b"})},
        {"'x'", ",", "'", "'", 1, texts({"'x'"})},
        {"", ",", "", "", 0, kEmptied},
        {"   ", ",", "", "", 0, kEmptied},
        {"\r\n", ",", "", "", 0, kEmptied},
    };
    for (const auto& c : cases) {
        // The list starts with two old elements, so a result that was added to them instead of
        // replacing them would not match.
        QList<Value> list = texts({"left", "over"});
        // The count is not the size of the list: blank text returns 0, although the list then
        // holds one false element.
        EXPECT_EQ(SplitDelimetedString(c.text, c.delimiter, list, c.start, c.end), c.count) << c.text;
        EXPECT_EQ(list, c.elements) << c.text;
    }
}

TEST(SplitDelimetedString, BlankTextLeavesOneFalseElementPerPiece) {
    QList<Value> list;
    EXPECT_EQ(SplitDelimetedString("   ", " ", list), 0);
    // Three blanks cut at each blank give four pieces, hence four false elements beside a count of
    // 0.
    EXPECT_EQ(list, QList<Value>(4, Value(false)));
    EXPECT_TRUE(IsEmptyList(list));
}

TEST(BuildDelimetedString, JoinsWithoutLeadingDelimiters) {
    struct Case {
        QList<Value> elements;
        const char* text;
    } cases[] = {
        {texts({"", "a", "", "b"}), "a,,b"},
        {texts({"a", "b", "c"}), "a,b,c"},
        {texts({"a", ""}), "a,"},
        {texts({"", ""}), ""},
        {kEmptied, ""},
        {{}, ""},
    };
    // Empty elements before the first filled one add no delimiter, later ones do: "", "a", "", "b"
    // gives "a,,b", and "a", "" gives "a,".
    for (const auto& c : cases) EXPECT_EQ(BuildDelimetedString(c.elements, ","), c.text);
}

TEST(ListRoundTrip, SplitThenBuildGivesTheTrimmedText) {
    QList<Value> list;
    ASSERT_EQ(SplitDelimetedString(" cname ,  cstate,czip ", ",", list), 3);
    EXPECT_EQ(BuildDelimetedString(list, ","), "cname,cstate,czip");
}

TEST(SubtractArray, RemovesOneOccurrencePerElement) {
    struct Case {
        QList<Value> first;
        QList<Value> second;
        QList<Value> result;
    } cases[] = {
        {texts({"x", "y", "x"}), texts({"x"}), texts({"y", "x"})},
        {texts({"x"}), texts({"x", "y"}), kEmptied},
        {texts({"x", "y"}), texts({"y", "x"}), kEmptied},
        {texts({"x ", "y"}), texts({"x"}), texts({"y"})},      // trailing blanks aside
        {texts({"xy", "x"}), texts({"x"}), texts({"xy"})},     // whole texts, not beginnings
        {texts({"X", "x"}), texts({"x"}), texts({"X"})},
        {texts({"x", "x"}), texts({"x", "x", "x"}), kEmptied},
        {texts({"x", "y"}), kEmptied, texts({"x", "y"})},
        {kEmptied, texts({"x"}), kEmptied},
    };
    // The cases are not const because the first list is changed in place. Taking "x" from "x",
    // "y", "x" removes the first match only and leaves "y", "x".
    for (auto& c : cases) {
        SubtractArray(c.first, c.second);
        EXPECT_EQ(c.first, c.result);
    }
}

TEST(AddArray, AppendsOrCopies) {
    struct Case {
        QList<Value> first;
        QList<Value> second;
        QList<Value> result;
    } cases[] = {
        {texts({"a"}), texts({"b", "c"}), texts({"a", "b", "c"})},
        {kEmptied, texts({"b"}), texts({"b"})},
        {texts({"a"}), kEmptied, texts({"a"})},
        {kEmptied, kEmptied, kEmptied},
    };
    // The false element of an emptied list is never carried over: it gives way to the appended
    // elements, and as the second list it adds nothing.
    for (auto& c : cases) {
        AddArray(c.first, c.second);
        EXPECT_EQ(c.first, c.result);
    }
}
