// The sample bug-tracking database as the build puts it into the run tree, opened through the
// data-environment loader as a form opens it, on a copy in a temporary folder.
#include "core/data/ccursor.h"
#include "core/data/cdeloader.h"
#include "core/data/recordprocs.h"
#include "core/data/sampledataenvironment.h"
#include "core/settings/cinifile.h"
#include "core/testdataenvhost.h"
#include "platform/data/datafixture.h"
#include "platform/object/classregistry.h"
#include "platform/object/modulelist.h"
#include "platform/ui/scriptedui.h"
#include "support/paths.h"

#include <QDir>
#include <QFile>

using namespace datatest;

namespace {

using Row = CDataEnvironment::SaveListRow;

// No sample environment lists the table cursors; this one of the test does.
const rt::ClassRegistration tablesEnv("", "BugsTablesEnv", "CDataEnvironment", [] {
    // Registered when the constant is initialised, before any test runs, so the loader finds this
    // environment by name like those of the program.
    return new SampleDataEnvironment("BUGS", {"Tracks", "Project", "Form", "Person", "Bugs9"}, {});
});

// A form's side of the data: its own session, the loader of its environment.
struct Form {
    // Declared before the loader and so destroyed after it: the loader and its environment go
    // while their session still exists.
    rt::DataSession session;
    CDELoader loader;
    bool open(const QString& environment) {
        // Makes the form's own session current for the time of the loading, so the cursors open
        // there and two forms in one test stay apart.
        rt::DataSession::Activation current(session);
        loader.clogenvironment.clear();
        loader.cdataenvironment = environment;
        return loader.Init();
    }
    // Follows the pointer without a check, so it may be called only after open has succeeded.
    CDataEnvironment& env() { return *loader.oDataEnvironment; }
    rt::Cursor& cursor(const QString& alias) {
        rt::Cursor* c = session.cursor(alias);
        // A missing alias becomes an error that names it, since a reference cannot stand for no
        // cursor.
        if (!c) throw rt::Error(rt::errc::AliasNotFound, alias);
        return *c;
    }
};

class BugsDatabase : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        file = dir.filePath("BUGS.DBC");
        // Tests here write into the database, so each one gets a fresh copy and the file of the
        // run tree keeps its sample rows.
        ASSERT_TRUE(QFile::copy(QDir(testpaths::runDir()).filePath("DATA/BUGS.DBC"), file));
        // The copy takes over the permissions of its source. If that is read-only, saving would
        // fail without this line.
        QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        // This is how the loader learns where the database lies: the setting points at the
        // temporary folder and not at the run tree.
        host.settings["local databases/bugs"] = dir.path() + "\\";
        DataEnvHost::install(&host);
        // Must be read before the library is loaded, or TearDown would put back a list that
        // already contains it.
        savedLibraries = libraries().text();
        ASSERT_TRUE(libraries().load("LIBS\\CORE.VCX"));
    }
    void TearDown() override {
        libraries().assign(savedLibraries);
        // The host is a member of the fixture and is about to be destroyed, so the installed
        // pointer must not outlive it.
        DataEnvHost::install(nullptr);
    }
    static rt::ModuleList& libraries() { return rt::loadedModules(rt::ModuleKind::ClassLibrary); }

    QTemporaryDir dir;
    QString file;
    QString savedLibraries;
    TestHost host;
    rt::ui::ScriptedUi ui;
};

QStringList fieldNames(const rt::Cursor& c) {
    QStringList names;
    for (const rt::FieldInfo& f : c.fields())
        names << f.name;
    return names;
}

// A bug as the database file holds it now, read by a connection of its own.
QString projectInFile(const QString& file, const QString& cid) {
    // A connection of its own sees what was really saved, not what a test's cursor still holds in
    // memory.
    auto db = rt::Database::open(file);
    auto st = db->connection().prepare("SELECT project FROM BUGS WHERE cid = ?");
    st->bind(1, rt::Value(cid));
    // Trailing blanks are cut before comparing. A bug that is not there gives a text of its own,
    // so it cannot be mistaken for one with an empty project.
    return st->next() ? st->value(0, rt::FieldInfo{QString(), rt::Type::Memo}).toString().trimmed()
                      : QStringLiteral("<none>");
}

} // namespace

