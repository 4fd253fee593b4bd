/*
 * Checks a path helper that can work only while a function library is loaded. Each test gets a
 * temporary program folder and an empty library list, and places a library file there if Init is
 * to succeed. Init loads that file or makes do with a library already in the list, and a later
 * call loads it again if it has gone. The list and the program folder are shared by the whole
 * process, so they are reset before and after each test. A scripted message box and beeper record
 * what a failure shows.
 */
#include "core/app/cpathtools.h"

#include "platform/error.h"
#include "platform/fs/filetools.h"
#include "platform/fs/paths.h"
#include "platform/object/classregistry.h"
#include "platform/object/modulelist.h"
#include "platform/object/procedureregistry.h"
#include "platform/ui/scriptedui.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Returns a reference to the shared list, so the tests see what the helper loads and can remove a
// library without its knowledge.
rt::ModuleList& libraries() {
    return rt::loadedModules(rt::ModuleKind::FunctionLibrary);
}

// The text the program's string table gives for a key.
QString stringOf(const char* key) {
    // The expected text is fetched by key through the registry, so the tests hold whether the real
    // string table or the substitute from SetUp answers.
    return rt::ProcedureRegistry::instance().call("GetString", {rt::Value(key)}).toString();
}

// A program folder of its own, the library not loaded, the message box and beep scripted. The
// test program's own folder (the run time's folder here) holds no tools library.
class CPathToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        // The temporary folder may be reached through a symbolic link. The canonical form is used
        // because paths built from it are later compared as text.
        folder = QDir(tmp.path()).canonicalPath();
        // A library in the run-time folder could be found too, and the tests that expect it to be
        // missing would then fail for no visible reason.
        ASSERT_FALSE(rt::fs::isFile(rt::fs::resolve(rt::fs::fileToolsLibrary(), rt::fs::runtimeHome())));
        rt::fs::setProgramFolder(folder);
        libraries().clear();
        // Adds a substitute only where no string table is registered. It is not removed
        // afterwards, so later tests find it and skip this step.
        if (!rt::ProcedureRegistry::instance().exists("GetString"))
            rt::ProcedureRegistry::instance().add("", "GetString", [](const QList<rt::Value>& a) {
                return rt::Value("text of " + a.value(0).toString());
            });
    }
    void TearDown() override {
        libraries().clear();
        rt::fs::setProgramFolder(QString());
    }
    // The file stays empty, since its presence is all that loading asks for here. EXPECT is used
    // because an ASSERT cannot leave a function that returns a value.
    QString placeLibrary(const QString& name = "FILETOOLS.LIB") {
        QFile f(folder + "/" + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return f.fileName();
    }

    QTemporaryDir tmp;
    QString folder;
    rt::ui::ScriptedUi ui;
};

TEST_F(CPathToolsTest, LoadsTheLibraryFromTheProgramFolderAndReleasesIt) {
    const QString file = placeLibrary();
    auto* tools = new CPathTools;
    ASSERT_TRUE(tools->Init());
    EXPECT_TRUE(tools->lloaded);
    EXPECT_FALSE(tools->lerror);
    EXPECT_EQ(tools->clibrary, file);
    EXPECT_TRUE(libraries().isLoaded(rt::fs::fileToolsLibrary()));
    EXPECT_TRUE(ui.messageBox.shown().isEmpty());
    // release ends the object, so no delete follows and tools must not be used after this line.
    tools->release();
    EXPECT_FALSE(libraries().isLoaded(rt::fs::fileToolsLibrary()));
}

TEST_F(CPathToolsTest, ALibraryLoadedBeforeStaysLoaded) {
    // The list goes by the file's name and not its folder, so this entry counts as the tools
    // library although the program folder has none.
    ASSERT_TRUE(libraries().load("/elsewhere/filetools.lib"));
    {
        CPathTools tools;
        ASSERT_TRUE(tools.Init());
        EXPECT_TRUE(tools.lloaded);
        // An empty clibrary marks a library that the helper did not load itself. It therefore
        // leaves it in the list when it is destroyed at the end of this block.
        EXPECT_TRUE(tools.clibrary.isEmpty());
        EXPECT_EQ(tools.addbs("DATA"), "DATA\\");
    }
    EXPECT_EQ(libraries().names(), QStringList({"/elsewhere/filetools.lib"}));
}

TEST_F(CPathToolsTest, WithoutTheLibraryTheHelperRefusesCreation) {
    CPathTools tools;
    EXPECT_FALSE(tools.Init());
    EXPECT_FALSE(tools.lloaded);
    EXPECT_EQ(ui.beeper.beeps(), 1);
    ASSERT_EQ(ui.messageBox.shown().size(), 1);
    EXPECT_EQ(ui.messageBox.last().text, stringOf("NOPATHTOOLS_LOC"));
    EXPECT_EQ(ui.messageBox.last().style, 48);
    EXPECT_FALSE(libraries().isLoaded(rt::fs::fileToolsLibrary()));
}

