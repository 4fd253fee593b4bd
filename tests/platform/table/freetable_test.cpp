// rt::FreeTable on real files in a temporary folder: every field type there and back, memos, nulls,
// Windows-1252 text, changes, deletion marks, pack and zap, and the errors the run time gives.
#include "platform/error.h"
#include "platform/table/freetable.h"

#include <QFile>
#include <cstring>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using rt::FreeTable;
using rt::TableField;
using rt::Value;

namespace {

// Runs f and gives the number of the rt::Error it throws, or 0 when it throws nothing; an
// exception of another type passes through and fails the test.
int errorNumber(const std::function<void()>& f) {
    try {
        f();
    } catch (const rt::Error& e) {
        return e.number();
    }
    return 0;
}

class FreeTableTest : public ::testing::Test {
protected:
    QString file(const QString& name) const { return dir.filePath(name); }
    QByteArray bytes(const QString& name) const {
        QFile f(file(name));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    QTemporaryDir dir;
};

const QList<TableField> kAllTypes = {
    {"NAME", 'C', 12}, {"AMOUNT", 'N', 10, 2}, {"RATE", 'F', 8, 3}, {"ACTIVE", 'L'},
    {"BORN", 'D'},     {"STAMP", 'T'},         {"COUNT", 'I'},      {"PRICE", 'Y'},
    {"RATIO", 'B', 0, 4}, {"NOTES", 'M'},
};

} // namespace

TEST_F(FreeTableTest, EveryFieldTypeReadsBackAsWritten) {
    struct Case {
        const char* field;
        Value written;
        Value read;
    };
    const QDateTime stamp(QDate(2024, 2, 29), QTime(13, 45, 7, 250));
    // Written and read differ where the field reshapes the value: text is padded with spaces to
    // 12, -1234.565 rounds away from zero to -1234.57, and 3.14159 is rounded to three decimals as
    // 3.142.
    const Case cases[] = {
        {"NAME", Value("Smith"), Value::character("Smith       ", 12)},
        {"AMOUNT", Value(-1234.565, 2), Value(-1234.57, 2)},
        {"RATE", Value(3.14159), Value(3.142, 3)},
        {"ACTIVE", Value(true), Value(true)},
        {"BORN", Value(QDate(1969, 7, 20)), Value(QDate(1969, 7, 20))},
        {"STAMP", Value(stamp), Value(stamp)},
        {"COUNT", Value(-2000000000), Value(qint64(-2000000000))},
        {"PRICE", Value::currency(123456789), Value::currency(123456789)},
        {"RATIO", Value::doubleValue(1.0 / 3.0), Value::doubleValue(1.0 / 3.0)},
        {"NOTES", Value::memo("A memo\r\nof two lines"), Value::memo("A memo\r\nof two lines")},
    };
    {
        // The block ends the writer's life before the file is opened again, so the values checked
        // below come from disk and not from the object that wrote them.
        FreeTable t;
        t.create(file("all.dbf"), kAllTypes);
        FreeTable::FieldValues row;
        for (const Case& c : cases) row.append({c.field, c.written});
        t.append(row);
        t.append(); // a blank row
    }
    FreeTable t;
    t.open(file("all.dbf"));
    ASSERT_EQ(t.recordCount(), 2);
    t.go(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const Value v = t.value(c.field);
        EXPECT_EQ(v.type(), c.read.type());
        EXPECT_EQ(v, c.read) << v.toString().toStdString();
    }
    EXPECT_EQ(t.value("AMOUNT").decimals(), 2);
    EXPECT_EQ(t.value("AMOUNT").width(), 10);
    t.go(2);
    for (const TableField& f : t.fields()) {
        SCOPED_TRACE(f.name.toStdString());
        const Value v = t.value(f.name);
        EXPECT_FALSE(v.isNull());
        EXPECT_TRUE(rt::isEmpty(v));
    }
}

TEST_F(FreeTableTest, HeaderIsTheVisualFoxProLayout) {
    {
        FreeTable t;
        // One nullable field is enough to add the hidden _NullFlags column, so three declared
        // fields make four descriptors.
        t.create(file("h.dbf"), {{"key", 'C', 5}, {"text", 'M'}, {"maybe", 'N', 4, 0, true}});
        t.append({{"key", "abc"}});
    }
    const QByteArray b = bytes("h.dbf");
    EXPECT_EQ(uchar(b[0]), 0x30);
    EXPECT_EQ(b[4], 1);                 // one record
    EXPECT_EQ(uchar(b[28]) & 0x02, 2);  // has a memo file
    EXPECT_EQ(uchar(b[29]), 0x03);      // Windows-1252
    EXPECT_EQ(b.mid(32, 3), "KEY");     // names in upper case
    EXPECT_EQ(b.mid(32 * 4, 10), "_NullFlags");
    EXPECT_EQ(b[32 * 5], '\x0D');
    // The length is stored low byte first. Without uchar the low byte of 424, 0xA8, would turn
    // negative where char is signed and spoil the result.
    const int headerLength = uchar(b[8]) | uchar(b[9]) << 8;
    // The header's 32 bytes, 128 for four descriptors, 1 for the end mark and 263 reserved after
    // it make 424.
    EXPECT_EQ(headerLength, 32 + 4 * 32 + 1 + 263);
    EXPECT_EQ(b.mid(headerLength, 4), " abc");
    EXPECT_EQ(b.back(), '\x1A');
    EXPECT_TRUE(QFileInfo::exists(file("h.fpt")));
}

TEST_F(FreeTableTest, NullableFieldsHoldNullOthersRefuseIt) {
    FreeTable t;
    t.create(file("n.dbf"), {{"A", 'N', 5, 1, true}, {"B", 'D', 0, 0, true}, {"C", 'C', 3}, {"M", 'M', 0, 0, true}});
    t.append({{"A", Value::null(rt::Type::Numeric)}, {"B", Value(QDate(2020, 1, 2))}, {"M", Value()}});
    t.append({{"A", Value(1.5)}, {"B", Value::null(rt::Type::Date)}});
    // The append left the pointer on row 2, so this refused update aims there, and the values
    // checked after reopening must be untouched by it.
    EXPECT_EQ(errorNumber([&] { t.update({{"C", Value::null(rt::Type::Character)}}); }), rt::errc::NullNotAllowed);
    t.close();
    t.open(file("n.dbf"));
    EXPECT_TRUE(t.value("A").isNull());
    EXPECT_EQ(t.value("A").type(), rt::Type::Numeric);
    EXPECT_EQ(t.value("B").toDate(), QDate(2020, 1, 2));
    EXPECT_TRUE(t.value("M").isNull());
    t.go(2);
    EXPECT_EQ(t.value("A").toDouble(), 1.5);
    EXPECT_TRUE(t.value("B").isNull());
    t.update({{"B", Value(QDate(2021, 3, 4))}, {"A", Value::null(rt::Type::Numeric)}});
    t.go(1);
    t.go(2);
    EXPECT_EQ(t.value("B").toDate(), QDate(2021, 3, 4));
    EXPECT_TRUE(t.value("A").isNull());
}

TEST_F(FreeTableTest, TextIsWindows1252OnDisk) {
    const QString text = QStringLiteral("Caf\u00e9 \u20ac5 \u201cok\u201d \u2014");
    {
        FreeTable t;
        t.create(file("w.dbf"), {{"T", 'C', 20}, {"M", 'M'}});
        t.append({{"T", text}, {"M", Value::memo(text)}});
    }
    // The literal is split after \x80 because a hex escape takes in every hex digit that follows,
    // so "\x805" would be read as one character.
    EXPECT_TRUE(bytes("w.dbf").contains("Caf\xE9 \x80" "5 \x93ok\x94 \x97"));
    EXPECT_TRUE(bytes("w.fpt").contains("Caf\xE9 \x80" "5 \x93ok\x94 \x97"));
    FreeTable t;
    t.open(file("w.dbf"));
    EXPECT_EQ(t.value("T").toString().trimmed(), text);
    EXPECT_EQ(t.value("M").toString(), text);
    EXPECT_EQ(t.codePageMark(), 0x03);
}

TEST_F(FreeTableTest, MemosSurviveChangesAndReopening) {
    FreeTable t;
    t.create(file("m.dbf"), {{"ID", 'I'}, {"BODY", 'M'}});
    const QString big(5000, QLatin1Char('x'));
    t.append({{"ID", 1}, {"BODY", Value::memo("short")}});
    t.append({{"ID", 2}, {"BODY", Value::memo(big)}});
    t.append({{"ID", 3}});
    t.go(1);
    // Row 1's memo grows from 5 to 5001 characters, and the added "1" tells it from row 2's 5000,
    // so reading the wrong memo would show.
    t.setValue("BODY", Value::memo(big + "1"));
    t.go(2);
    t.setValue("body", Value::memo(QString()));
    t.close();
    t.open(file("m.dbf"), FreeTable::Access::Exclusive);
    EXPECT_EQ(t.value("BODY").toString(), big + "1");
    t.go(2);
    EXPECT_EQ(t.value("BODY").toString(), QString());
    EXPECT_EQ(t.value("BODY").type(), rt::Type::Memo);
    t.go(3);
    EXPECT_EQ(t.value("BODY").toString(), QString());
}

TEST_F(FreeTableTest, RefusedValuesLeaveTheRowAsItWas) {
    FreeTable t;
    t.create(file("r.dbf"), {{"N", 'N', 5, 2}, {"I", 'I'}, {"C", 'C', 4}, {"M", 'M'}});
    t.append({{"N", Value(12.5)}, {"C", "ab"}, {"M", Value::memo("kept")}});
    struct Case {
        const char* field;
        Value value;
        int error;
    };
    // Values fail in three ways: too big (3e9 passes the 2147483647 a signed 32-bit field can
    // hold), of the wrong type ("12" is not converted for N), or for a field that is not there.
    const Case cases[] = {
        {"N", Value(100.0), rt::errc::NumericOverflow},   // "100.00" needs 6
        {"I", Value(3e9), rt::errc::NumericOverflow},
        {"N", Value("12"), rt::errc::DataTypeMismatch},
        {"C", Value(1), rt::errc::DataTypeMismatch},
        {"M", Value(true), rt::errc::DataTypeMismatch},
        {"NOPE", Value(1), rt::errc::FieldNotFound},
    };
    // The valid memo comes first in each update and the refused field second, so a row written
    // field by field would keep "changed". The update has to leave nothing behind when its second
    // field fails.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(errorNumber([&] { t.update({{"M", Value::memo("changed")}, {c.field, c.value}}); }), c.error);
    }
    t.close();
    t.open(file("r.dbf"));
    EXPECT_EQ(t.value("N").toDouble(), 12.5);
    EXPECT_EQ(t.value("C").toString(), "ab  ");
    EXPECT_EQ(t.value("M").toString(), "kept");
    EXPECT_EQ(t.value("N").toString(), "12.50");
}

