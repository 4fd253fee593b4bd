// Free-table cursors opened by a data environment beside its database's cursors.
#include "core/data/cdataenvironment.h"
#include "core/data/cfreetablecursor.h"
#include "platform/data/datafixture.h"
#include "platform/object/classregistry.h"
#include "platform/table/freetable.h"
#include "platform/ui/scriptedui.h"
#include "testdataenvhost.h"

using namespace datatest;

namespace {

// SetUp fills this in before an errorlog is created, because the path depends on the fixture's
// folder and is only known at run time.
QString g_freeTable; // the file the test's cursor class opens

class errorlog : public CFreeTableCursor {
public:
    // The path is copied at construction, so changing g_freeTable later does not reach a cursor
    // that already exists.
    errorlog() { CursorSource = g_freeTable; }
};

class FreeTableEnv : public CDataEnvironment {
public:
    FreeTableEnv() { cdefaultdatabasename = "PEOPLE"; }
    void LoadCursors() override { aCursors = {"errorlog"}; }
};

// Runs during static initialisation, when g_freeTable is still empty. That does no harm: the
// lambda builds an errorlog only when one is asked for by name.
const rt::ClassRegistration r1("", "errorlog", "CFreeTableCursor", [] { return new errorlog; });
const rt::ClassRegistration r2("", "CFreeTableCursor_direct", "CFreeTableCursor",
                               [] { return new CFreeTableCursor; });

class FreeTableCursors : public PeopleTest {
protected:
    void SetUp() override {
        PeopleTest::SetUp();
        // Empties the session first, so that a cursor found later was opened by the environment
        // under test.
        session.closeAll();
        host.settings["local databases/people"] = dir.path();
        DataEnvHost::install(&host);
        g_freeTable = dir.filePath("Errors.dbf");
        rt::FreeTable t;
        t.create(g_freeTable, {{"NERRORNO", 'N', 6}, {"MMESSAGE", 'M'}});
        t.append(
            {{"NERRORNO", rt::Value(1.0, 0)}, {"MMESSAGE", rt::Value::memo("File is in use.")}});
        t.close();
    }
    // The host is a member of the fixture, so the installed pointer has to be cleared before the
    // fixture is destroyed.
    void TearDown() override { DataEnvHost::install(nullptr); }

    TestHost host;
    rt::ui::ScriptedUi ui;
    rt::DataSession::Activation current{session};
};

} // namespace

TEST_F(FreeTableCursors, OpenUnderTheFilesNameWithoutADatabase) {
    FreeTableEnv env;
    bool failed = true;
    ASSERT_TRUE(env.Init(&failed));
    EXPECT_FALSE(failed);
    // The alias comes from the file, Errors.dbf, and not from the cursor's class name, errorlog.
    EXPECT_EQ(env.InitialSelectedAlias, "Errors");
    ASSERT_NE(env.cursorMember("errorlog"), nullptr);
    EXPECT_TRUE(env.cursorMember("errorlog")->Database.isEmpty());
    rt::Cursor* c = session.cursor("errors");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->recCount(), 1); // with its rows
    EXPECT_EQ(c->buffering(), rt::Buffering::None);
    c->appendBlank();
    c->setValue("nerrorno", rt::Value(1709.0, 0));
    rt::FreeTable t;
    // A second handle reads the file itself: one row from SetUp and one appended make 2, with no
    // update call in between.
    t.open(g_freeTable, rt::FreeTable::Access::Shared, true);
    EXPECT_EQ(t.recordCount(), 2); // written at once
    env.CloseTables();
    EXPECT_EQ(session.cursor("errors"), nullptr);
}

TEST_F(FreeTableCursors, AreCursorsOfTheRunTimeButNoCCursorsByName) {
    auto& reg = rt::ClassRegistry::instance();
    EXPECT_TRUE(reg.isA("errorlog", "cursor"));
    EXPECT_FALSE(reg.isA("errorlog", "CCursor"));
    auto direct = reg.create("CFreeTableCursor_direct");
    ASSERT_NE(direct, nullptr);
    EXPECT_FALSE(qobject_cast<CFreeTableCursor*>(direct.get())->Init(nullptr)); // abstract
}