TEST_F(CPathToolsTest, NameOperations) {
    // The name is in small letters here, so the search has to succeed regardless of case, on
    // case-sensitive file systems too.
    placeLibrary("filetools.lib");
    CPathTools tools;
    ASSERT_TRUE(tools.Init());
    // A backslash that is already there is not doubled, so addbs can be applied to its own result.
    EXPECT_EQ(tools.addbs("C:\\QV\\DATA\\"), "C:\\QV\\DATA\\");
    EXPECT_EQ(tools.addbs("C:\\QV\\DATA"), "C:\\QV\\DATA\\");
    // The closing backslash stays with the path, so path and file name joined together give the
    // full name again: "C:\QV\DATA\" and "jex.dbf".
    EXPECT_EQ(tools.justpath("C:\\QV\\DATA\\jex.dbf"), "C:\\QV\\DATA\\");
    EXPECT_EQ(tools.justdrive("C:\\QV\\DATA\\jex.dbf"), "C:");
    EXPECT_EQ(tools.justpathnodrive("C:\\QV\\DATA\\jex.dbf"), "\\QV\\DATA\\");
    EXPECT_EQ(tools.justfname("C:\\QV\\DATA\\jex.dbf"), "jex.dbf");
    EXPECT_EQ(tools.juststem("C:\\QV\\DATA\\jex.dbf"), "jex");
    // Three changes in one: slashes become backslashes, the "." step is dropped and the letters
    // become capitals.
    EXPECT_EQ(tools.cleandir("c:/qv/./data/"), "C:\\QV\\DATA\\");
    EXPECT_EQ(tools.drivetype("C:"), 3);

    ASSERT_TRUE(QDir().mkpath(folder + "/MastLett"));
    // The folder on disk is MastLett; it is asked for in capitals and with backslashes, and must
    // still be found where the file system distinguishes case.
    const QString written = QString(folder).replace('/', '\\').toUpper() + "\\MASTLETT";
    EXPECT_TRUE(tools.isdir(written));
    EXPECT_TRUE(tools.isdir(written + "\\"));
    EXPECT_TRUE(tools.isdir(tools.addbs(written)));
    EXPECT_FALSE(tools.isdir(written + "X"));
    EXPECT_FALSE(tools.isdir(written + "X\\"));
}

TEST_F(CPathToolsTest, ACallFindingTheLibraryGoneLoadsItAgain) {
    const QString file = placeLibrary();
    CPathTools tools;
    ASSERT_TRUE(tools.Init());
    // Empties the list behind the helper's back. The next call has to notice this by itself, as
    // Init is not run again.
    libraries().clear();
    EXPECT_EQ(tools.addbs("DATA"), "DATA\\");
    EXPECT_TRUE(libraries().isLoaded(rt::fs::fileToolsLibrary()));
    EXPECT_FALSE(tools.lerror);
    EXPECT_TRUE(ui.messageBox.shown().isEmpty());

    // Gone, and its file too: the message, then the error goes on to the caller.
    libraries().clear();
    ASSERT_TRUE(QFile::remove(file));
    try {
        tools.isdir("DATA");
        // Reached only if isdir returns normally, which would mean that the error was swallowed
        // after the message.
        FAIL() << "no error reached the caller";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), rt::errc::FileNotFound);
    }
    EXPECT_TRUE(tools.lerror);
    ASSERT_EQ(ui.messageBox.shown().size(), 1);
    EXPECT_EQ(ui.messageBox.last().text, stringOf("NOPATHTOOLS_LOC"));
}

TEST_F(CPathToolsTest, OtherErrorsShowTheHelpersBoxAndGoOn) {
    placeLibrary();
    CPathTools tools;
    ASSERT_TRUE(tools.Init());
    // The handler is called directly with made-up values, so the layout of its text can be checked
    // without causing real errors.
    EXPECT_EQ(tools.Error(9, "justpathnodrive", 7), CPathTools::ErrorOutcome::Resume);
    EXPECT_EQ(tools.Error(1705, "isdir", 123456), CPathTools::ErrorOutcome::Resume);
    EXPECT_EQ(ui.beeper.beeps(), 2);
    ASSERT_EQ(ui.messageBox.shown().size(), 2);
    const auto first = ui.messageBox.shown().at(0);
    // Each number follows a blank and is right-aligned in five places: 9 gets four more blanks and
    // 1705 one. The line number 123456 is wider than that and is shown in full, not cut off.
    EXPECT_EQ(first.text, "An error has occurred:\rError Number:     9\r      Method: JUSTPATHNODRIVE\r"
                          " Line Number:     7");
    EXPECT_EQ(first.title, "CPathTools Error");
    EXPECT_EQ(first.style, 48);
    EXPECT_EQ(ui.messageBox.shown().at(1).text,
              "An error has occurred:\rError Number:  1705\r      Method: ISDIR\r Line Number: 123456");
}

TEST_F(CPathToolsTest, IsCreatedByItsClassNameOnceTheCoreLibraryIsLoaded) {
    rt::ModuleList& classLibraries = rt::loadedModules(rt::ModuleKind::ClassLibrary);
    // The class library list is shared with the other tests, so its text is kept here and assigned
    // back at the end.
    const QString saved = classLibraries.text();
    classLibraries.clear();
    // The class exists by name only while its library is in the list, even though its code is
    // linked into the test program.
    EXPECT_FALSE(rt::ClassRegistry::instance().exists("CPathTools"));
    ASSERT_TRUE(classLibraries.load("libs\\core.vcx"));
    auto object = rt::ClassRegistry::instance().create("cpathtools");
    ASSERT_NE(qobject_cast<CPathTools*>(object.get()), nullptr);
    EXPECT_TRUE(rt::ClassRegistry::instance().isA("CPATHTOOLS", "ccustom"));
    classLibraries.assign(saved);
}

} // namespace