TEST_F(FreeTableTest, NumbersRoundHalvesAwayFromZero) {
    FreeTable t;
    t.create(file("round.dbf"), {{"N", 'N', 10, 2}, {"Z", 'N', 6, 0}});
    // The halves are decimal ones: 2.675 is held in binary as slightly less, so plain rounding of
    // the double would give 2.67. 0.125 is exact and tells rounding away from zero (0.13) from
    // rounding to even (0.12).
    const struct {
        double in;
        double out;
    } cases[] = {{2.675, 2.68}, {-2.675, -2.68}, {1.005, 1.01}, {0.125, 0.13}, {-0.001, 0.0}, {9.995, 10.0}};
    for (const auto& c : cases) {
        t.append({{"N", Value(c.in)}, {"Z", Value(c.in)}});
        EXPECT_DOUBLE_EQ(t.value("N").toDouble(), c.out) << c.in;
    }
    t.go(5);
    EXPECT_EQ(t.value("N").toString(), "0.00"); // no "-0.00"
}

TEST_F(FreeTableTest, DeletionMarksPackAndZap) {
    FreeTable t;
    t.create(file("d.dbf"), {{"ID", 'N', 4}, {"M", 'M'}});
    // Row i holds 300 copies of the letter i places after 'a', so row 1 has 'b' and row 6 has 'g'.
    // The letter ties each memo to its ID once rows are renumbered.
    for (int i = 1; i <= 6; ++i) t.append({{"ID", Value(double(i))}, {"M", Value::memo(QString(300, QChar('a' + i)))}});
    t.go(2);
    t.deleteRecord();
    t.go(5);
    t.deleteRecord();
    t.go(6);
    t.deleteRecord();
    t.recall();
    t.go(2);
    EXPECT_TRUE(t.deleted());
    t.go(3);
    EXPECT_FALSE(t.deleted());
    t.close();

    t.open(file("d.dbf"));
    t.go(5);
    EXPECT_TRUE(t.deleted());
    EXPECT_EQ(errorNumber([&] { t.pack(); }), rt::errc::ExclusiveRequired);
    EXPECT_EQ(errorNumber([&] { t.zap(); }), rt::errc::ExclusiveRequired);
    t.close();

    const qint64 memoBefore = QFileInfo(file("d.fpt")).size();
    t.open(file("d.dbf"), FreeTable::Access::Exclusive);
    t.pack();
    EXPECT_EQ(t.recordCount(), 4);
    EXPECT_LT(QFileInfo(file("d.fpt")).size(), memoBefore);
    EXPECT_FALSE(QFileInfo::exists(file("d.dbf.pack.dbf")));
    t.close();
    t.open(file("d.dbf"));
    // The original IDs by new row number: without rows 2 and 5, ID 3 moves to row 2, ID 4 to row 3
    // and ID 6 to row 4.
    const int ids[] = {1, 3, 4, 6};
    for (int n = 1; n <= 4; ++n) {
        t.go(n);
        EXPECT_EQ(t.value("ID").toInt(), ids[n - 1]);
        EXPECT_FALSE(t.deleted());
        EXPECT_EQ(t.value("M").toString(), QString(300, QChar('a' + ids[n - 1])));
    }
    t.close();

    t.open(file("d.dbf"), FreeTable::Access::Exclusive);
    t.zap();
    EXPECT_EQ(t.recordCount(), 0);
    EXPECT_TRUE(t.eof());
    t.append({{"ID", Value(9.0)}, {"M", Value::memo("after zap")}});
    t.close();
    t.open(file("d.dbf"));
    EXPECT_EQ(t.recordCount(), 1);
    EXPECT_EQ(t.value("M").toString(), "after zap");
    // 512 bytes of header and one 64-byte block: an 8-byte block header plus the 9 characters of
    // "after zap" need 17. Nothing of the old memos remains.
    EXPECT_EQ(QFileInfo(file("d.fpt")).size(), 512 + 64);
}

