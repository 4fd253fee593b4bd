/*
 * Checks how CINIFile reads and writes settings entries, judged both by what get returns and by
 * the raw bytes on disk. Each test gets a temporary folder, a config folder redirected into it,
 * and an object whose Init names a QV.ini that does not exist yet. A test then either puts raw
 * content there and reads it through get, or calls set and compares the file. The later tests turn
 * to the fourth argument, the main settings file and calls through the base class.
 */
#include "core/settings/cinifile.h"

#include "platform/profile/profile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class CINIFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::profile::setConfigFolder(dir.filePath("config"));
        QDir().mkpath(dir.filePath("config"));
        ini.Init(file);
    }
    // The redirect outlives the test object, so it is taken back here; otherwise later tests would
    // point into a deleted temporary folder.
    void TearDown() override { rt::profile::setConfigFolder(QString()); }
    void put(const QByteArray& bytes) const {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    // "<missing>" stands for a file that cannot be opened, which tells an absent file from an
    // empty one.
    QByteArray bytes(const QString& path) const {
        QFile in(path);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<missing>");
    }
    QTemporaryDir dir;
    // Must stay declared after dir, because its initialiser uses dir.
    QString file = dir.filePath("QV.ini");
    CINIFile ini;
};

TEST_F(CINIFileTest, AMissingOrEmptyEntryGivesTheDefault) {
    // The first item is a marker: the loop writes no file for it. The others lack the section,
    // lack the entry, or hold nothing, blanks or an empty pair of quotes after the equals sign.
    const QByteArray files[] = {
        "<missing>",
        "[Other]\nUse Local Data=NO\n",
        "[Data Settings]\nRemote Database Type=SQL\n",
        "[Data Settings]\nUse Local Data=\n",
        "[Data Settings]\nUse Local Data=   \n",
        "[Data Settings]\nUse Local Data=\"\"\n",
    };
    for (const QByteArray& content : files) {
        QFile::remove(file);
        if (content != "<missing>") put(content);
        EXPECT_EQ(ini.get("Data Settings", "Use Local Data", "YES"), "YES") << content.constData();
        EXPECT_EQ(ini.get("Data Settings", "Use Local Data"), "") << content.constData();
    }
    // Section and entry names match in any case, and blanks around the name and the value are
    // dropped.
    put("[data settings]\nuse local data = no \n");
    EXPECT_EQ(ini.get("Data Settings", "Use Local Data", "YES"), "no");
}

