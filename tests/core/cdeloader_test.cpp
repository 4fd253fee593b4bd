/*
 * Checks how a loader creates the log and form environments by class name in the current session,
 * tries again when cursors stay busy, and gives up after a fixed number of tries. The log
 * environment comes first, and its failure stops the form's. Static counters carry the failures in
 * and the number of environments made out, since the loader creates those objects itself. The hook
 * after loading runs only when Init succeeds.
 */
#include "core/data/cdeloader.h"
#include "core/data/cdynamicviewcursor.h"
#include "platform/data/datafixture.h"
#include "platform/object/classregistry.h"
#include "platform/ui/scriptedui.h"
#include "testdataenvhost.h"

using namespace datatest;

namespace {

// A view cursor whose opens fail a given number of times, as a database busy for a while does.
class v_loaderbusy : public CDynamicViewCursor {
public:
    v_loaderbusy() { ccursorsource = "v_person"; }
    void open(rt::DataSession& s) override {
        ++opens;
        // With fails at 2, two opens throw and the third reaches the base class.
        if (fails-- > 0) throw rt::Error(rt::errc::RecordNotLocked, "Record is in use by another user");
        CDynamicViewCursor::open(s);
    }
    static inline int fails = 0;
    static inline int opens = 0;
};

// Environments of PEOPLE.DBC; their clock moves on 0.4 s each time it is read, so that a pass of
// attempts is over after three.
class LoaderEnv : public CDataEnvironment {
public:
    LoaderEnv() {
        cdefaultdatabasename = "PEOPLE";
        // Counts the derived log environment as well, since this constructor runs for both. A new
        // environment is made for each try, so the count also tells the number of tries.
        ++made;
    }
    void LoadCursors() override { aCursors = {"v_loaderbusy"}; }
    static inline int made = 0;

protected:
    double secondsSinceMidnight() const override { return clock += 0.4; }
    mutable double clock = 1000.0;
};

class LoaderLogEnv : public LoaderEnv {
public:
    // Runs after the base constructor and replaces the name it set. No folder is configured for
    // NOLOG, so its database cannot be found.
    LoaderLogEnv() { cdefaultdatabasename = "NOLOG"; }
};

const rt::ClassRegistration r1("", "v_loaderbusy", "CDynamicViewCursor", [] { return new v_loaderbusy; });
const rt::ClassRegistration r2("", "LoaderEnv", "CDataEnvironment", [] { return new LoaderEnv; });
const rt::ClassRegistration r3("", "LoaderLogEnv", "CDataEnvironment", [] { return new LoaderLogEnv; });

class CountingLoader : public CDELoader {
public:
    void afterdataload() override { ++afterLoads; }
    // Tells whether loading got as far as the hook, and that it ran just once.
    int afterLoads = 0;
};

class Loader : public PeopleTest {
protected:
    void SetUp() override {
        PeopleTest::SetUp();
        session.closeAll();
        host.settings["local databases/people"] = dir.path();
        DataEnvHost::install(&host);
        // The counters are static and would otherwise carry over from the test before.
        v_loaderbusy::fails = 0;
        v_loaderbusy::opens = 0;
        LoaderEnv::made = 0;
    }
    void TearDown() override { DataEnvHost::install(nullptr); }

    TestHost host;
    rt::ui::ScriptedUi ui;
    rt::DataSession::Activation current{session};
    // Declared last and so destroyed first, while the session its environments use is still
    // current.
    CountingLoader loader;
};

} // namespace

// Log tracking is on, yet without a class name there is nothing to create and Init still succeeds.
TEST_F(Loader, WithoutEnvironmentsOnlyTheHookRuns) {
    host.logTrack = true;
    loader.clogenvironment.clear();
    EXPECT_TRUE(loader.Init());
    EXPECT_EQ(loader.afterLoads, 1);
    EXPECT_EQ(loader.oDataEnvironment, nullptr);
    EXPECT_EQ(loader.ologenvironment, nullptr);
}

