// Free tables whose files lie about themselves: headers that claim more than the file holds, memo
// pointers and next free blocks outside the memo file, and files that another program shrinks
// while the table is open. Each gives the run time's error for a corrupt table (15) or memo (41),
// at once, and nothing is read, allocated or written on the strength of the claim.
#include "platform/error.h"
#include "platform/table/freetable.h"
#include "support/errorof.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <functional>

using rt::FreeTable;
using rt::Value;

namespace {

void patch(const QString& path, qint64 at, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(at));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray le32(quint32 v) {
    QByteArray b(4, '\0');
    qToLittleEndian<quint32>(v, b.data());
    return b;
}
QByteArray le16(quint16 v) {
    QByteArray b(2, '\0');
    qToLittleEndian<quint16>(v, b.data());
    return b;
}
QByteArray be32(quint32 v) {
    QByteArray b(4, '\0');
    qToBigEndian<quint32>(v, b.data());
    return b;
}

// t.dbf: KEY C(10), NOTE M; three rows, each with a memo.
class CorruptFiles : public ::testing::Test {
public: // the cases' spoilers reach in
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        dbf = dir.filePath("t.dbf");
        fpt = dir.filePath("t.fpt");
        FreeTable t;
        t.create(dbf, {{"KEY", 'C', 10}, {"NOTE", 'M'}});
        for (const char* key : {"one", "two", "three"})
            t.append({{"KEY", key}, {"NOTE", Value::memo(QStringLiteral("memo of %1").arg(key))}});
        t.close();
        QFile f(dbf);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray head = f.read(12);
        headerLength = qFromLittleEndian<quint16>(head.constData() + 8);
        recordLength = qFromLittleEndian<quint16>(head.constData() + 10);
    }
    // Where the memo pointer of row n sits in the table file (NOTE follows the mark and KEY).
    qint64 memoPointerOf(int n) const { return headerLength + qint64(n - 1) * recordLength + 11; }
    qint64 size(const QString& path) const { return QFileInfo(path).size(); }

    QTemporaryDir dir;
    QString dbf, fpt;
    int headerLength = 0;
    int recordLength = 0;
};

} // namespace

TEST_F(CorruptFiles, AHeaderThatClaimsMoreThanTheFileHoldsIsRefusedAtOpen) {
    struct Case {
        const char* what;
        std::function<void(CorruptFiles&)> spoil;
    };
    const Case cases[] = {
        {"12 million records in a 1 KB file", [](CorruptFiles& c) { patch(c.dbf, 4, le32(12000000)); }},
        {"one record more than the file holds", [](CorruptFiles& c) { patch(c.dbf, 4, le32(4)); }},
        {"the records cut off", [](CorruptFiles& c) { QFile::resize(c.dbf, c.headerLength + c.recordLength + 5); }},
        {"a header longer than the file", [](CorruptFiles& c) { patch(c.dbf, 8, le16(60000)); }},
        {"a record length that is not its fields'", [](CorruptFiles& c) { patch(c.dbf, 10, le16(quint16(c.recordLength + 1))); }},
        {"a record length of 0", [](CorruptFiles& c) { patch(c.dbf, 10, le16(0)); }},
        {"a file shorter than a header", [](CorruptFiles& c) { QFile::resize(c.dbf, 20); }},
    };
    const QByteArray original = [&] {
        QFile f(dbf);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            QFile f(dbf);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(original);
        }
        c.spoil(*this);
        for (auto access : {FreeTable::Access::Shared, FreeTable::Access::Exclusive}) {
            FreeTable t;
            EXPECT_EQ(errorOf([&] { t.open(dbf, access); }), rt::errc::NotATable);
            EXPECT_FALSE(t.isOpen());
        }
    }
}