// Halves round away from zero: 2.5 is stored as 3 and -2.5 as -3, while 2.4999 gives 2. Ten
// characters is a minimum width, so the eleven digits of 12345678901 are kept whole. Text is
// written as it is, and get trims the blanks.
TEST_F(CINIFileTest, NumbersAreStoredAsWholeNumbersInTenCharacters) {
    struct Case {
        rt::Value value;
        QByteArray stored;
        QString read;
    } cases[] = {
        {rt::Value(120), "       120", "120"},
        {rt::Value(120.0), "       120", "120"},
        {rt::Value(2.5, 1), "         3", "3"},
        {rt::Value(-2.5, 1), "        -3", "-3"},
        {rt::Value(2.4999, 4), "         2", "2"},
        {rt::Value(0.5, 1), "         1", "1"},
        {rt::Value::currency(25000), "         3", "3"},
        {rt::Value(qint64(1234567890)), "1234567890", "1234567890"},
        {rt::Value(12345678901.0), "12345678901", "12345678901"},
        {rt::Value("  text kept  "), "  text kept  ", "text kept"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(ini.set("Default Setup", "gnCenturnRollOver", c.value)) << c.stored.constData();
        // Comparing the whole file also proves that set replaces the entry instead of adding a
        // second line.
        EXPECT_EQ(bytes(file), "[Default Setup]\ngnCenturnRollOver=" + c.stored + "\n");
        EXPECT_EQ(ini.get("Default Setup", "gnCenturnRollOver", "5"), c.read);
    }
    ASSERT_TRUE(ini.set("Default Setup", "gnCenturnRollOver", 120));
    EXPECT_EQ(ini.get("Default Setup", "gnCenturnRollOver").trimmed().toInt(), 120);
}

TEST_F(CINIFileTest, SetRefusesMissingValuesValuesOfOtherTypesAndFailedWrites) {
    // Text and numbers are accepted types, yet their nulls and a NaN are refused like the logical
    // and the date.
    const rt::Value refused[] = {
        rt::Value(),
        rt::Value(true),
        rt::Value(QDate(2001, 2, 5)),
        rt::Value::null(rt::Type::Character),
        rt::Value::null(rt::Type::Numeric),
        rt::Value(std::nan("")),
    };
    for (const rt::Value& value : refused)
        EXPECT_FALSE(ini.set("Default Setup", "glNewOnSave", value))
            << rt::typeCode(value.type()).toStdString();
    EXPECT_FALSE(ini.set("Default Setup", "glNewOnSave")) << "fewer than three arguments";
    EXPECT_EQ(bytes(file), "<missing>");
    EXPECT_FALSE(ini.set("Default Setup", "glNewOnSave", "YES", dir.filePath("gone/QV.ini")));
    EXPECT_TRUE(ini.set("Default Setup", "glNewOnSave", "YES"));
    EXPECT_EQ(ini.get("Default Setup", "glNewOnSave"), "YES");
}

TEST_F(CINIFileTest, ALongValueComesBackCutTo255Characters) {
    // 300 characters, so the cut at 255 keeps all 250 a's and five b's. The limit applies to
    // reading only.
    const QString value = QString(250, u'a') + QString(50, u'b');
    ASSERT_TRUE(ini.set("Master Documents", "PATH", value));
    EXPECT_EQ(ini.get("Master Documents", "PATH"), value.left(255));
    EXPECT_TRUE(bytes(file).contains(value.toUtf8())) << "the file keeps the whole value";
}

TEST_F(CINIFileTest, TheFourthArgumentNamesTheFileWhenItIsText) {
    const QString other = dir.filePath("other.ini");
    ASSERT_TRUE(ini.set("Data Settings", "Use Local Data", "NO", other));
    EXPECT_EQ(bytes(file), "<missing>");
    EXPECT_EQ(ini.get("Data Settings", "Use Local Data", "YES", other), "NO");
    EXPECT_EQ(ini.get("Data Settings", "Use Local Data", "YES"), "YES");
    // A fourth argument that is not text, such as false or 7, counts as none, and the file given
    // to Init is used.
    EXPECT_EQ(ini.get("Data Settings", "Use Local Data", "YES", rt::Value(false)), "YES");
    ASSERT_TRUE(ini.set("Data Settings", "Use Local Data", "Y", rt::Value(false)));
    EXPECT_EQ(ini.get("Data Settings", "Use Local Data", "YES", rt::Value(7)), "Y");
}

TEST_F(CINIFileTest, WithoutAFileItUsesTheWindowsMainSettingsFile) {
    CINIFile plain;
    ASSERT_TRUE(plain.Init());
    EXPECT_EQ(plain.cinifile, "WIN.INI");
    EXPECT_EQ(plain.property("cinifile").toString(), "WIN.INI");
    ASSERT_TRUE(plain.set("Window Sizes", "Main", "300,400"));
    EXPECT_EQ(bytes(rt::profile::mainSettingsFile()), "[Window Sizes]\nMain=300,400\n");
    EXPECT_EQ(plain.get("Window Sizes", "Main"), "300,400");
    EXPECT_EQ(bytes(dir.filePath("WIN.INI")), "<missing>") << "not the current folder's";

    // Any name that begins with WIN.INI, in any case, means the main file.
    const char* names[] = {"win.ini", "Win.Ini.bak", "WIN.INI"};
    // Nothing was written to the file ini is bound to, so the value can only come from the main
    // file.
    for (const char* name : names)
        EXPECT_EQ(ini.get("Window Sizes", "Main", "", name), "300,400") << name;
}

TEST_F(CINIFileTest, TheApplicationObjectCallsItThroughTheBaseClass) {
    CSystemSetting* store = &ini;
    ASSERT_TRUE(store->set("Window Positions", "Data Entry Setup", "10,20", file));
    EXPECT_EQ(store->get("Window Positions", "Data Entry Setup", "", file), "10,20");
    EXPECT_EQ(store->get("Window Positions", "Missing", "0,0", rt::Value(false)), "0,0");
}

} // namespace
