/*
 * Parses literal CSV text and round-trips a table through a temporary file, comparing header and
 * rows field by field to pin quoting, the filling of short rows, column lookup and the error for
 * an absent file.
 */
#include "platform/csv/csvtable.h"
#include "platform/error.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(CsvTable, ParsesQuotedFieldsWithCommasQuotesAndLineBreaks) {
    // Inside quotes a comma or line break belongs to the field and a doubled quote stands for one;
    // a line end outside them closes the row. The trailing comma yields an empty last field.
    const rt::CsvTable t = rt::CsvTable::parse(
        "year,status,note\r\n2001,\"proxy, national\",\"said \"\"so\"\"\"\r\n"
        "2002,\"two\nlines\",\r\n");
    ASSERT_EQ(t.header, (QStringList{"year", "status", "note"}));
    ASSERT_EQ(t.rows.size(), 2);
    EXPECT_EQ(t.rows[0], (QStringList{"2001", "proxy, national", "said \"so\""}));
    EXPECT_EQ(t.rows[1], (QStringList{"2002", "two\nlines", ""}));
}

TEST(CsvTable, ShortRowsAreFilledAndEmptyLinesAreNoRows) {
    const rt::CsvTable t = rt::CsvTable::parse("a,b,c\n1\n\n2,3\n");
    ASSERT_EQ(t.rows.size(), 2);
    EXPECT_EQ(t.rows[0], (QStringList{"1", "", ""}));
    EXPECT_EQ(t.rows[1], (QStringList{"2", "3", ""}));
}

TEST(CsvTable, ColumnsAreFoundWithoutRegardToCase) {
    const rt::CsvTable t = rt::CsvTable::parse("State,Region\n");
    EXPECT_EQ(t.column("state"), 0);
    EXPECT_EQ(t.column("REGION"), 1);
    EXPECT_EQ(t.column("abbr"), -1);
}

TEST(CsvTable, WrittenFileReadsBackTheSame) {
    QTemporaryDir dir;
    rt::CsvTable t;
    t.header = {"cost_compo", "MAIS_1"};
    // These rows hold a comma, quotes, an empty field and a line break, which come back unchanged
    // only if writing quotes them.
    t.rows = {{"Medical, direct", "2610.81"}, {"say \"total\"", ""}, {"two\nlines", "1"}};
    const QString path = dir.filePath("costs.csv");
    t.write(path);
    const rt::CsvTable back = rt::CsvTable::read(path);
    EXPECT_EQ(back.header, t.header);
    EXPECT_EQ(back.rows, t.rows);
    EXPECT_EQ(back.toText(), t.toText());
}

TEST(CsvTable, MissingFileIsFileNotFound) {
    QTemporaryDir dir;
    try {
        rt::CsvTable::read(dir.filePath("none.csv"));
        FAIL() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), rt::errc::FileNotFound);
        EXPECT_EQ(e.parameter(), dir.filePath("none.csv"));
    }
}

} // namespace
