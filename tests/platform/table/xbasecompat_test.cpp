// Free tables against independent xBase libraries (Debian's python3-dbf and python3-dbfread, run
// by xbase_compat.py): what rt::FreeTable writes they read, and what python-dbf writes we read.
#include "platform/table/freetable.h"
#include "support/paths.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cmath>

using rt::FreeTable;
using rt::TableField;
using rt::Value;

namespace {

// Debian's interpreter: the python3 first on PATH may not see Debian's packages.
const QString kPython = QStringLiteral("/usr/bin/python3");

QString script() { return testpaths::sourceDir() + QStringLiteral("/tests/platform/table/xbase_compat.py"); }

// The checks are EXPECT, since a fatal ASSERT cannot be used in a function that returns a value. A
// timeout after 60 seconds or a nonzero exit is therefore recorded as a failure, and the caller
// still goes on with whatever was printed.
QByteArray runScript(const QStringList& args) {
    QProcess p;
    p.start(kPython, QStringList{script()} + args);
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput();
}

// Output that is not a JSON object gives an empty object here, so the caller meets it as a missing
// "records" array and a wrong row count, not as a parse error.
QJsonObject readWith(const QString& reader, const QString& table) {
    return QJsonDocument::fromJson(runScript({reader, table})).object();
}

// Strips blanks alone, not tabs or line ends. Both sides of a character comparison go through it,
// because a value read from a table is padded to the field width while a literal in a test is not.
QString rtrim(QString s) {
    while (s.endsWith(QLatin1Char(' '))) s.chop(1);
    return s;
}

// A value as the libraries give it (see xbase_compat.py) against the value of our field.
void expectSame(const QJsonValue& got, const Value& want, const TableField& f) {
    SCOPED_TRACE(f.name.toStdString());
    // Null is settled before the switch, whatever the type of want. A field missing from the JSON
    // row is undefined rather than null, so it fails here too.
    if (want.isNull()) {
        EXPECT_TRUE(got.isNull());
        return;
    }
    // The type of want picks the comparison; f only names the field in a failure message.
    switch (want.type()) {
    case rt::Type::Character: EXPECT_EQ(rtrim(got.toString()).toStdString(), rtrim(want.toString()).toStdString()); break;
    // Memos are compared untrimmed, as they have no padding and trailing blanks belong to the
    // text.
    case rt::Type::Memo: EXPECT_EQ(got.toString().toStdString(), want.toString().toStdString()); break;
    case rt::Type::Numeric:
    case rt::Type::Double: EXPECT_DOUBLE_EQ(got.toDouble(), want.toDouble()); break;
    case rt::Type::Integer: EXPECT_EQ(got.toInteger(), want.toInt()); break;
    case rt::Type::Currency:
        // Currency arrives as text and is compared in units of 1/10000: "-12345.6789" becomes
        // -123456789. Rounding is needed because the product of a binary double can fall just
        // short of the whole number.
        EXPECT_EQ(std::llround(got.toString().toDouble() * 10000), want.currencyUnits()) << got.toString().toStdString();
        break;
    case rt::Type::Logical: EXPECT_EQ(got.toBool(), want.toBool()); break;
    case rt::Type::Date: EXPECT_EQ(got.toString().toStdString(), want.toDate().toString(Qt::ISODate).toStdString()); break;
    case rt::Type::DateTime:
        // The expected text has six fraction digits, three from the milliseconds and three fixed
        // zeros: 13:45:07.250 gives "13:45:07.250000", and a whole second still gets ".000000".
        EXPECT_EQ(got.toString().toStdString(),
                  want.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz000")).toStdString());
        break;
    case rt::Type::Null: ADD_FAILURE() << "no type"; break;
    }
}

// Compares rows by position and only the fields named in want, so a row may leave fields out and
// extra ones in got pass unnoticed. A failed ASSERT leaves this function only; the calling test
// continues.
void expectRows(const QJsonArray& got, const QList<FreeTable::FieldValues>& want, const QList<TableField>& fields) {
    ASSERT_EQ(got.size(), want.size());
    for (int r = 0; r < want.size(); ++r) {
        SCOPED_TRACE(r);
        const QJsonObject row = got[r].toObject();
        for (const auto& [name, value] : want[r]) {
            const auto f = std::find_if(fields.begin(), fields.end(), [&](const TableField& x) { return x.name == name; });
            ASSERT_NE(f, fields.end());
            ASSERT_TRUE(row.contains(name)) << name.toStdString();
            expectSame(row[name], value, *f);
        }
    }
}

class XbaseCompatTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
};

} // namespace

