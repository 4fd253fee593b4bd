/*
 * Runs data environments against a copied people database: they find the database file from
 * settings, create cursor objects by class name, open them in the current session and close them
 * when destroyed. Small cursor classes are registered by name so that an environment can create
 * them from its list. A test host supplies the settings and collects errors, and a stepped clock
 * lets retries run out without waiting. The host has to be installed before an environment is
 * used.
 */
#include "core/data/ccursor.h"
#include "core/data/cdataenvironment.h"
#include "core/data/cdynamicviewcursor.h"
#include "core/data/creportdynamicviewcursor.h"
#include "core/data/ctablecursor.h"
#include "core/data/logfileenvironment.h"
#include "core/data/recordprocs.h"
#include "platform/data/datafixture.h"
#include "platform/object/classregistry.h"
#include "platform/object/modulelist.h"
#include "platform/ui/scriptedui.h"
#include "support/paths.h"
#include "testdataenvhost.h"

#include <QDir>
#include <QFile>
#include <QMap>

using namespace datatest;

namespace {

// Only the bare view name is given. The environment puts lv_ before it for local data and rv_ for
// remote data, while the alias stays v_person.
class v_person : public CDynamicViewCursor {
public:
    v_person() { ccursorsource = "v_person"; }
};

class lv_person_report : public CReportDynamicViewCursor {
public:
    lv_person_report() {
        ccursorsource = "v_personbystate";
        // Gives the view its parameter before opening, so the report cursor can load at once: two
        // of the four people are from OH.
        parameters.insert("vp_cstate", rt::Value("OH"));
    }
};

class person : public CTableCursor {
public:
    person() { CursorSource = "person"; }
};

// A view cursor whose first open fails, as a database busy for a moment does.
class v_flaky : public CDynamicViewCursor {
public:
    // The alias differs from the view name, so the test can look for this cursor under a name of
    // its own.
    v_flaky() { ccursorsource = "v_person"; Alias = "flaky"; }
    void open(rt::DataSession& s) override {
        // The count is tested before it is lowered. With fails at 1 the first open throws and
        // leaves 0, and the second goes through to the base class.
        if (fails-- > 0) throw rt::Error(rt::errc::RecordNotLocked, "busy");
        CDynamicViewCursor::open(s);
    }
    // Static because the environment creates the object itself, which leaves a test no instance to
    // set up beforehand.
    static inline int fails = 0;
};

// These objects register their classes while the program starts, before any test runs. The names
// are what the cursor lists of the environments refer to.
const rt::ClassRegistration r1("", "v_person", "CDynamicViewCursor", [] { return new v_person; });
const rt::ClassRegistration r2("", "lv_person_report", "CReportDynamicViewCursor",
                               [] { return new lv_person_report; });
const rt::ClassRegistration r3("", "person", "CTableCursor", [] { return new person; });
const rt::ClassRegistration r4("", "v_flaky", "CDynamicViewCursor", [] { return new v_flaky; });
const rt::ClassRegistration r5("", "CCursor_direct", "CCursor", [] { return new CCursor; });

// An environment of PEOPLE.DBC whose clock moves on 0.4 s each time it is read.
class PeopleEnv : public CDataEnvironment {
public:
    explicit PeopleEnv(QStringList cursors) : m_cursors(std::move(cursors)) {
        cdefaultdatabasename = "PEOPLE";
    }
    // The first cursor is also entered in the save list, which the save-list test has to empty
    // before it counts.
    void LoadCursors() override {
        aCursors = m_cursors;
        if (!m_cursors.isEmpty()) aUpdateCursors = {{m_cursors.first(), false}};
    }
    mutable double clock = 1000.0;

protected:
    // Every reading moves the time on, so a retry loop bounded by time ends after a few attempts
    // instead of lasting for real seconds.
    double secondsSinceMidnight() const override { return clock += 0.4; }

private:
    QStringList m_cursors;
};

class DataEnvironments : public PeopleTest {
protected:
    void SetUp() override {
        PeopleTest::SetUp();
        // The base fixture leaves cursors open in the session; they would hide whether the
        // environment opened its own.
        session.closeAll(); // the environment opens what it needs
        // The folder is stored with backslashes, so the tests also depend on the environment
        // turning them into a usable path.
        host.settings["local databases/people"] = dir.path().replace('/', '\\');
        DataEnvHost::install(&host);
    }
    // The host is a member of the fixture, so the pointer to it must be withdrawn before it is
    // destroyed.
    void TearDown() override { DataEnvHost::install(nullptr); }

    TestHost host;
    rt::ui::ScriptedUi ui;
    rt::DataSession::Activation current{session};
};

} // namespace

