// The 50058 data set: every element empty at creation, at the sizes the report and the file
// read; the growing tables keep what they hold; an element's forms read back as filled.
#include "housing/a50058dataset.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Parses from text, so an amount such as 18250.505 never passes through a binary double.
rt::Decimal d(const char* text) { return rt::Decimal::parse(QString::fromLatin1(text)); }

template <typename Each>
void eachitem(const a50058list& list, Each each) {
    // Elements are numbered from 1 and the last index equals size(), so the bounds differ from the
    // usual C++ loop.
    for (int n = 1; n <= list.size(); ++n)
        each(list(n));
}

template <typename Each>
void eachcell(const a50058table& table, Each each) {
    // Rows and columns both count from 1, like the lists.
    for (int row = 1; row <= table.rows(); ++row)
        for (int column = 1; column <= table.columns(); ++column)
            each(table(row, column));
}

TEST(A50058Dataset, IsCreatedEmptyAtItsSizes) {
    const a50058dataset data;
    struct {
        // Holds a reference, so the checks read the data set's own list and not a copy.
        const a50058list& list;
        int size;
    } lists[] = {{data.lattpdetails, 35},  {data.launitdetails, 23}, {data.labackgrounddata, 19},
                 {data.lapage3line4, 5},   {data.lapage3line7, 3},   {data.lapage3line8, 6},
                 {data.laextraproration, 5}};
    for (const auto& [list, size] : lists) {
        EXPECT_EQ(list.size(), size);
        eachitem(list, [](const a50058item& item) {
            EXPECT_TRUE(item.isempty());
            EXPECT_FALSE(item.flag());
            EXPECT_EQ(item.number(), rt::Decimal());
        });
    }
    struct {
        const a50058table& table;
        int rows, columns;
    } tables[] = {{data.lamemberdetails, 6, 10},
                  {data.laexpectedincome, 17, 3},
                  {data.lapage3assetadjlines, 7, 3}};
    for (const auto& [table, rows, columns] : tables) {
        EXPECT_EQ(table.rows(), rows);
        EXPECT_EQ(table.columns(), columns);
        eachcell(table, [](const a50058item& item) { EXPECT_TRUE(item.isempty()); });
    }
    EXPECT_TRUE(data.lcprogtype.isEmpty());
    EXPECT_FALSE(data.ldhudeffectivedate.isValid());
    EXPECT_TRUE(data.lchudadmissioncode.isEmpty());
    EXPECT_FALSE(data.glalleligible);
    EXPECT_FALSE(data.glutilityreembursement);
}

// Growing from 6 to 8 rows must move nothing, and a smaller request is ignored.
TEST(A50058Dataset, AGrowingTableKeepsItsRowsAndAddsEmptyOnes) {
    a50058dataset data;
    data.lamemberdetails(6, 1) = QStringLiteral("SMITH");
    // A second cell far along the last row would be misplaced if growing disturbed the row and
    // column layout.
    data.lamemberdetails(6, 8) = 41;
    data.lamemberdetails.growto(8);
    EXPECT_EQ(data.lamemberdetails.rows(), 8);
    EXPECT_EQ(data.lamemberdetails(6, 1).text(), "SMITH");
    EXPECT_EQ(data.lamemberdetails(6, 8).number(), rt::Decimal::whole(41));
    for (int column = 1; column <= 10; ++column)
        EXPECT_TRUE(data.lamemberdetails(8, column).isempty());
    data.lamemberdetails.growto(3); // never shrinks
    EXPECT_EQ(data.lamemberdetails.rows(), 8);
}

// Both ends are checked because indexes start at 1: for 35 elements, 0 and 36 throw. In the 17 by
// 3 table row and column are checked separately, and the last cell (17, 3) is still valid.
TEST(A50058Dataset, ElementsOutOfRangeAreRefused) {
    a50058dataset data;
    EXPECT_THROW(data.lattpdetails(0), std::out_of_range);
    EXPECT_THROW(data.lattpdetails(36), std::out_of_range);
    EXPECT_THROW(data.laexpectedincome(18, 1), std::out_of_range);
    EXPECT_THROW(data.laexpectedincome(1, 4), std::out_of_range);
    EXPECT_NO_THROW(data.laexpectedincome(17, 3));
}

TEST(A50058Dataset, AnElementReadsBackInItsForms) {
    // Each row gives one element and what all its forms must return, including those that do not
    // fit its kind: an amount has no text and a date no number.
    struct Case {
        const char* name;
        a50058item item;
        bool empty, flag;
        const char* number;
        const char* text;
        QDate date;
    } cases[] = {
        {"flag set", a50058item(true), false, true, "0", "", {}},
        {"amount", a50058item(d("18250.505")), false, false, "18250.505", "", {}},
        {"not filled", a50058item(), true, false, "0", "", {}},
        {"zero amount", a50058item(rt::Decimal()), false, false, "0", "", {}},
        {"zero number", a50058item(0), false, false, "0", "", {}},
        {"flag cleared", a50058item(false), true, false, "0", "", {}},
        {"text of a number", a50058item(QStringLiteral("  12x")), false, false, "12", "  12x", {}},
        {"leading digits only", a50058item(QStringLiteral("12345-6789")), false, false, "12345", "12345-6789", {}},
        {"text without one", a50058item(QStringLiteral("AB")), false, false, "0", "AB", {}},
        {"blank text", a50058item(QStringLiteral(" ")), true, false, "0", " ", {}},
        {"date", a50058item(QDate(2026, 3, 1)), false, false, "0", "", QDate(2026, 3, 1)},
        {"empty date", a50058item(QDate()), true, false, "0", "", {}},
    };
    for (const Case& c : cases) {
        // Adds the row's name to a failure of any check below.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.item.isempty(), c.empty);
        EXPECT_EQ(c.item.flag(), c.flag);
        EXPECT_EQ(c.item.number(), d(c.number));
        EXPECT_EQ(c.item.text(), QString::fromLatin1(c.text));
        EXPECT_EQ(c.item.date(), c.date);
    }
}

} // namespace
