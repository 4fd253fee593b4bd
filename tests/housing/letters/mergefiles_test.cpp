// The merge header and data files: their lines byte for byte in each layout, the files written
// whole, and the text each kind of value becomes.
#include "housing/mergefiles.h"
#include "support/smalldisk.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// GoogleTest finds this through argument-dependent lookup, so it must stand in QString's own
// namespace, the global one, and not in the unnamed namespace below. Failures then show the text
// in quotes.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// A file that can't be opened gives a marker text, so it can't be mistaken for an empty one.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A null data text means that the layout is checked for its header alone.
struct LayoutCase {
    MergeLayout layout;
    QStringList names;
    const char* header;     // header line and blank row, CR LF each
    const char* data;       // data line of values "v1", "v2", ..., then the blank row
};

TEST(MergeLines, EachLayoutWritesItsHeaderDataAndBlankRow) {
    // A lone name shows how the layouts differ: Working adds a ZZZ column, Print ends the line
    // with a tab, MasterHeader leaves the name bare. The header's blank row has one space and tab
    // fewer than there are names, but at least one pair, so three names give two pairs and none
    // still gives one. Print without names is the case where the data file's blank row is empty.
    const LayoutCase cases[] = {
        {MergeLayout::Working, {"a", "b"}, "a\tb\r\n \t\r\n", "v1\tv2\r\n \t\r\n"},
        {MergeLayout::Working, {"a", "b", "c"}, "a\tb\tc\r\n \t \t\r\n", "v1\tv2\tv3\r\n \t \t\r\n"},
        {MergeLayout::Working, {"a"}, "a\tZZZ\r\n \t\r\n", "v1\tZZZ\r\n \t\r\n"},
        {MergeLayout::Print, {}, " \tZZZ\r\n \t\r\n", " \t\r\n\r\n"},
        {MergeLayout::Print, {"a"}, "a\t\r\n \t\r\n", "v1\t\r\n \t\r\n"},
        {MergeLayout::Print, {"a", "b", "c"}, "a\tb\tc\r\n \t \t\r\n", "v1\tv2\tv3\r\n \t \t\r\n"},
        {MergeLayout::MasterHeader, {}, " \tZZZ\r\n \t\r\n", nullptr},
        {MergeLayout::MasterHeader, {"a"}, "a\r\n \t\r\n", nullptr},
        {MergeLayout::MasterHeader, {"a", "b"}, "a\tb\r\n \t\r\n", nullptr},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.names.join(',').toStdString() + " layout " + std::to_string(int(c.layout)));
        const MergeLines lines(c.layout);
        const int n = int(c.names.size());
        // mergeFileBytes ends every line with CR LF, the last one too.
        EXPECT_EQ(mergeFileBytes({lines.header(c.names), lines.blankRow(n)}), QByteArray(c.header));
        if (!c.data) continue;
        QStringList values;
        for (int i = 1; i <= n; ++i) values << QStringLiteral("v%1").arg(i);
        EXPECT_EQ(mergeFileBytes({lines.data(values), lines.dataBlankRow(n)}), QByteArray(c.data));
    }
}

// Repeats are kept on both sides. Dropping one from the header alone would shift the columns
// against the data.
TEST(MergeLines, AFieldUsedTwiceIsNamedAndValuedTwice) {
    const MergeLines lines(MergeLayout::Working);
    EXPECT_EQ(lines.header({"v_t__cname", "v_t__cname"}), "v_t__cname\tv_t__cname");
    EXPECT_EQ(lines.data({"Ann", "Ann"}), "Ann\tAnn");
}