// A missing setting counts as local, and so does yes in small letters, but Y does not and selects
// the remote folder. A closing backslash on the folder is not doubled, and without a folder only
// /PEOPLE.DBC is left.
TEST_F(DataEnvironments, TheSettingsChooseTheDatabaseFile) {
    struct Case { const char* use; const char* folder; bool local; const char* file; };
    const Case cases[] = {
        {nullptr, "/srv/data", true, "/srv/data/PEOPLE.DBC"},
        {"yes", "/srv/data\\", true, "/srv/data/PEOPLE.DBC"},
        {"Y", "/srv/remote", false, "/srv/remote/PEOPLE.DBC"},
        {"NO", nullptr, false, "/PEOPLE.DBC"},
    };
    for (const Case& k : cases) {
        TestHost h;
        if (k.use) h.settings["data settings/use local data"] = k.use;
        // The folder is stored only under the key that should be read, so a wrong choice between
        // local and remote would give a path without it.
        if (k.folder) h.settings[k.local ? "local databases/people" : "remote databases/people"] = k.folder;
        DataEnvHost::install(&h);
        PeopleEnv env({});
        EXPECT_EQ(env.GetDefaultDatabase(), k.file) << (k.use ? k.use : "absent");
        EXPECT_EQ(env.luselocaldata, k.local);
    }
}

TEST_F(DataEnvironments, OpensItsCursorsUnderTheBareViewName) {
    PeopleEnv env({"v_person", "person", "nosuchclass"});
    // Starts at the opposite of the expected value, so the check fails if Init never writes the
    // flag.
    bool failed = true;
    ASSERT_TRUE(env.Init(&failed));
    EXPECT_FALSE(failed);
    EXPECT_EQ(env.InitialSelectedAlias, "v_person");
    CCursor* v = env.cursorMember("V_PERSON");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->CursorSource, "lv_person");
    EXPECT_EQ(env.member("onosuchclass"), nullptr); // a misspelt class adds nothing
    rt::Cursor* c = session.cursor("v_person");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->recCount(), 0); // a dynamic view opens without data
    EXPECT_EQ(c->buffering(), rt::Buffering::OptimisticRow);
    // The view opens with its structure only; the requery brings the four rows in.
    c->requery();
    EXPECT_EQ(c->recCount(), 4);
    EXPECT_EQ(session.cursor("person")->recCount(), 4);
    EXPECT_EQ(session.currentDatabase()->name(), "PEOPLE");
    EXPECT_TRUE(ui.waitWindow.shown().isEmpty());
}

TEST_F(DataEnvironments, ReportCursorsOpenWithDataAndReadOnly) {
    PeopleEnv env({"lv_person_report"});
    ASSERT_TRUE(env.Init());
    rt::Cursor* c = session.cursor("v_personbystate");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->recCount(), 2);
    EXPECT_EQ(errorOf([&] { c->setValue("cname", text("x")); }), rt::errc::ReadOnly);
}

// The database file exists, so Init returns true. The cursor that cannot open is reported through
// the flag alone, and its object stays in the environment without an open cursor behind it.
TEST_F(DataEnvironments, RemoteViewsThatCannotOpenSetTheFailureFlagAfterRetrying) {
    host.settings["data settings/use local data"] = "NO";
    host.settings["remote databases/people"] = dir.path();
    PeopleEnv env({"v_person"});
    bool failed = false;
    ASSERT_TRUE(env.Init(&failed));
    EXPECT_TRUE(failed);
    EXPECT_EQ(env.cursorMember("v_person")->CursorSource, "rv_person");
    EXPECT_EQ(session.cursor("v_person"), nullptr);
    ASSERT_FALSE(ui.waitWindow.shown().isEmpty());
    EXPECT_EQ(ui.waitWindow.shown().last().text, "Opening Database.");
}

TEST_F(DataEnvironments, AnOpenThatFailsOnceSucceedsOnTheNextAttempt) {
    v_flaky::fails = 1;
    PeopleEnv env({"v_flaky"});
    bool failed = true;
    ASSERT_TRUE(env.Init(&failed));
    EXPECT_FALSE(failed);
    EXPECT_NE(session.cursor("flaky"), nullptr);
    // The wait window belongs to retrying: one failure shows it once, while an open that succeeds
    // at first shows none.
    EXPECT_EQ(ui.waitWindow.shown().size(), 1);
}

// Here Init itself returns false, and no cursor object has been created by then. The message names
// the database, not the path that was tried.
TEST_F(DataEnvironments, MissingDatabaseRefusesCreationAndSaysSo) {
    host.settings["local databases/people"] = dir.path() + "/elsewhere";
    PeopleEnv env({"v_person"});
    EXPECT_FALSE(env.Init());
    EXPECT_EQ(host.errors, QStringList{"<CANNOTFINDDATABASE_LOC> PEOPLE"});
    EXPECT_TRUE(host.notFoundFlag);
    EXPECT_EQ(env.member("ov_person"), nullptr);
}

