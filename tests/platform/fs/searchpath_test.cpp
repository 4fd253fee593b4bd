/*
 * Checks how a search path is split into folders and how a file name is then looked up through
 * them. The lookup tests build a small tree of folders whose names differ in case from the ones
 * asked for, and compare the full path that comes back. The program's search path and the current
 * folder are shared by the whole process, so tests that change them save the old values first and
 * put them back at the end.
 */
#include "platform/fs/paths.h"
#include "platform/fs/searchpath.h"
#include "support/filetimes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using rt::fs::SearchPath;

namespace {

TEST(SearchPathText, SplitsOnSemicolonsAndCommas) {
    struct Case {
        QString text;
        QStringList folders;
    } cases[] = {
        {"PROGS, FORMS, LIBS", {"PROGS", "FORMS", "LIBS"}},
        {"..\\..\\COMMON30\\UTILS;CUSTOM", {"..\\..\\COMMON30\\UTILS", "CUSTOM"}},
        {" DATA ;, ;REPORTS,", {"DATA", "REPORTS"}},
        {"", {}},
        {"C:\\APPS\\QV DATA\\X", {"C:\\APPS\\QV DATA\\X"}},
    };
    for (const auto& c : cases) {
        const SearchPath p(c.text);
        EXPECT_EQ(p.folders(), c.folders) << c.text.toStdString();
        // The text comes back exactly as given, stray separators included, while isEmpty goes by
        // the folders found.
        EXPECT_EQ(p.text(), c.text);
        EXPECT_EQ(p.isEmpty(), c.folders.isEmpty());
    }
}

TEST(SearchPathText, TheProgramsPathIsSetAndPutBack) {
    const SearchPath saved = rt::fs::searchPath();
    rt::fs::setSearchPath(SearchPath("PROGS,DATA"));
    EXPECT_EQ(rt::fs::searchPath().text(), "PROGS,DATA");
    rt::fs::setSearchPath(saved);
    EXPECT_EQ(rt::fs::searchPath(), saved);
}

class FindOnPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        // The canonical path has symbolic links resolved, so a temporary folder reached through a
        // link does not upset the comparisons of full paths.
        root = QDir(tmp.path()).canonicalPath();
        for (const char* folder : {"run/PROGS", "run/DATA", "run/METADATA", "shared", "run/strings.dbf.d"})
            ASSERT_TRUE(QDir().mkpath(root + "/" + folder));
        // The two copies of strings.dbf are spelled differently, so the result shows which one was
        // found. Files come after the folders because touch does not create any.
        for (const char* file : {"run/PROGS/Strings.dbf", "run/DATA/strings.dbf", "run/DATA/jex.dbf",
                                 "run/METADATA/METADATA.DBF", "shared/appincl.dbf", "run/debug.txt"})
            touch(file);
        base = root + "/run";
    }
    void touch(const QString& rel) {
        QFile f(root + "/" + rel);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QTemporaryDir tmp;
    QString root;
    QString base;
};

TEST_F(FindOnPathTest, LooksInTheBaseFolderThenEachFolderInOrder) {
    // Both separators are mixed on purpose, and MISSING does not exist: a search must pass over it
    // without failing.
    const SearchPath path("data;progs, ..\\SHARED,MISSING");
    struct Case {
        QString name;
        QString expected; // relative to the temporary folder, empty when not found
    } cases[] = {
        {"DEBUG.TXT", "run/debug.txt"},       // the base folder comes first
        {"STRINGS.DBF", "run/DATA/strings.dbf"}, // the first folder of the path that has it
        {"Jex.DBF", "run/DATA/jex.dbf"},
        {"appincl.dbf", "shared/appincl.dbf"}, // a relative folder taken from the base
        {"METADATA\\metadata.dbf", "run/METADATA/METADATA.DBF"},
        {"nothere.dbf", ""},
        {"strings.dbf.d", ""}, // a folder is not a file
        {"", ""},
    };
    for (const auto& c : cases) {
        // For STRINGS.DBF the base folder has no such file, so the search moves on to data and
        // stops there, before progs is reached. Had the order been reversed, run/PROGS/Strings.dbf
        // would be the answer.
        const QString found = rt::fs::findOnPath(c.name, path, base);
        EXPECT_EQ(found, c.expected.isEmpty() ? QString() : root + "/" + c.expected)
            << c.name.toStdString();
    }
}

TEST_F(FindOnPathTest, ARootedNameIsOnlyLookedForWhereItPoints) {
    const SearchPath path("DATA");
    // The shared folder is not on the path, so this is found by its own location, with the case of
    // the last part corrected.
    EXPECT_EQ(rt::fs::findOnPath(root + "/shared/APPINCL.DBF", path, base), root + "/shared/appincl.dbf");
    // A leading backslash means the root of the file system, so the jex.dbf in DATA must not be
    // offered, although DATA is on the path.
    EXPECT_EQ(rt::fs::findOnPath("\\jex.dbf", path, base), QString());
}

TEST_F(FindOnPathTest, DefaultsToTheProgramsPathAndCurrentFolder) {
    const QString oldCurrent = QDir::currentPath();
    const SearchPath saved = rt::fs::searchPath();
    ASSERT_TRUE(rt::fs::setCurrentFolder(base));
    rt::fs::setSearchPath(SearchPath("PROGS"));
    // With path and base left out, the same name gives a different file as soon as the program's
    // path changes, so an earlier answer must not be reused.
    EXPECT_EQ(rt::fs::findOnPath("strings.dbf"), base + "/PROGS/Strings.dbf");
    rt::fs::setSearchPath(SearchPath("DATA,PROGS"));
    EXPECT_EQ(rt::fs::findOnPath("strings.dbf"), base + "/DATA/strings.dbf");
    rt::fs::setSearchPath(saved);
    QDir::setCurrent(oldCurrent);
}

// The folders of a search path that have long been as they are keep their names from one search
// to the next; a file added to one, or taken from it, shows in the next search all the same.
TEST_F(FindOnPathTest, AFileAddedToOrTakenFromASettledFolderShowsInTheNextSearch) {
    // The base folder is settled too, since it is searched first and the relative folders of the
    // path are found in it.
    for (const char* folder : {"run", "run/PROGS", "run/DATA", "run/METADATA"})
        ASSERT_TRUE(filetimes::settle(root + "/" + folder));
    const SearchPath path("PROGS,DATA");
    // This miss matters: it makes the search read the folders, so the next search would miss the
    // new file if it trusted those names blindly.
    EXPECT_EQ(rt::fs::findOnPath("new.txt", path, base), QString());
    touch("run/DATA/NEW.TXT");
    EXPECT_EQ(rt::fs::findOnPath("new.txt", path, base), base + "/DATA/NEW.TXT");
    // With the file now in both places the base folder wins over DATA, so a hit further down the
    // path must not hide a newer one before it.
    touch("run/new.txt");
    EXPECT_EQ(rt::fs::findOnPath("new.txt", path, base), base + "/new.txt");
    ASSERT_TRUE(QFile::remove(base + "/new.txt"));
    ASSERT_TRUE(QFile::remove(base + "/DATA/NEW.TXT"));
    EXPECT_EQ(rt::fs::findOnPath("new.txt", path, base), QString());
}

} // namespace
