// Index tags of rt::FreeTable: built on request, kept current by appends and changes, seek in the
// run time's inexact and exact ways, key orders of text, numbers and dates.
#include "platform/error.h"
#include "platform/table/freetable.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using rt::FreeTable;
using rt::Value;

namespace {

class TableTagTest : public ::testing::Test {
protected:
    void SetUp() override {
        t.create(dir.filePath("people.dbf"),
                 {{"LAST", 'C', 10}, {"FIRST", 'C', 8}, {"AGE", 'N', 3}, {"BORN", 'D'}, {"M", 'M'}});
        const struct {
            const char* last;
            const char* first;
            int age;
            QDate born;
        } rows[] = {
            {"smith", "Ann", 40, QDate(1984, 5, 1)},  {"Jones", "Bob", 7, QDate(2017, 1, 9)},
            {"SMITH", "Al", 65, QDate(1959, 3, 3)},   {"Brown", "Cy", 7, QDate(2017, 1, 8)},
            {"Smithers", "Di", -3, QDate()},
        };
        for (const auto& r : rows)
            t.append({{"LAST", r.last}, {"FIRST", r.first}, {"AGE", Value(double(r.age))}, {"BORN", Value(r.born)}});
    }

    // The record numbers a tag visits, by seeking each key in turn is not possible; the order is
    // seen through seeks of every row's own key instead.
    qint64 seekRecno(const QString& tag, const Value& key, bool exact = false) {
        return t.seek(tag, key, exact) ? t.recno() : 0;
    }

    QTemporaryDir dir;
    FreeTable t;
};

int errorNumber(const std::function<void()>& f) {
    try {
        f();
    } catch (const rt::Error& e) {
        return e.number();
    }
    return 0;
}

} // namespace

TEST_F(TableTagTest, SeekIsInexactUnlessAskedExact) {
    t.addTag("NAME", "UPPER(LAST)+FIRST");
    t.addTag("LAST", "last");
    const struct {
        const char* tag;
        const char* key;
        bool exact;
        qint64 recno;
    } cases[] = {
        {"NAME", "SMITH", false, 3},          // "SMITH     Al" sorts before "SMITH     Ann"
        {"NAME", "SMITH     Ann", false, 1},
        {"NAME", "SMITHE", false, 5},
        {"NAME", "SMITH", true, 0},           // no key is "SMITH" and blanks alone
        {"NAME", "SMITH     Al", true, 3},
        {"NAME", "ZED", false, 0},
        {"LAST", "smith", false, 1},          // case kept without UPPER()
        {"LAST", "Smith", false, 5},
        {"LAST", "Smith", true, 0},
        {"LAST", "Jones", true, 2},
        {"LAST", "", false, 4},               // the empty text matches the first key
        {"name", "JONES", false, 2},          // tag names without regard to case
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " " + c.key);
        EXPECT_EQ(seekRecno(c.tag, Value(c.key), c.exact), c.recno);
        if (!c.recno) {
            EXPECT_TRUE(t.eof());
        }
    }
}

TEST_F(TableTagTest, NumbersAndDatesSeekByValue) {
    t.addTag("AGE", "AGE");
    t.addTag("BORN", "BORN");
    EXPECT_EQ(seekRecno("AGE", Value(7)), 2);     // equal keys stay in record order
    EXPECT_EQ(seekRecno("AGE", Value(-3.0)), 5);
    EXPECT_EQ(seekRecno("AGE", Value(8)), 0);
    EXPECT_EQ(seekRecno("BORN", Value(QDate(2017, 1, 8))), 4);
    EXPECT_EQ(seekRecno("BORN", Value(QDate())), 5);
    EXPECT_EQ(errorNumber([&] { t.seek("AGE", Value("7")); }), rt::errc::DataTypeMismatch);
    EXPECT_EQ(errorNumber([&] { t.seek("BORN", Value(3)); }), rt::errc::DataTypeMismatch);
}