TEST_F(CorruptFiles, AMemoPointerOutsideTheMemoFileIsACorruptMemo) {
    struct Case {
        const char* what;
        std::function<void(CorruptFiles&)> spoil;
    };
    const Case cases[] = {
        {"a block far past the end", [](CorruptFiles& c) { patch(c.dbf, c.memoPointerOf(1), le32(0x7FFFFFFF)); }},
        {"a block in the header", [](CorruptFiles& c) { patch(c.dbf, c.memoPointerOf(1), le32(1)); }},
        // row 1's text is in block 8 (the first after the 512-byte header, blocks of 64 bytes)
        {"a text of 4 GB", [](CorruptFiles& c) { patch(c.fpt, 8 * 64 + 4, be32(0xFFFFFFF0u)); }},
        {"a text one byte longer than the file", [](CorruptFiles& c) {
             patch(c.fpt, 8 * 64 + 4, be32(quint32(c.size(c.fpt) - 8 * 64 - 8 + 1)));
         }},
        {"a block cut off", [](CorruptFiles& c) { QFile::resize(c.fpt, 8 * 64 + 4); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.spoil(*this);
        FreeTable t;
        t.open(dbf, FreeTable::Access::Shared, true);
        EXPECT_EQ(errorOf([&] { t.value("NOTE"); }), rt::errc::MemoFileInvalid);
        EXPECT_EQ(t.value("KEY").toString().trimmed(), "one"); // the row itself still reads
        if (QString(c.what) != "a block cut off") {
            t.go(3);
            EXPECT_EQ(t.value("NOTE").toString(), "memo of three");
        }
    }
}

TEST_F(CorruptFiles, ANextFreeBlockOutsideTheMemoFileIsRefusedBeforeAnyWrite) {
    struct Case {
        const char* what;
        quint32 nextFree;
    };
    const Case cases[] = {
        {"block 16,000,000", 16000000},
        {"one block past the end", 0}, // set below from the file's size
        {"block 0, the header", 0},
        {"a block inside the header", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        quint32 next = c.nextFree;
        if (QString(c.what) == "one block past the end") next = quint32(size(fpt) / 64 + 1);
        patch(fpt, 0, be32(next));
        const qint64 memoSize = size(fpt);
        const qint64 tableSize = size(dbf);
        FreeTable t;
        t.open(dbf);
        EXPECT_EQ(errorOf([&] { t.append({{"KEY", "four"}, {"NOTE", Value::memo("a new memo")}}); }),
                  rt::errc::MemoFileInvalid);
        EXPECT_EQ(errorOf([&] { t.update({{"NOTE", Value::memo("changed")}}); }), rt::errc::MemoFileInvalid);
        EXPECT_EQ(size(fpt), memoSize);
        EXPECT_EQ(size(dbf), tableSize);
        EXPECT_EQ(t.recordCount(), 3);
        EXPECT_EQ(t.value("NOTE").toString(), "memo of one");
        t.append({{"KEY", "four"}}); // a row without a memo is still written
        EXPECT_EQ(t.recordCount(), 4);
    }
}

TEST_F(CorruptFiles, AFileShrunkByAnotherProgramIsAnErrorNotASignal) {
    // Files of many pages, so that cutting them short leaves the view with pages the files no
    // longer have: touching those raises SIGBUS, which the table turns into its errors.
    {
        FreeTable t;
        t.create(dbf, {{"KEY", 'C', 200}, {"NOTE", 'M'}});
        for (int i = 1; i <= 200; ++i)
            t.append({{"KEY", QString::number(i)}, {"NOTE", Value::memo(QString("memo %1 ").arg(i).repeated(40))}});
    }
    ASSERT_GT(size(dbf), 8 * 4096);
    FreeTable t;
    t.open(dbf, FreeTable::Access::Shared, true);
    t.go(200);
    EXPECT_EQ(t.value("NOTE").toString(), QString("memo 200 ").repeated(40));
    t.go(1);
    // another program cuts both files down while the table is open: the table to 120 rows, the
    // memo file to its header and a little more
    const qint64 headerLength = 32 + 2 * 32 + 1 + 263, recordLength = 1 + 200 + 4;
    ASSERT_TRUE(QFile::resize(dbf, headerLength + 120 * recordLength));
    ASSERT_TRUE(QFile::resize(fpt, 600));
    t.go(100); // still in the file
    EXPECT_EQ(t.value("KEY").toString().trimmed(), "100");
    EXPECT_EQ(errorOf([&] { t.value("NOTE"); }), rt::errc::MemoFileInvalid);
    EXPECT_EQ(errorOf([&] { t.go(150); }), rt::errc::NotATable);
    EXPECT_EQ(errorOf([&] { t.recordCount(); }), rt::errc::NotATable);

    ASSERT_TRUE(QFile::resize(dbf, 0)); // and then empties it
    FreeTable other;
    EXPECT_EQ(errorOf([&] { other.open(dbf); }), rt::errc::NotATable);
    EXPECT_EQ(errorOf([&] { t.recordCount(); }), rt::errc::NotATable);
    EXPECT_EQ(errorOf([&] { t.go(1); }), rt::errc::NotATable);
}
