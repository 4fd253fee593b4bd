#include "platform/fs/paths.h"
#include "support/filetimes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A program folder "run" beside the folders the program reaches with relative and rooted paths.
class PathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        root = QDir(tmp.path()).canonicalPath();
        for (const char* folder : {"run/Data", "run/METADATA", "MastLett", "Both", "BOTH"})
            ASSERT_TRUE(QDir().mkpath(root + "/" + folder));
        touch("run/Data/Jex.DBF");
        touch("run/METADATA/metadata.dbf");
        oldCurrent = QDir::currentPath();
    }
    void TearDown() override { QDir::setCurrent(oldCurrent); }

    void touch(const QString& rel) {
        QFile f(root + "/" + rel);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The temporary folder written the Windows way, upper case, with a drive.
    QString windowsRoot() const { return "C:" + QString(root).replace('/', '\\').toUpper(); }

    QTemporaryDir tmp;
    QString root;
    QString oldCurrent;
};

TEST_F(PathsTest, ResolvesWindowsPathsOnRealFolders) {
    struct Case {
        QString path;
        QString base; // relative to the temporary folder
        QString expected;
    } cases[] = {
        {"data\\jex.dbf", "run", "run/Data/Jex.DBF"},
        {"DATA\\", "run", "run/Data"},
        {"..\\MASTLETT\\", "run", "MastLett"},
        {".\\data\\..\\METADATA\\METADATA.DBF", "run", "run/METADATA/metadata.dbf"},
        {"data/JEX.dbf", "run", "run/Data/Jex.DBF"},
        {"DATA\\new.txt", "run", "run/Data/new.txt"},
        {"nofolder\\Sub\\x.TXT", "run", "run/nofolder/Sub/x.TXT"},
        {"nofolder\\..\\data", "run", "run/Data"},
        {"", "run", "run"},
        {"Both", "", "Both"},
        {"both", "", "BOTH"}, // no exact name: the first match in name order
    };
    for (const auto& c : cases) {
        const QString base = c.base.isEmpty() ? root : root + "/" + c.base;
        EXPECT_EQ(rt::fs::resolve(c.path, base), root + "/" + c.expected)
            << "path '" << c.path.toStdString() << "'";
    }
}

TEST_F(PathsTest, TwoDotsGoUpByTheTextEvenThroughALinkWhereTheFileSystemLeadsElsewhere) {
    ASSERT_TRUE(QFile::link(root + "/MastLett", root + "/run/lnk"));
    ASSERT_TRUE(QDir().mkpath(root + "/data"));
    touch("data/jex.dbf"); // where the file system's own lnk/.. leads
    EXPECT_EQ(rt::fs::resolve("lnk\\..\\data\\jex.dbf", root + "/run"), root + "/run/Data/Jex.DBF");
    EXPECT_EQ(rt::fs::resolve("lnk\\.\\", root + "/run"), root + "/run/lnk");
}

TEST_F(PathsTest, DriveRootsAndLeadingBackslashNameTheFileSystemRoot) {
    const QString elsewhere = root + "/run/Data";
    EXPECT_EQ(rt::fs::resolve(windowsRoot() + "\\RUN\\data\\jex.dbf", elsewhere),
              root + "/run/Data/Jex.DBF");
    EXPECT_EQ(rt::fs::resolve(windowsRoot().mid(2) + "\\mastlett", elsewhere), root + "/MastLett");
    EXPECT_EQ(rt::fs::resolve(root + "/run", elsewhere), root + "/run");
    EXPECT_EQ(rt::fs::resolve("C:\\", elsewhere), "/");
    EXPECT_EQ(rt::fs::resolve("d:", elsewhere), "/");
    EXPECT_EQ(rt::fs::resolve("\\..\\..", elsewhere), "/");
    // A drive without a backslash is relative, as on Windows it is the drive's current folder.
    EXPECT_EQ(rt::fs::resolve("C:data", root + "/run"), root + "/run/Data");
}