TEST_F(XbaseCompatTest, TheyReadWhatWeWrite) {
    // MAYBE, the one nullable field, must stay last here and in each live row, because the loop
    // below drops it with removeLast().
    const QList<TableField> fields = {
        {"NAME", 'C', 14},    {"AMOUNT", 'N', 10, 2}, {"RATE", 'F', 8, 3},     {"ACTIVE", 'L'},
        {"BORN", 'D'},        {"STAMP", 'T'},         {"COUNT", 'I'},          {"PRICE", 'Y'},
        {"RATIO", 'B', 0, 2}, {"NOTES", 'M'},         {"MAYBE", 'N', 6, 1, true},
    };
    // COUNT goes close to both ends of a signed 32-bit integer, and RATIO must keep its full
    // precision although the field declares 2 decimals.
    const QList<FreeTable::FieldValues> live = {
        {{"NAME", QStringLiteral("Caf\u00e9 \u20ac\u2014ok")}, {"AMOUNT", Value(-1234.56)}, {"RATE", Value(3.142)},
         {"ACTIVE", Value(true)}, {"BORN", Value(QDate(1969, 7, 20))},
         {"STAMP", Value(QDateTime(QDate(2024, 2, 29), QTime(13, 45, 7, 250)))}, {"COUNT", Value(-2000000000)},
         {"PRICE", Value::currency(-123456789)}, {"RATIO", Value::doubleValue(1.0 / 3.0)},
         {"NOTES", Value::memo(QStringLiteral("memo \u201ctext\u201d\r\nsecond line"))}, {"MAYBE", Value(2.5)}},
        {{"NAME", "second"}, {"AMOUNT", Value(0.5)}, {"RATE", Value(-1.0)}, {"ACTIVE", Value(false)},
         {"BORN", Value(QDate(2000, 1, 1))}, {"STAMP", Value(QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59)))},
         {"COUNT", Value(2147483646)}, {"PRICE", Value::currency(1)}, {"RATIO", Value::doubleValue(-1e100)},
         {"NOTES", Value::memo(QString(5000, QLatin1Char('m')))}, {"MAYBE", Value::null(rt::Type::Numeric)}},
    };
    const QList<FreeTable::FieldValues> gone = {
        {{"NAME", "deleted"}, {"COUNT", Value(3)}, {"NOTES", Value::memo("deleted memo")}},
    };
    // python-dbf gives every field of a table a bit of _NullFlags, where the format gives bits to the
    // nullable fields alone, so it reads a table with nullable fields wrongly; dbfread reads the
    // blanks a null leaves in its field.
    const struct {
        const char* reader;
        bool nullable;
    } readers[] = {{"read-dbfread", true}, {"read-dbf", false}};
    for (const auto& r : readers) {
        SCOPED_TRACE(r.reader);
        QList<TableField> tableFields = fields;
        QList<FreeTable::FieldValues> rows = live;
        if (!r.nullable) {
            tableFields.removeLast();
            for (auto& row : rows) row.removeLast();
        }
        const QString path = dir.filePath(QString::fromLatin1(r.reader) + ".dbf");
        {
            // The block destroys t before the script opens the same file from another process.
            FreeTable t;
            t.create(path, tableFields);
            t.append(rows[0]);
            // The deleted row goes between the two live ones, so a reader has to sort rows by
            // their mark. deleteRecord() marks the row just appended and must come before the next
            // append.
            t.append(gone[0]);
            t.deleteRecord();
            t.append(rows[1]);
        }
        const QJsonObject got = readWith(QString::fromLatin1(r.reader), path);
        expectRows(got["records"].toArray(), rows, tableFields);
        expectRows(got["deleted"].toArray(), gone, tableFields);
    }
}

TEST_F(XbaseCompatTest, WeReadWhatTheyWrite) {
    runScript({QStringLiteral("write"), dir.path()});
    for (const char* name : {"vfp.dbf", "db3.dbf"}) {
        SCOPED_TRACE(name);
        const QString path = dir.filePath(QString::fromLatin1(name));
        const QJsonObject theirs = readWith(QStringLiteral("read-dbf"), path);
        FreeTable t;
        t.open(path);
        QJsonArray rows = theirs["records"].toArray();
        for (const QJsonValue& v : theirs["deleted"].toArray()) rows.append(v);
        ASSERT_EQ(t.recordCount(), rows.size());
        // python-dbf lists the live rows first, then the deleted ones; the table keeps its order.
        int liveIndex = 0;
        // Deleted rows start right after the live ones in rows. For a table holding live, deleted,
        // live, the indexes used are 0, 2, 1; each record advances only the counter of its own
        // kind.
        int deletedIndex = int(theirs["records"].toArray().size());
        for (qint64 n = 1; n <= t.recordCount(); ++n) {
            t.go(n);
            const QJsonObject row = rows[t.deleted() ? deletedIndex++ : liveIndex++].toObject();
            for (int i = 0; i < t.fields().size(); ++i) expectSame(row[t.fields()[i].name], t.value(i), t.fields()[i]);
        }
    }
    // A few values spelled out, so that a fault both sides share still shows.
    FreeTable vfp;
    vfp.open(dir.filePath("vfp.dbf"));
    // No go() comes first, as open() leaves the table on record 1. The text is compared untrimmed,
    // so this also checks the padding to 12 characters.
    EXPECT_EQ(vfp.value("NAME").toString(), QStringLiteral("Caf\u00e9 \u20ac      "));
    // 123456 units are 12.3456.
    EXPECT_EQ(vfp.value("PRICE").currencyUnits(), 123456);
    EXPECT_EQ(vfp.value("STAMP").toDateTime(), QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5, 678)));
    EXPECT_EQ(vfp.value("NOTES").toString(), QStringLiteral("memo \u201ctext\u201d\r\nsecond line"));
    vfp.go(3);
    EXPECT_TRUE(vfp.deleted());
    FreeTable db3;
    db3.open(dir.filePath("db3.dbf"));
    // The table was opened without asking for read-only access; it must report that by itself.
    EXPECT_TRUE(db3.isReadOnly());
    db3.go(2);
    EXPECT_EQ(db3.value("BODY").toString(), QString(1000, QLatin1Char('y')));
    EXPECT_EQ(db3.value("NUM").toDouble(), -3.0);
}