TEST_F(BugsDatabase, BugsEnvironmentOpensTheBugsViewForAForm) {
    Form form;
    ASSERT_TRUE(form.open("BugsEnvironment"));
    ASSERT_NE(form.loader.oDataEnvironment, nullptr);
    CDataEnvironment& env = form.env();
    EXPECT_EQ(env.InitialSelectedAlias, "v_Bugs");
    EXPECT_EQ(env.aUpdateCursors, (QList<Row>{{"v_Bugs", false}}));
    ASSERT_NE(env.cursorMember("v_Bugs"), nullptr);
    // The alias and the name of the view behind it differ by a leading l, and this one is the name
    // in the database.
    EXPECT_EQ(env.cursorMember("v_Bugs")->CursorSource, "lv_Bugs");
    // Asked for in capitals on purpose: aliases are found without regard to case.
    rt::Cursor& bugs = form.cursor("V_BUGS");
    EXPECT_EQ(bugs.recCount(), 0); // its rows come with the form's first requery
    bugs.requery();
    EXPECT_EQ(fieldNames(bugs), (QStringList{"cid", "project", "bugdate", "section", "solved",
                                             "pending", "skipped", "solvedby", "cdesc", "cother"}));
    ASSERT_EQ(bugs.recCount(), 5);
    EXPECT_EQ(bugs.value("cid").toString(), "000001");
    EXPECT_EQ(bugs.value("bugdate").toDate(), QDate(2004, 3, 2));
    EXPECT_TRUE(bugs.value("solved").toBool());
    EXPECT_EQ(bugs.value("cdesc").type(), rt::Type::Memo);
    // Proves that the copy in the temporary folder was opened and not the database of the run
    // tree.
    EXPECT_EQ(form.session.currentDatabase()->file(), QFileInfo(file).absoluteFilePath());
    EXPECT_TRUE(host.errors.isEmpty());
}

TEST_F(BugsDatabase, EverySampleEnvironmentOpensItsCursors) {
    struct Case {
        const char* environment;
        const char* parent;
        QStringList aliases;
        QList<Row> saveList;
        QList<int> rows; // after a requery, per alias
    };
    // Rows and aliases run side by side, so each case needs as many row counts as aliases. In the
    // save list each alias has a flag, which is true for v_Tracks alone.
    const Case cases[] = {
        {"BugsEnv", "CDataEnvironment", {}, {}, {}},
        {"BugsEnvironment", "BugsEnv", {"v_Bugs"}, {{"v_Bugs", false}}, {5}},
        {"BugsNewEnv", "CDataEnvironment", {}, {}, {}},
        {"BugListEnvironment", "BugsNewEnv", {"v_Tracklist"}, {}, {3}},
        {"BugsEntryEnvironment",
         "BugsNewEnv",
         {"v_Tracks", "v_Project", "v_Form", "v_Person"},
         {{"v_Tracks", true}},
         {3, 3, 4, 2}},
        {"ProjectEntryEnvironment", "BugsNewEnv", {"v_Project"}, {{"v_Project", false}}, {3}},
        {"FormEntryEnvironment", "BugsNewEnv", {"v_Form"}, {{"v_Form", false}}, {4}},
        {"PersonEntryEnvironment", "BugsNewEnv", {"v_Person"}, {{"v_Person", false}}, {2}},
        {"Bugs9Environment", "BugsEnv", {"v_Bugs9"}, {{"v_Bugs9", false}}, {2}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.environment);
        EXPECT_TRUE(rt::ClassRegistry::instance().isA(k.environment, k.parent));
        EXPECT_TRUE(rt::ClassRegistry::instance().isA(k.environment, "CDataEnvironment"));
        // A new form for each case, so the aliases found below can only come from the environment
        // under test.
        Form form;
        ASSERT_TRUE(form.open(k.environment));
        ASSERT_NE(form.loader.oDataEnvironment, nullptr);
        EXPECT_EQ(form.session.aliases(), k.aliases);
        EXPECT_EQ(form.env().aUpdateCursors, k.saveList);
        // For an environment without cursors value(0) gives an empty string instead of failing,
        // and the initial alias must then be empty too.
        EXPECT_EQ(form.env().InitialSelectedAlias, k.aliases.value(0));
        for (int i = 0; i < k.aliases.size(); ++i) {
            rt::Cursor& c = form.cursor(k.aliases[i]);
            // Each view is named after its alias with an l in front, so v_Form reads from lv_Form.
            EXPECT_EQ(c.source(), "l" + k.aliases[i]);
            c.requery();
            EXPECT_EQ(c.recCount(), k.rows[i]) << k.aliases[i].toStdString();
        }
    }
}