TEST_F(PathsTest, RelativePathsDefaultToTheCurrentFolder) {
    ASSERT_TRUE(rt::fs::setCurrentFolder(root + "/run"));
    EXPECT_EQ(rt::fs::currentFolder(), root + "/run");
    EXPECT_EQ(rt::fs::resolve("data\\JEX.DBF"), root + "/run/Data/Jex.DBF");
    EXPECT_TRUE(rt::fs::isFile("DATA\\jex.dbf"));
    EXPECT_TRUE(rt::fs::isFolder("metadata\\"));
    EXPECT_FALSE(rt::fs::isFolder("data\\jex.dbf"));
    EXPECT_FALSE(rt::fs::exists("DATA\\missing.dbf"));

    ASSERT_TRUE(rt::fs::setCurrentFolder("..\\MASTLETT"));
    EXPECT_EQ(rt::fs::currentFolder(), root + "/MastLett");
    EXPECT_FALSE(rt::fs::setCurrentFolder("..\\NoSuchFolder"));
    EXPECT_EQ(rt::fs::currentFolder(), root + "/MastLett");
    // A base folder written the program's way is resolved from the current folder.
    EXPECT_EQ(rt::fs::resolve("JEX.DBF", "..\\run\\DATA\\"), root + "/run/Data/Jex.DBF");
}

TEST_F(PathsTest, ProgramFolderIsTheExecutablesUnlessSet) {
    EXPECT_EQ(rt::fs::programFolder(), QCoreApplication::applicationDirPath());
    rt::fs::setProgramFolder(windowsRoot() + "\\RUN\\");
    EXPECT_EQ(rt::fs::programFolder(), root + "/run");
    rt::fs::setProgramFolder(QString());
    EXPECT_EQ(rt::fs::programFolder(), QCoreApplication::applicationDirPath());
}

// Names read from a folder that has not changed for long serve the lookups after, until the
// folder changes: a folder renamed and another made in its place are found as they are now.
TEST_F(PathsTest, NamesKeptFromASettledFolderGiveWayToItsChanges) {
    const QString run = root + "/run";
    ASSERT_TRUE(filetimes::settle(run));
    EXPECT_EQ(rt::fs::resolve("data\\jex.dbf", run), run + "/Data/Jex.DBF");
    EXPECT_EQ(rt::fs::resolve("DATA", run), run + "/Data");
    ASSERT_TRUE(QDir(run).rename("Data", "Gone"));
    ASSERT_TRUE(QDir().mkpath(run + "/dAtA"));
    touch("run/dAtA/JEX.dbf");
    EXPECT_EQ(rt::fs::resolve("data\\jex.dbf", run), run + "/dAtA/JEX.dbf");
    EXPECT_EQ(rt::fs::resolve("DATA", run), run + "/dAtA");
    ASSERT_TRUE(QFile::remove(run + "/dAtA/JEX.dbf"));
    EXPECT_EQ(rt::fs::resolve("data\\jex.dbf", run), run + "/dAtA/jex.dbf"); // a file to come
}

// A folder that changed just before it was read may change again within the same tick of the
// file system's clock, leaving its time as it was: its names are read again each time.
TEST_F(PathsTest, AFolderChangedJustBeforeItWasReadIsReadAgainThoughItsTimeStaysTheSame) {
    const QString run = root + "/run";
    const timespec changed = filetimes::changedAt(run);
    EXPECT_EQ(rt::fs::resolve("DATA\\jex.dbf", run), run + "/Data/Jex.DBF");
    ASSERT_TRUE(QDir(run).rename("Data", "Gone"));
    ASSERT_TRUE(QDir().mkpath(run + "/data"));
    touch("run/data/jex.DBF");
    ASSERT_TRUE(filetimes::setChangedAt(run, changed));
    EXPECT_EQ(rt::fs::resolve("DATA\\jex.dbf", run), run + "/data/jex.DBF");
}

TEST(PathsRooted, TellsRootedFromRelative) {
    struct Case {
        const char* path;
        bool rooted;
    } cases[] = {{"C:\\DATA", true}, {"c:/x", true}, {"C:", true},   {"\\COMMFILE", true},
                 {"/tmp", true},     {"C:DATA", false}, {"DATA\\", false}, {"..\\X", false},
                 {"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(rt::fs::isRooted(c.path), c.rooted) << c.path;
}

} // namespace