TEST_F(FreeTableTest, RecordPointerAndErrors) {
    FreeTable t;
    EXPECT_EQ(errorNumber([&] { t.open(file("missing.dbf")); }), rt::errc::FileNotFound);
    QFile junk(file("junk.dbf"));
    junk.open(QIODevice::WriteOnly);
    junk.write(QByteArray(100, 'z'));
    junk.close();
    EXPECT_EQ(errorNumber([&] { t.open(file("junk.dbf")); }), rt::errc::NotATable);
    // Three bad definitions: a name of 13 characters where free tables allow 10, a width of 255
    // where 254 is the most, and two names that differ just in case.
    EXPECT_EQ(errorNumber([&] { t.create(file("bad.dbf"), {{"TOO_LONG_NAME", 'C', 5}}); }), rt::errc::SyntaxError);
    EXPECT_EQ(errorNumber([&] { t.create(file("bad.dbf"), {{"A", 'C', 255}}); }), rt::errc::SyntaxError);
    EXPECT_EQ(errorNumber([&] { t.create(file("bad.dbf"), {{"A", 'C', 5}, {"a", 'N', 3}}); }), rt::errc::SyntaxError);

    t.create(file("p.dbf"), {{"A", 'C', 3}});
    EXPECT_TRUE(t.eof());
    // On an empty table there is no current row: reading gives a blank of the field's width, while
    // writing is an error.
    EXPECT_EQ(t.value("A").toString(), "   ");
    EXPECT_EQ(errorNumber([&] { t.setValue("A", "x"); }), rt::errc::EndOfFile);
    t.append({{"A", "one"}});
    t.append({{"A", "two"}});
    EXPECT_EQ(t.recno(), 2);
    // With two rows, 3 and 0 lie just outside the valid range of 1 to 2, and a refused go leaves
    // the pointer where it was.
    EXPECT_EQ(errorNumber([&] { t.go(3); }), rt::errc::RecordOutOfRange);
    EXPECT_EQ(errorNumber([&] { t.go(0); }), rt::errc::RecordOutOfRange);
    EXPECT_EQ(t.recno(), 2);
    EXPECT_EQ(t.fieldIndex("a"), 0);
    EXPECT_EQ(t.fieldIndex("b"), -1);
    EXPECT_EQ(errorNumber([&] { t.value("B"); }), rt::errc::FieldNotFound);
    t.close();

    t.open(file("p.dbf"), FreeTable::Access::Shared, true);
    EXPECT_TRUE(t.isReadOnly());
    EXPECT_EQ(t.value("A").toString(), "one");
    EXPECT_EQ(errorNumber([&] { t.append(); }), rt::errc::ReadOnly);
    EXPECT_EQ(errorNumber([&] { t.setValue("A", "x"); }), rt::errc::ReadOnly);
    EXPECT_EQ(errorNumber([&] { t.deleteRecord(); }), rt::errc::ReadOnly);
}