TEST(MergeFiles, TheFileHoldsTheLinesAndReplacesAnOldOne) {
    QTemporaryDir dir;
    const QString path = dir.filePath("ABCDEFGH.HED");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // The old text is longer than the new, so writing over it without truncation would leave its
    // tail behind.
    old.write("an older and much longer header file that must not survive\r\n");
    old.close();
    EXPECT_EQ(writeMergeFile(path, {"a\tb", " \t"}), MergeFileFault::None);
    EXPECT_EQ(readAll(path), QByteArray("a\tb\r\n \t\r\n"));
    // Single-byte text: the program's own strings, no byte-order mark.
    EXPECT_EQ(writeMergeFile(path, {QString::fromUtf8("M\u00fcller")}), MergeFileFault::None);
    // The umlaut must be the one byte FC; UTF-8 would write the two bytes C3 BC.
    EXPECT_EQ(readAll(path), QByteArray("M\xfcller\r\n"));
}

// The writer doesn't make the folder; the fault is Create, distinct from a failure while writing.
TEST(MergeFiles, AFolderThatIsMissingCannotTakeTheFile) {
    QTemporaryDir dir;
    EXPECT_EQ(writeMergeFile(dir.filePath("nofolder/X.DTA"), {"x"}), MergeFileFault::Create);
}

TEST(MergeFiles, AFullDiskIsAWriteFaultAndLeavesNoPartialFile) {
    SmallDisk disk(64);
    SKIP_WITHOUT_SMALL_DISK(disk);
    disk.fill();
    const QString path = disk.path() + "/BIG.DTA";
    // With the disk already filled, 200000 characters are far more than a buffer could hide, so
    // the fault has to surface.
    EXPECT_EQ(writeMergeFile(path, {QString(200000, QLatin1Char('x'))}), MergeFileFault::Write);
    EXPECT_FALSE(QFile::exists(path));
}

struct ValueCase {
    rt::Value value;
    const char* current;
    const char* older;
};

// Current trims text, while Older keeps a character field's full width, sets whole numbers in ten
// columns and writes dates as year, month, day. Both give fractions two decimals, so 2.675 becomes
// 2.68. Currency counts ten-thousandths: 12345000 is 1234.50, and 30000 is the whole number 3.
// Null becomes one space, not an empty text.
TEST(MergeValueText, EachKindOfValueBecomesItsText) {
    rt::DateSettings american; // MM/DD/YY
    const ValueCase cases[] = {
        {rt::Value::null(rt::Type::Numeric), " ", " "},
        {rt::Value::null(rt::Type::Character), " ", " "},
        {rt::Value::character("  abc", 10), "abc", "  abc     "},
        {rt::Value::character("abc", 10), "abc", "abc       "},
        {rt::Value::character("", 5), "", "     "},
        {rt::Value::memo(" a memo "), "a memo", "a memo"},
        {rt::Value(7.0, 0), "7", "         7"},
        {rt::Value(2.5, 1), "2.50", "2.50"},
        {rt::Value(12.5, 2), "12.50", "12.50"},
        {rt::Value(2.675, 3), "2.68", "2.68"},
        {rt::Value(3), "3", "         3"},
        {rt::Value::currency(12345000), "1234.50", "1234.50"},
        {rt::Value::currency(30000), "3", "         3"},
        {rt::Value(QDate(2001, 1, 31)), "01/31/01", "20010131"},
        {rt::Value(true), "True", "True"},
        {rt::Value(false), "False", "False"},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        EXPECT_EQ(mergeValueText(c.value, ValueTexts::Current, american), QString::fromUtf8(c.current));
        EXPECT_EQ(mergeValueText(c.value, ValueTexts::Older, american), QString::fromUtf8(c.older));
    }
}

// The settings are passed in, so the result doesn't hang on the machine's locale. The time uses a
// twelve-hour clock: 14:05:09 becomes 02:05:09 PM.
TEST(MergeValueText, DatesFollowTheDateSettingsInForce) {
    rt::DateSettings german;
    german.format = rt::DateFormat::German;
    german.century = true;
    EXPECT_EQ(mergeValueText(rt::Value(QDate(2026, 12, 27)), ValueTexts::Current, german), "27.12.2026");
    EXPECT_EQ(mergeValueText(rt::Value(QDateTime(QDate(2026, 12, 27), QTime(14, 5, 9))),
                             ValueTexts::Current, german),
              "27.12.2026 02:05:09 PM");
}

} // namespace