// The two base classes refuse to initialise when used directly. An environment with no cursors
// does succeed, but opens no database.
TEST_F(DataEnvironments, AbstractBasesAndEmptyEnvironments) {
    CDataEnvironment base;
    EXPECT_FALSE(base.Init());
    auto direct = rt::ClassRegistry::instance().create("CCursor_direct");
    PeopleEnv env({});
    EXPECT_FALSE(qobject_cast<CCursor*>(direct.get())->Init(&env));

    // With no first cursor to name, Init must leave an alias set beforehand as it is.
    env.InitialSelectedAlias = "kept";
    bool failed = true;
    ASSERT_TRUE(env.Init(&failed));
    EXPECT_FALSE(failed);
    EXPECT_EQ(env.InitialSelectedAlias, "kept");
    EXPECT_TRUE(env.findChildren<CCursor*>().isEmpty());
    EXPECT_EQ(session.currentDatabase(), nullptr);
}

TEST_F(DataEnvironments, DestroyingClosesTheCursorsEvenIfSomeAreClosedAlready) {
    {
        PeopleEnv env({"v_person", "person"});
        ASSERT_TRUE(env.Init());
        session.close("person"); // the form closed it first
    }
    EXPECT_TRUE(session.aliases().isEmpty());
}

TEST_F(DataEnvironments, SaveListTakesEachAliasOnce) {
    PeopleEnv env({"v_person"});
    ASSERT_TRUE(env.Init());
    QObject form;
    form.setProperty("oDataEnvironment", QVariant::fromValue<QObject*>(&env));
    // Drops the row entered by Init, so that adding v_person counts as new.
    env.aUpdateCursors.clear();
    AddAliasToDataEnvSaveList(&form, "v_person");
    EXPECT_EQ(env.aUpdateCursors.size(), 1);
    AddAliasToDataEnvSaveList(&form, "keys", true);
    AddAliasToDataEnvSaveList(&form, "lines");
    EXPECT_EQ(env.aUpdateCursors.size(), 3);
    EXPECT_EQ(env.aUpdateCursors[1], (CDataEnvironment::SaveListRow{"keys", true}));
    // The alias matches without regard to case, so this adds no fourth row although the flag
    // differs.
    AddAliasToDataEnvSaveList(&form, "KEYS", false);
    EXPECT_EQ(env.aUpdateCursors.size(), 3);
    QObject nothing;
    EXPECT_EQ(errorOf([&] { AddAliasToDataEnvSaveList(&nothing, "x"); }), rt::errc::PropertyNotFound);
}

TEST_F(DataEnvironments, TheLogEnvironmentOpensTheLocalLogWhicheverDataTheFormsUse) {
    const QString logFile = dir.path() + "/LOGFILE.DBC";
    ASSERT_TRUE(QFile::copy(testpaths::runDir() + "/DATA/LOGFILE.DBC", logFile));
    QFile(logFile).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    host.settings["local databases/logfile"] = dir.path();
    // The remote folder is set to a different place, so following the forms' choice of data would
    // show in the path checked below.
    host.settings["remote databases/logfile"] = "/srv/remote";
    // The log cursor's class comes from this library, which goes into a list shared with other
    // tests and is therefore released at the end.
    ASSERT_TRUE(rt::loadedModules(rt::ModuleKind::ClassLibrary).load("libs\\core.vcx"));
    for (const char* use : {"YES", "NO"}) {
        SCOPED_TRACE(use);
        host.settings["data settings/use local data"] = use;
        {
            LogFileEnvironment env;
            bool failed = true;
            ASSERT_TRUE(env.Init(&failed));
            EXPECT_FALSE(failed);
            EXPECT_EQ(env.cdefaultdatabase, logFile);
            EXPECT_EQ(env.InitialSelectedAlias, "v_logfile");
            ASSERT_NE(env.cursorMember("v_logfile"), nullptr);
            EXPECT_EQ(env.cursorMember("v_logfile")->CursorSource, "lv_logfile");
            rt::Cursor* log = session.cursor("v_logfile");
            ASSERT_NE(log, nullptr);
            EXPECT_EQ(log->recCount(), 0);
            // Buffers the whole table, unlike the dynamic view above, which buffers by row.
            EXPECT_EQ(log->buffering(), rt::Buffering::OptimisticTable);
        }
        EXPECT_EQ(session.cursor("v_logfile"), nullptr); // closed with its environment
    }
    rt::loadedModules(rt::ModuleKind::ClassLibrary).release("libs\\core.vcx");
}