TEST_F(FreeTableTest, CreateReplacesATableNobodyHasOpen) {
    FreeTable t;
    t.create(file("c.dbf"), {{"A", 'C', 3}, {"M", 'M'}});
    t.append({{"A", "old"}});
    t.close();
    // The new table has no memo field, so the .fpt of the old one must go too; left behind, it
    // would belong to no table.
    t.create(file("c.dbf"), {{"B", 'N', 3}});
    EXPECT_EQ(t.recordCount(), 0);
    EXPECT_FALSE(QFileInfo::exists(file("c.fpt")));
    FreeTable other;
    // t still has the table open, so another object may not replace it; the reopening below shows
    // that the refused create changed nothing.
    EXPECT_EQ(errorNumber([&] { other.create(file("c.dbf"), {{"C", 'L'}}); }), rt::errc::FileInUseByAnother);
    t.close();
    t.open(file("c.dbf"));
    EXPECT_EQ(t.fields().size(), 1);
    EXPECT_EQ(t.fields()[0].name, "B");
}

TEST_F(FreeTableTest, FieldsThatCountUpByThemselvesKeepTheTableReadOnly) {
    {
        FreeTable t;
        t.create(file("auto.dbf"), {{"ID", 'I'}, {"NAME", 'C', 5}});
        t.append({{"ID", 1}, {"NAME", "first"}});
    }
    QFile f(file("auto.dbf"));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(0);
    f.write("\x31", 1);          // the version of tables with such fields
    // The first field's descriptor starts at byte 32 and its flags are 18 bytes in, so this is
    // byte 50.
    f.seek(32 + 18);
    f.write("\x0C", 1);          // ID counts up by itself
    f.close();
    FreeTable t;
    t.open(file("auto.dbf"));
    EXPECT_TRUE(t.isReadOnly());
    EXPECT_EQ(t.value("NAME").toString(), "first");
    EXPECT_EQ(errorNumber([&] { t.append(); }), rt::errc::ReadOnly);
}

