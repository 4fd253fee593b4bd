// The environment objects impose the program's SET settings and put back what they found.
#include "core/settings/cglobalenvironment.h"
#include "core/settings/csessionenvironment.h"
#include "platform/env/setcommand.h"
#include "platform/error.h"
#include "platform/ui/services.h"
#include "platform/value/datesettings.h"
#include "platform/object/classregistry.h"
#include "platform/ui/scriptedui.h"
#include "support/appfixture.h"
#include "support/qt_print.h"

#include <QLabel>
#include <QStatusBar>

namespace {

// The settings the tests compare before and after. A setting missing from this list could be left
// changed without any test here noticing, so a newly imposed one belongs in it too.
const QStringList kWatched = {"DELETED", "EXACT", "MULTILOCKS", "REPROCESS", "SAFETY", "DATE",
                              "CENTURY", "CENTURYTO", "ROLLOVER", "DECIMALS", "POINT", "SEPARATOR",
                              "BELL", "CLOCK", "CONFIRM", "DEBUG", "ESCAPE", "HOURS", "FDOW",
                              "CLASSLIB", "PROCEDURE", "PATH", "DEFAULT", "TALK", "STATUSBAR"};

// Reads the current value of each watched setting into a map, so one comparison of two maps covers
// the whole list.
QMap<QString, QString> snapshot() {
    QMap<QString, QString> m;
    for (const QString& name : kWatched) m[name] = rt::env::get(name);
    return m;
}

TEST(CEnvironmentTest, TheBaseClassRefusesCreationByName) {
    rt::ui::ScriptedUi ui;
    rt::loadedModules(rt::ModuleKind::ClassLibrary).load("libs\\core.vcx");
    auto object = rt::ClassRegistry::instance().create("CEnvironment");
    rt::loadedModules(rt::ModuleKind::ClassLibrary).clear();
    // The object does exist: for this class the refusal comes from Init and not from the creation
    // by name.
    ASSERT_TRUE(object);
    EXPECT_FALSE(qobject_cast<CEnvironment*>(object.get())->Init());
    EXPECT_EQ(ui.waitWindow.shown().last().text, "Cannot instantiate class 'CEnvironment' directly!");
}

TEST(CSessionEnvironmentTest, AppliesTheProgramsValuesAndPutsBackWhatItFound) {
    rt::ui::ScriptedUi ui;
    // Both values differ from what the program imposes, 3 and ON, so the restoring can be seen.
    // They must be set before the snapshot, which is the state to return to.
    rt::env::set("REPROCESS", "7");
    rt::env::set("DELETED", "OFF");
    const auto before = snapshot();
    {
        // The end of this block destroys the object, and that is when the old settings come back.
        CSessionEnvironment env;
        env.lsaveoldsettings = false; // outside a form the settings are saved all the same
        ASSERT_TRUE(env.Init());
        EXPECT_EQ(rt::env::get("DELETED"), "ON");
        EXPECT_EQ(rt::env::get("EXACT"), "OFF");
        EXPECT_EQ(rt::env::get("MULTILOCKS"), "ON");
        EXPECT_EQ(rt::env::get("REPROCESS"), "3");
        EXPECT_EQ(rt::env::get("SAFETY"), "OFF");
        EXPECT_EQ(rt::env::get("DATE"), "AMERICAN");
        EXPECT_EQ(rt::env::get("CENTURY"), "OFF");
        EXPECT_EQ(rt::env::get("CENTURYTO"), "19");
        EXPECT_EQ(rt::env::get("ROLLOVER"), "5");
        EXPECT_EQ(rt::env::get("CONFIRM"), "ON"); // no application object: never the settings
        // With century 19 and rollover 5, years below 5 fall in the next century: 4 becomes 2004
        // and 5 becomes 1905.
        EXPECT_EQ(rt::currentDateSettings().completeYear(4), 2004);
        EXPECT_EQ(rt::currentDateSettings().completeYear(5), 1905);
    }
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(rt::env::get("REPROCESS"), "7");
}

TEST(CSessionEnvironmentTest, AWantedZeroCountsAsEmpty) {
    rt::ui::ScriptedUi ui;
    CSessionEnvironment env;
    // Zero cannot be asked for through this property: it reads as no wish at all, so DECIMALS is 2
    // afterwards, while the 60 of the next property is applied.
    env.setProperty("ndecimals", 0);
    env.setProperty("nmemowidth", 60);
    ASSERT_TRUE(env.Init());
    EXPECT_EQ(rt::env::get("DECIMALS"), "2");
    EXPECT_EQ(rt::env::get("MEMOWIDTH"), "60");
}

TEST(CSessionEnvironmentTest, AValueTheSettingRefusesIsARunTimeError) {
    rt::ui::ScriptedUi ui;
    const auto before = snapshot();
    {
        CSessionEnvironment env;
        env.setProperty("cdeleted", "MAYBE");
        // Init is left half way, with some settings possibly changed already. The object is still
        // destroyed at the end of the block, and the snapshot must match even so.
        EXPECT_THROW(env.Init(), rt::Error);
    }
    EXPECT_EQ(snapshot(), before);
}

struct GlobalEnvironment : AppFixture {};

TEST_F(GlobalEnvironment, WithoutOnOffSettingsTheBellRingsAndTheClockIsInTheStatusBar) {
    EXPECT_EQ(rt::env::get("BELL"), "ON");
    EXPECT_EQ(rt::env::get("CLOCK"), "STATUS");
    EXPECT_EQ(rt::env::get("CONFIRM"), "ON");
    EXPECT_EQ(rt::env::get("DEBUG"), "OFF");
    EXPECT_EQ(rt::env::get("ESCAPE"), "OFF");
    EXPECT_EQ(rt::env::get("STATUSBAR"), "OFF");
    EXPECT_EQ(rt::env::get("FDOW"), "1");
    EXPECT_EQ(rt::env::get("HOURS"), "12");
    // The program switches the main window's status bar off; its clock is set to show in it.
    EXPECT_TRUE(window->statusBar()->isHidden());
    // This is the clock's own state. It counts as not hidden although the bar that holds it is.
    EXPECT_FALSE(window->statusClock()->isHidden());
}

struct GlobalEnvironmentFromSettings : AppFixture {
    QByteArray extraSettings() const override {
        return "[On Off Settings]\nSET BELL=OFF\nSET CLOCK=ON\nSET CONFIRM=OFF\n";
    }
};

TEST_F(GlobalEnvironmentFromSettings, BellAndClockComeFromTheApplicationsSettings) {
    EXPECT_EQ(rt::env::get("BELL"), "OFF");
    // ON in the settings file is not passed on as it stands: the clock ends up as STATUS, the same
    // as without any entry.
    EXPECT_EQ(rt::env::get("CLOCK"), "STATUS");
    EXPECT_FALSE(window->statusClock()->isHidden());
    // The session environment is made before goApp exists: SET CONFIRM is never read.
    EXPECT_EQ(rt::env::get("CONFIRM"), "ON");
    // Goes through the program's own beep call to show that BELL OFF silences it and is not just
    // stored.
    rt::ui::beep();
    EXPECT_EQ(ui.beeper.beeps(), 0);
}

struct GlobalEnvironmentWithoutClock : AppFixture {
    QByteArray extraSettings() const override { return "[On Off Settings]\nSET CLOCK=OFF\n"; }
};

TEST_F(GlobalEnvironmentWithoutClock, TheStatusBarHasNoClock) {
    EXPECT_EQ(rt::env::get("CLOCK"), "OFF");
    EXPECT_TRUE(window->statusClock()->isHidden());
}

TEST(GlobalEnvironmentLifetime, TheApplicationLeavesEverySettingAsItFoundIt) {
    const auto before = snapshot();
    // Both values are copied out while the application runs, because by the time they are checked
    // it is gone. The second starts as true, the value that fails.
    QString deletedWhileRunning;
    bool barWhileRunning = true;
    {
        struct Run : AppFixture {
            void TestBody() override {}
        } run;
        run.SetUp();
        deletedWhileRunning = rt::env::get("DELETED");
        barWhileRunning = !run.window->statusBar()->isHidden();
        // Shows that the run really changed a watched setting; otherwise equal snapshots at the
        // end would prove little.
        EXPECT_NE(rt::env::get("PATH"), before["PATH"]);
        run.TearDown();
    }
    EXPECT_EQ(deletedWhileRunning, "ON");
    EXPECT_FALSE(barWhileRunning);
    EXPECT_EQ(snapshot(), before);
}

TEST(GlobalEnvironmentLifetime, DebugModeSwitchesTheDeveloperSettingsOn) {
    struct Run : AppFixture {
        void TestBody() override {}
    } run;
    // The file must be there before SetUp, as the application looks for it while starting. It is
    // written empty: its presence is enough.
    run.tree->write("DEBUG.TXT", "");
    run.SetUp();
    for (const char* name : {"DEBUG", "DEVELOPMENT", "ESCAPE", "LOGERRORS"})
        EXPECT_EQ(rt::env::get(name), "ON") << name;
    run.TearDown();
}

TEST(GlobalEnvironmentLifetime, AClassLibraryListOfMoreThan200CharactersIsNotRestored) {
    rt::ui::ScriptedUi ui;
    RunTreeCopy tree; // the string tables
    rt::fs::setCurrentFolder(tree.path());
    // The two lengths lie on either side of the limit: 200 characters are still restored, 201 are
    // not.
    for (int length : {200, 201}) {
        QString list = "libs\\core.vcx";
        // Pads the 13 characters of the library path with a folder name and a backslash. For 200
        // that is 186 letters, one backslash and 13 characters.
        list.prepend(QString(length - list.size() - 1, 'x') + "\\");
        ASSERT_EQ(list.size(), length);
        rt::env::set("CLASSLIB", list);
        {
            CGlobalEnvironment env;
            ASSERT_TRUE(env.Init());
            // Emptied while the environment object lives, so a list found after the block can only
            // have been put back by it.
            rt::env::set("CLASSLIB", "");
        }
        EXPECT_EQ(rt::env::get("CLASSLIB"), length == 200 ? list : QString()) << length;
        rt::env::set("CLASSLIB", "");
    }
}

} // namespace