TEST_F(BugsDatabase, TheTableCursorsOpenTheirTablesUnderTheirNames) {
    Form form;
    ASSERT_TRUE(form.open("BugsTablesEnv"));
    const struct {
        const char* table;
        int rows;
    } cases[] = {{"Tracks", 3}, {"Project", 3}, {"Form", 4}, {"Person", 2}, {"Bugs9", 2}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.table);
        EXPECT_TRUE(rt::ClassRegistry::instance().isA(k.table, "CTableCursor"));
        rt::Cursor& c = form.cursor(k.table);
        EXPECT_EQ(c.kind(), rt::Cursor::Kind::Table);
        // Unlike the views, a table has its rows as soon as it is open, so there is no requery
        // before the count.
        EXPECT_EQ(c.recCount(), k.rows);
    }
}

TEST_F(BugsDatabase, ANewBugIsSavedWithADrawnKey) {
    Form form;
    ASSERT_TRUE(form.open("BugsEnvironment"));
    // The key function and IsAdding are not told a session and work in the current one, so the
    // form's session must stay current to the end of the test.
    rt::DataSession::Activation current(form.session);
    rt::Cursor& bugs = form.cursor("v_Bugs");
    bugs.requery();
    // GetNewPrimaryKeyValue is given no alias either, so the bugs must be the selected work area
    // before the row is added and its key drawn.
    form.session.select("v_Bugs");
    bugs.appendBlank();
    GetNewPrimaryKeyValue(true);
    EXPECT_EQ(bugs.value("cid").toString(), "000006"); // the sample rows' keys are taken
    EXPECT_TRUE(IsAdding("v_Bugs"));
    bugs.setValue("project", text("Velkar"));
    bugs.setValue("bugdate", rt::Value(QDate(2004, 7, 1)));
    bugs.setValue("cdesc", text("The wizard forgets its state."));
    // The save is wrapped in a transaction, which has to be ended before the other connection
    // below can find the new row.
    form.session.beginTransaction();
    bugs.commit();
    form.session.endTransaction();
    EXPECT_FALSE(IsAdding("v_Bugs"));
    EXPECT_EQ(projectInFile(file, "000006"), "Velkar");
}

TEST_F(BugsDatabase, AnotherUsersChangeOfTheSameBugIsNotOverwritten) {
    Form first, second;
    ASSERT_TRUE(first.open("BugsEnvironment"));
    ASSERT_TRUE(second.open("BugsEnvironment"));
    rt::Cursor& mine = first.cursor("v_Bugs");
    rt::Cursor& theirs = second.cursor("v_Bugs");
    // Both forms must read the row before either one saves, or there would be no stale copy to
    // conflict with.
    mine.requery();
    theirs.requery();
    theirs.setValue("project", text("Drumsey"));
    theirs.commit();
    mine.setValue("project", text("Zovave Daz"));
    // The row in the file no longer has the project this form read, so its save is refused with a
    // conflict instead of replacing Drumsey.
    EXPECT_EQ(errorOf([&] { mine.commit(); }), rt::errc::UpdateConflict);
    EXPECT_TRUE(mine.rowHasPendingChanges()); // nothing lost
    // The file keeps the change that was saved first.
    EXPECT_EQ(projectInFile(file, "000001"), "Drumsey");
}

TEST(ShippedSettingsFile, FindsTheBugsDatabaseInTheDataFolder) {
    CINIFile ini;
    // Reads the settings file of the source tree directly, without a fixture or a running
    // application, so a wrong entry in the shipped file shows up here.
    ASSERT_TRUE(ini.Init(QDir(testpaths::sourceDir()).filePath("data/QV.ini")));
    // The folder is relative and ends with a backslash, the same form in which the fixture above
    // gives its temporary folder.
    EXPECT_EQ(ini.get("DBC Locations - Local", "BUGS"), "DATA\\");
}