namespace {

// A dBase III table (version 0x83) with one memo field, its texts in a .dbt file of 512-byte
// blocks, each ended by two 0x1A but the last, which runs to the end of the file when `open`.
void writeDbase3Memos(const QString& path, const QList<QByteArray>& texts, bool lastRunsToTheEnd) {
    QByteArray header(32 + 32 + 1, '\0');
    header[0] = char(0x83);
    header[1] = char(124);
    header[2] = header[3] = 1;
    header[4] = char(texts.size());
    header[8] = char(header.size());
    header[10] = 11; // the deletion mark and the memo's ten digits
    std::memcpy(header.data() + 32, "BODY", 4);
    header[32 + 11] = 'M';
    header[32 + 16] = 10;
    header[header.size() - 1] = 0x0D;
    QByteArray dbf = header, dbt(512, '\0');
    for (qsizetype i = 0; i < texts.size(); ++i) {
        // The size of dbt is a multiple of 512 here, so the division gives the block the next text
        // starts at: 1 for the first text, since block 0 is the header.
        dbf += " " + QByteArray::number(dbt.size() / 512).rightJustified(10);
        dbt += texts[i];
        // Padding keeps the blocks aligned. A text of 510 plus two marks is exactly 512, and the
        // outer % 512 then makes the padding 0 instead of a full block; 511 comes to 513 and gets
        // 511 zeros.
        if (i + 1 < texts.size() || !lastRunsToTheEnd)
            dbt += QByteArray("\x1A\x1A") + QByteArray((512 - (texts[i].size() + 2) % 512) % 512, '\0');
    }
    dbf += '\x1A';
    QFile f(path), m(path.left(path.size() - 3) + "dbt");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && m.open(QIODevice::WriteOnly));
    f.write(dbf);
    m.write(dbt);
}

} // namespace