TEST_F(Loader, MakesTheFormsEnvironmentInTheCurrentSession) {
    loader.cdataenvironment = "loaderenv";
    EXPECT_TRUE(loader.Init()); // the change log is off: no log environment is tried
    ASSERT_NE(loader.oDataEnvironment, nullptr);
    EXPECT_EQ(loader.oDataEnvironment->InitialSelectedAlias, "v_person");
    EXPECT_NE(session.cursor("v_person"), nullptr);
    EXPECT_EQ(loader.afterLoads, 1);
    // Destroy gives up the loader's reference; nothing else holds the environment, so it ends
    // here.
    loader.Destroy();
    EXPECT_EQ(loader.oDataEnvironment, nullptr);
    EXPECT_EQ(session.cursor("v_person"), nullptr); // the last reference took its cursors along
}

TEST_F(Loader, AMissingLogDatabaseFailsTheFormFirst) {
    host.logTrack = true;
    loader.clogenvironment = "LoaderLogEnv";
    loader.cdataenvironment = "LoaderEnv";
    EXPECT_FALSE(loader.Init());
    // A count of 2 would mean that the form's environment had been made after the log had already
    // failed.
    EXPECT_EQ(LoaderEnv::made, 1); // the log environment only
    EXPECT_FALSE(host.notFoundFlag); // cleared again
    EXPECT_EQ(host.errors, QStringList{"<CANNOTFINDDATABASE_LOC> NOLOG"});
    EXPECT_EQ(loader.afterLoads, 0);
}

TEST_F(Loader, AnOpenThatFailsForThreeTriesSucceedsOnTheFourth) {
    // That is 18 failures. Each try uses up 6, so three tries exhaust them and the first open of
    // the fourth succeeds.
    v_loaderbusy::fails = 3 * 6; // each try makes two passes of three attempts
    loader.cdataenvironment = "LoaderEnv";
    EXPECT_TRUE(loader.Init());
    EXPECT_EQ(LoaderEnv::made, 4);
    ASSERT_NE(loader.oDataEnvironment, nullptr);
    EXPECT_NE(session.cursor("v_person"), nullptr);
    EXPECT_TRUE(ui.messageBox.shown().isEmpty());
    EXPECT_FALSE(host.cancelled);
}

TEST_F(Loader, CursorsStillFailingAfterTenTriesEndTheProgram) {
    // Far more than the 60 failures that ten tries of 6 attempts can use up, so no try can
    // succeed.
    v_loaderbusy::fails = 1000;
    loader.cdataenvironment = "LoaderEnv";
    EXPECT_FALSE(loader.Init());
    EXPECT_EQ(LoaderEnv::made, 10);
    // The user is told once, after the last try, and not for each failed one.
    ASSERT_EQ(ui.messageBox.shown().size(), 1);
    EXPECT_EQ(ui.messageBox.shown().first().text, "System Error!  Record is in use by another user");
    EXPECT_EQ(ui.messageBox.shown().first().style, 16);
    EXPECT_EQ(ui.messageBox.shown().first().title, "QV");
    EXPECT_EQ(host.logged, QStringList{"109|Record is in use by another user|CDataEnv"});
    // The exit prompt is switched off as the program is cancelled, so no question holds up its
    // end.
    EXPECT_FALSE(host.promptOnExit);
    EXPECT_TRUE(host.cancelled);
}

// Unlike a missing database, an unknown class name is no failure: Init returns true and the hook
// runs, so a caller has to check the reference itself.
TEST_F(Loader, AMisspeltClassLeavesTheReferenceEmptyWithoutAWord) {
    loader.cdataenvironment = "LoaderEnvx";
    EXPECT_TRUE(loader.Init());
    EXPECT_EQ(loader.oDataEnvironment, nullptr);
    EXPECT_TRUE(ui.messageBox.shown().isEmpty());
    EXPECT_EQ(loader.afterLoads, 1);
}
