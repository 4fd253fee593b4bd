/*
 * Checks the path-text helpers of rt::fs directly, then calls a function library by name through
 * the procedure registry, as a program would. The direct tests work on text and need no files. The
 * registry tests must load the library before a call can succeed, and the fixture empties the list
 * of loaded libraries around each of them so that none depends on another. The last test also
 * needs an active window, because the clipboard functions take no arguments and act on the focused
 * widget.
 */
#include "platform/error.h"
#include "platform/fs/filetools.h"
#include "platform/object/modulelist.h"
#include "platform/object/procedureregistry.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using rt::Value;

namespace {

TEST(FileNames, SplitPathsWrittenTheWindowsWay) {
    struct Case {
        QString path, fname, stem, folder, drive, nodrive;
    } cases[] = {
        {"C:\\QV\\DATA\\jex.dbf", "jex.dbf", "jex", "C:\\QV\\DATA\\", "C:", "\\QV\\DATA\\"},
        {"..\\MASTLETT\\letter.one.doc", "letter.one.doc", "letter.one", "..\\MASTLETT\\", "", "..\\MASTLETT\\"},
        {"DATA\\", "", "", "DATA\\", "", "DATA\\"},
        {"jex.dbf", "jex.dbf", "jex", "", "", ""},
        {"C:jex.dbf", "jex.dbf", "jex", "C:\\", "C:", "\\"},
        {"d:\\readme", "readme", "readme", "d:\\", "d:", "\\"},
        {"/opt/qv/run/QV.ini", "QV.ini", "QV", "/opt/qv/run/", "", "/opt/qv/run/"},
        {"", "", "", "", "", ""},
    };
    // In each row drive plus nodrive gives folder, which keeps its closing separator. For
    // "C:jex.dbf" a backslash is added after the bare drive, giving "C:\", "C:" and "\". The stem
    // loses just the last extension, so "letter.one.doc" gives "letter.one".
    for (const auto& c : cases) {
        const std::string at = c.path.toStdString();
        EXPECT_EQ(rt::fs::justFileName(c.path), c.fname) << at;
        EXPECT_EQ(rt::fs::justStem(c.path), c.stem) << at;
        EXPECT_EQ(rt::fs::justPath(c.path), c.folder) << at;
        EXPECT_EQ(rt::fs::justDrive(c.path), c.drive) << at;
        EXPECT_EQ(rt::fs::justPathNoDrive(c.path), c.nodrive) << at;
    }
}

TEST(FileNames, AddBackslashAndNotation) {
    struct Case {
        QString in, out;
    } added[] = {{"DATA", "DATA\\"}, {"DATA\\", "DATA\\"}, {"/tmp/", "/tmp/"}, {"", ""}, {"C:", "C:\\"}};
    // A closing slash of either kind is enough, and an empty path stays empty, since a lone
    // backslash would name the root.
    for (const auto& c : added)
        EXPECT_EQ(rt::fs::addBackslash(c.in), c.out) << c.in.toStdString();

    struct Case2 {
        QString in, out;
    } notations[] = {
        {"c:/qv/./data/../progs", "c:\\qv\\progs"},
        {"..\\..\\COMMON30\\UTILS\\", "..\\..\\COMMON30\\UTILS\\"},
        {"DATA\\..\\..\\X", "..\\X"},
        {"\\..\\X", "\\X"},
        {"C:\\", "C:\\"},
    };
    // Dots are worked out on the text. In "DATA\..\..\X" the first ".." cancels DATA and the
    // second has nothing left to cancel, so it stays: "..\X". After a leading backslash there is
    // nothing above the root, so the ".." is dropped.
    for (const auto& c : notations)
        EXPECT_EQ(rt::fs::windowsNotation(c.in), c.out) << c.in.toStdString();

    // One letter in either case counts as a drive, with or without a colon and one closing slash.
    // Two letters, a digit or a folder after the drive do not.
    for (const char* drive : {"C", "c:", "C:\\", "d:/"})
        EXPECT_EQ(rt::fs::driveType(drive), 3) << drive;
    for (const char* other : {"", "CD", "C:\\DATA", "1:"})
        EXPECT_EQ(rt::fs::driveType(other), 1) << other;
}

// The library's functions are reached by name only while it is loaded.
class FileToolsLibraryTest : public ::testing::Test {
protected:
    void SetUp() override { libs().clear(); }
    void TearDown() override { libs().clear(); }
    static rt::ModuleList& libs() { return rt::loadedModules(rt::ModuleKind::FunctionLibrary); }
    static Value call(const char* name, const QList<Value>& args) {
        return rt::ProcedureRegistry::instance().call(name, args);
    }
};

TEST_F(FileToolsLibraryTest, FunctionsAnswerOnlyWhileTheLibraryIsLoaded) {
    EXPECT_THROW(call("JUSTFNAME", {Value("C:\\x.txt")}), rt::Error);
    ASSERT_TRUE(libs().load("/opt/qv/run/" + rt::fs::fileToolsLibrary()));
    EXPECT_EQ(call("JUSTFNAME", {Value("C:\\x.txt")}), Value("x.txt"));
    // Unlike windowsNotation, which keeps the case as written, cleandir answers in upper case.
    EXPECT_EQ(call("cleandir", {Value("c:/qv/./Data")}), Value("C:\\QV\\DATA"));
    EXPECT_EQ(call("drivetype", {Value("C:")}), Value(3));
    // The error is caught by hand because its number matters here, which EXPECT_THROW would not
    // check.
    try {
        call("addbs", {Value(5)});
        FAIL() << "a number was taken for a path";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), rt::errc::DataTypeMismatch);
    }
    EXPECT_THROW(call("justpath", {}), rt::Error);
}

TEST_F(FileToolsLibraryTest, IsdirTakesFoldersWithAndWithoutBackslash) {
    QTemporaryDir tmp;
    ASSERT_TRUE(QDir().mkpath(tmp.path() + "/Data"));
    ASSERT_TRUE(libs().load(rt::fs::fileToolsLibrary()));
    // The folder on disk is "Data" but is asked for as "DATA", so isdir has to match names without
    // regard to case. The path is copied first because replace changes the string in place.
    const QString data = QString(tmp.path()).replace('/', '\\') + "\\DATA";
    EXPECT_EQ(call("isdir", {Value(data)}), Value(true));
    EXPECT_EQ(call("isdir", {Value(data + "\\")}), Value(true));
    EXPECT_EQ(call("isdir", {Value(data + "X\\")}), Value(false));
    EXPECT_EQ(call("isdir", {Value("")}), Value(false));
}

TEST_F(FileToolsLibraryTest, ClipboardOperationsWorkOnTheFocusedBox) {
    ASSERT_TRUE(libs().load(rt::fs::fileToolsLibrary()));
    QWidget window;
    auto* box = new QLineEdit(&window);
    window.show();
    window.activateWindow();
    box->setFocus();
    // Focus is given to a widget once its window is active, so the test waits here; otherwise
    // focusWidget could still be null and the calls below would have no box to work on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_EQ(QApplication::focusWidget(), box);

    box->setText("Velkar");
    box->selectAll();
    call("copy", {});
    EXPECT_EQ(QApplication::clipboard()->text(), "Velkar");
    // The selection made before the copy is still there, so cut empties the box and leaves
    // "Velkar" on the clipboard. Two pastes then put it in twice, the second after the first.
    call("cut", {});
    EXPECT_EQ(box->text(), "");
    call("paste", {});
    call("paste", {});
    EXPECT_EQ(box->text(), "VelkarVelkar");
}

} // namespace