// dBase III texts of every length around the steps the memo file is read in, the last one without
// its end mark, and Windows-1252 letters at every place in a text, read back whole.
TEST_F(FreeTableTest, DbaseTextsOfEveryLengthReadWhole) {
    QList<QByteArray> texts;
    // Each of these texts uses another letter, 'a' to 'm', so one read from the wrong block would
    // not match.
    for (int length : {0, 1, 127, 128, 129, 383, 384, 385, 510, 511, 512, 513, 1500})
        texts << QByteArray(length, 'a' + char(texts.size()));
    // Each text is 26 bytes long, with the euro sign and the accented letter moving along one
    // place at a time, so they are met at different offsets.
    for (int at = 0; at < 20; ++at) texts << QByteArray(at, 'x') + "\x80 caf\xE9" + QByteArray(20 - at, 'y');
    texts << QByteArray(700, 'z');
    writeDbase3Memos(file("d3.dbf"), texts, true);
    FreeTable t;
    t.open(file("d3.dbf"), FreeTable::Access::Shared, true);
    ASSERT_EQ(t.recordCount(), texts.size());
    for (qsizetype n = 0; n < texts.size(); ++n) {
        t.go(n + 1);
        // Latin-1 and Windows-1252 agree on the accented e but not on 0x80, which Latin-1 turns
        // into a control character, so the euro sign is put in by hand.
        const QString expected = QString::fromLatin1(texts[n]).replace(QChar(0x80), QChar(0x20AC));
        EXPECT_EQ(t.value("BODY").toString(), expected) << "row " << n + 1;
    }
}