TEST_F(TableTagTest, TagsFollowAppendsChangesAndPack) {
    t.addTag("LAST", "UPPER(LAST)");
    t.append({{"LAST", "Adams"}});
    EXPECT_EQ(seekRecno("LAST", Value("ADAMS")), 6);
    t.go(2);
    t.setValue("LAST", "Zeta");
    EXPECT_EQ(seekRecno("LAST", Value("JONES")), 0);
    EXPECT_EQ(seekRecno("LAST", Value("ZETA")), 2);
    t.go(1);
    t.deleteRecord();
    EXPECT_EQ(seekRecno("LAST", Value("SMITH")), 1); // deleted rows stay in the tag
    EXPECT_TRUE(t.deleted());
    t.pack();
    EXPECT_EQ(seekRecno("LAST", Value("SMITH")), 2);
    EXPECT_EQ(seekRecno("LAST", Value("ADAMS")), 5);
    t.zap();
    EXPECT_EQ(seekRecno("LAST", Value("ADAMS")), 0);
    t.append({{"LAST", "Adams"}});
    EXPECT_EQ(seekRecno("LAST", Value("ADAMS")), 1);
}

// A key is read with blanks around its pieces and UPPER in any case.
TEST_F(TableTagTest, KeysAreReadWithBlanksAroundTheirPiecesAndUpperInAnyCase) {
    for (const char* expression : {" upper ( last ) + first ", "Upper(LAST)+FIRST", "UPPER(last)+ first"}) {
        SCOPED_TRACE(expression);
        t.addTag("NAME", expression);
        EXPECT_EQ(seekRecno("NAME", Value("SMITH     Ann")), 1);
        EXPECT_EQ(seekRecno("NAME", Value("JONES")), 2);
    }
    t.addTag("FIRST", "  first\t");
    EXPECT_EQ(seekRecno("FIRST", Value("Cy"), true), 4);
}

TEST_F(TableTagTest, BadExpressionsAndTagsAreRefused) {
    const struct {
        const char* expression;
        int error;
    } cases[] = {
        {"LOWER(LAST)", rt::errc::SyntaxError}, {"LAST+", rt::errc::SyntaxError},
        {"UPPER()", rt::errc::SyntaxError},     {"UPPER(LAST", rt::errc::SyntaxError},
        {"UPPER LAST", rt::errc::SyntaxError},  {"UPPER(LAST)(FIRST)", rt::errc::SyntaxError},
        {"UPPER(UPPER(LAST))", rt::errc::SyntaxError}, {"1LAST", rt::errc::SyntaxError},
        {"LA ST", rt::errc::SyntaxError},       {"L\u00c4ST", rt::errc::SyntaxError},
        {"UPPER", rt::errc::FieldNotFound},     {"UPPERLAST", rt::errc::FieldNotFound},
        {"NOPE", rt::errc::FieldNotFound},      {"LAST+AGE", rt::errc::DataTypeMismatch},
        {"UPPER(AGE)", rt::errc::DataTypeMismatch}, {"M", rt::errc::DataTypeMismatch},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorNumber([&] { t.addTag("X", c.expression); }), c.error) << c.expression;
    EXPECT_FALSE(t.hasTag("X"));
    EXPECT_EQ(errorNumber([&] { t.seek("NONE", Value("a")); }), rt::errc::IndexTagNotFound);
}

TEST_F(TableTagTest, TagsSeeRowsOthersAppend) {
    t.close();
    t.open(dir.filePath("people.dbf"));
    t.addTag("LAST", "UPPER(LAST)");
    FreeTable other;
    other.open(dir.filePath("people.dbf"));
    other.append({{"LAST", "Young"}});
    EXPECT_EQ(t.recordCount(), 6);
    EXPECT_EQ(seekRecno("LAST", Value("YOUNG")), 6);
    other.go(2);
    other.setValue("LAST", "Quinn");
    EXPECT_EQ(seekRecno("LAST", Value("QUINN")), 0); // a change by another shows after reindex()
    t.reindex();
    EXPECT_EQ(seekRecno("LAST", Value("QUINN")), 2);
}
