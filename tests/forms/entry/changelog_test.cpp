// The change log of the entry form's save, and the hand-over of the whole save to the
// installation's procedure, on a copy of the run tree: its settings file and its log database
// DATA\LOGFILE.DBC as shipped, the BUGS copy with the tests' rules beside them.
#include "forms/entry/bugsentryform.h"

#include "core/data/cdataenvironment.h"
#include "platform/object/modulelist.h"
#include "platform/object/procedureregistry.h"
#include "support/runtreecopy.h"

#include <QDate>
#include <QRegularExpression>

using namespace bugstest;
using namespace recordstatus;
using rt::ui::answer::No;
using rt::ui::answer::Yes;

namespace {

const char* const kQvProc = "progs\\qvproc.prg";
// The procedure below is registered for the whole run but is found only while this module is
// loaded, so a test turns it on by loading the module and off by releasing it.
const char* const kHandOverModule = "tstsavehandover";

// What the test's own savemakingstatements was handed, and what it answers.
struct HandOver {
    int calls = 0;
    QList<QObject*> objects;
    QList<rt::Value> values;
    int answer = 0;
};
// Global because the registered procedure captures nothing and serves all the tests. It keeps its
// contents between calls, so it is reset before each count that matters.
HandOver handOver;

// The constructor runs during static initialisation, so the procedure is registered before the
// first test starts.
struct HandOverRegistration {
    HandOverRegistration() {
        rt::ProcedureRegistry::instance().add(
            kHandOverModule, "savemakingstatements",
            [](const QList<QObject*>& objects, const QList<rt::Value>& values) {
                // Counting the calls lets a test tell a save handed over once from one handed over
                // twice or not at all.
                ++handOver.calls;
                handOver.objects = objects;
                handOver.values = values;
                return rt::Value(handOver.answer);
            });
    }
} const handOverRegistration;

// Runs the entry form with change logging on. The names are made public because the lambdas in a
// test body belong to a class derived from this one, and C++ does not let such a class reach
// protected members through a plain ChangeLog reference.
class ChangeLog : public EntryFormTest {
public:
    // For the cases' own steps.
    using EntryFormTest::click;
    using EntryFormTest::file;
    using EntryFormTest::ui;

protected:
    // Replaces the base SetUp instead of calling it, because the settings file must be the copied
    // tree's before start() builds the application on it. The settings and flags that live in the
    // application can be set only after start().
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        file = makeBugs(dir.path());
        logFile = tree.file(QStringLiteral("DATA/LOGFILE.DBC"));
        ASSERT_TRUE(QFile::exists(logFile));
        iniFile = tree.file(QStringLiteral("QV.ini"));
        start();
        // The shipped settings name the log database's folder DATA\ of the program folder.
        rt::fs::setCurrentFolder(tree.path());
        // The log database comes from the copied tree, but the bugs come from the temporary
        // folder, so their location is overridden here.
        app->ini.set("DBC Locations - Local", "BUGS", rt::Value(dir.path() + "/"));
        // The list of loaded modules is shared by the whole process, so whatever is loaded here
        // has to be released in TearDown.
        rt::loadedModules(rt::ModuleKind::ProcedureFile).load(QString::fromLatin1(kQvProc));
        app->app.lkeeplogtrack = true;
        handOver = {};
    }
    // The forms and the application go first, while their procedures are still loaded. The
    // hand-over module is released here even for tests that never loaded it, so one that stops
    // early leaves nothing behind for the next.
    void TearDown() override {
        EntryFormTest::TearDown();
        rt::loadedModules(rt::ModuleKind::ProcedureFile).release(QString::fromLatin1(kQvProc));
        rt::loadedModules(rt::ModuleKind::ProcedureFile).release(QString::fromLatin1(kHandOverModule));
    }

    // The log rows in the file, oldest first: view|action|key|field|old value|new value.
    QStringList logRows() const {
        // A separate handle on the file sees committed rows, not what the form's session still
        // holds. Ordering by rowid gives the order in which the rows were added.
        auto db = rt::Database::open(logFile);
        auto st = db->connection().prepare(QStringLiteral(
            "SELECT ctable, caction, ckeyvalue, cfield, moldvalue, mnewvalue FROM LogFile "
            "ORDER BY rowid"));
        QStringList rows;
        while (st->next()) {
            QStringList cells;
            // The six columns are read as text and trimmed, so a row compares as one string: a new
            // bug's key gives "v_Bugs|A|000006|cid||000006", with nothing between the bars for the
            // missing old value.
            for (int i = 0; i < 6; ++i)
                cells << st->value(i, rt::FieldInfo{QString(), rt::Type::Memo}).toString().trimmed();
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }
    // The log rows the form's session holds and has not written.
    static int pendingLogRows(CBaseForm* f) {
        rt::Cursor* log = f->datasession().cursor(QStringLiteral("v_logfile"));
        // -1 means the session has no log cursor at all, which is different from an open log with
        // nothing pending.
        return log ? int(log->pendingRows().size()) : -1;
    }

    RunTreeCopy tree;
    QString logFile;
};

} // namespace

// The cases share one database and one log and depend on their order: the second adds bug 000006,
// the third deletes 000004, and the fourth counts rows with that bug gone. The log grows from case
// to case, so each compares only the rows added since its start.
TEST_F(ChangeLog, EachSaveLogsTheFieldsItWritesInTheSameCommit) {
    struct Case {
        const char* name;
        std::function<void(ChangeLog&, BugsEntryForm*)> change;
        QStringList logged;
    } const cases[] = {
        {"an edited row: the fields whose value changed",
         [](ChangeLog&, BugsEntryForm* f) {
             // Three fields are set but two log rows are expected: project receives the value it
             // already had, and equal values are not logged.
             bugs(f).setValue("section", rt::Value("Belt use wizard, page 2"));
             bugs(f).setValue("solvedby", rt::Value("Ben Osei"));
             bugs(f).setValue("project", rt::Value("Velkar")); // typed over with the same value
         },
         {"v_Bugs|C|000001|section|Belt use wizard|Belt use wizard, page 2",
          "v_Bugs|C|000001|solvedby|Ada Fenwick|Ben Osei"}},
        {"a new row: its key and the fields given a value",
         [](ChangeLog& t, BugsEntryForm* f) {
             // The sample holds five bugs, so the new one gets key 000006. Its key is logged as
             // well, although the test sets only the section.
             EXPECT_EQ(t.click(f, "cmdNew"), Done);
             bugs(f).setValue("section", rt::Value("Typed in the form"));
         },
         {"v_Bugs|A|000006|cid||000006", "v_Bugs|A|000006|section||Typed in the form"}},
        {"a table-buffered save of a deletion and an edit: every field of the deleted row",
         [](ChangeLog&, BugsEntryForm* f) {
             // With allRows set, one save writes the pending rows of the whole view. Table
             // buffering is what lets the deletion of row 4 and the edit of row 2 wait together.
             // The log lists 000002 before 000004 although the deletion was made first.
             f->oDataEnvironment->aUpdateCursors.first().allRows = true;
             bugs(f).setBuffering(rt::Buffering::OptimisticTable);
             bugs(f).go(4);
             bugs(f).deleteRow();
             bugs(f).go(2);
             bugs(f).setValue("section", rt::Value("Crash cost report, totals"));
         },
         {"v_Bugs|C|000002|section|Crash cost report|Crash cost report, totals",
          "v_Bugs|D|000004|cid|000004|", "v_Bugs|D|000004|project|Drumsey|",
          "v_Bugs|D|000004|bugdate|20040521|", "v_Bugs|D|000004|section|Settings|",
          "v_Bugs|D|000004|solved|.T.|", "v_Bugs|D|000004|pending|.F.|",
          "v_Bugs|D|000004|skipped|.F.|", "v_Bugs|D|000004|solvedby|Ben Osei|",
          "v_Bugs|D|000004|cdesc|The folder picker of the settings form forgets the last folder.|",
          "v_Bugs|D|000004|cother||"}},
        {"a table-buffered save of the current row alone: only the row it writes",
         [](ChangeLog&, BugsEntryForm* f) {
             // allRows is not set here, so the save takes the row the cursor stands on, 000005.
             // The edit of 000002 is neither written nor logged, and the check after the loop
             // still finds the text from the case before.
             bugs(f).setBuffering(rt::Buffering::OptimisticTable);
             bugs(f).go(2);
             bugs(f).setValue("section", rt::Value("Left pending"));
             bugs(f).go(4); // the fifth bug: the fourth is deleted and hidden
             bugs(f).setValue("section", rt::Value("Lives-saved chart, legend"));
         },
         {"v_Bugs|C|000005|section|Lives-saved chart|Lives-saved chart, legend"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows logged by earlier cases stay in the file; mid(before.size()) below cuts them off.
        const QStringList before = logRows();
        BugsEntryForm* f = open();
        ASSERT_TRUE(f);
        c.change(*this, f);
        EXPECT_EQ(logRows(), before); // nothing is logged before the save commits
        EXPECT_EQ(f->save(), Done);
        EXPECT_EQ(logRows().mid(before.size()), c.logged);
        EXPECT_EQ(pendingLogRows(f), 0);
        // Closing the form drops what its session still holds, such as the edit the last case
        // leaves pending, and gives the next case a new session.
        closeAll();
    }
    EXPECT_EQ(sectionInFile(file, "000001"), "Belt use wizard, page 2");
    EXPECT_EQ(sectionInFile(file, "000006"), "Typed in the form");
    EXPECT_EQ(sectionInFile(file, "000004"), "<none>");
    EXPECT_EQ(sectionInFile(file, "000002"), "Crash cost report, totals");
    EXPECT_EQ(sectionInFile(file, "000005"), "Lives-saved chart, legend");
}

// Two changed fields give two log rows from one save, which is what allows their keys to be
// compared with each other.
TEST_F(ChangeLog, ALogRowSaysWhenWhoAndHasAKeyOfItsOwn) {
    goApp->cuserid = QStringLiteral("ADA");
    BugsEntryForm* f = open();
    bugs(f).setValue("section", rt::Value("Edited"));
    bugs(f).setValue("solvedby", rt::Value("Ben Osei"));
    // The day is taken on both sides of the save, so a run that passes midnight still succeeds:
    // the logged date may be either day.
    const QDate before = QDate::currentDate();
    EXPECT_EQ(click(f, "cmdSave"), Done);
    const QDate after = QDate::currentDate();
    auto db = rt::Database::open(logFile);
    auto st = db->connection().prepare(
        QStringLiteral("SELECT cid, ddate, ctime, cuserid FROM LogFile ORDER BY rowid"));
    QStringList keys;
    while (st->next()) {
        keys << st->value(0, rt::FieldInfo{QString(), rt::Type::Character, 6}).toString();
        const QDate day = st->value(1, rt::FieldInfo{QString(), rt::Type::Date}).toDate();
        EXPECT_TRUE(day >= before && day <= after) << day.toString().toStdString();
        const QString time = st->value(2, rt::FieldInfo{QString(), rt::Type::Character, 8}).toString();
        // Checks the shape of the time, two digits three times with colons between, not its value.
        EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$").match(time).hasMatch())
            << time.toStdString();
        EXPECT_EQ(st->value(3, rt::FieldInfo{QString(), rt::Type::Character, 20}).toString().trimmed(),
                  "ADA");
    }
    // An assertion and not an expectation, because the next lines index both keys.
    ASSERT_EQ(keys.size(), 2);
    EXPECT_FALSE(keys[0].trimmed().isEmpty());
    EXPECT_NE(keys[0], keys[1]);
}

// Each case saves three times: two refused attempts and one that goes through. The single expected
// log row shows that the rows prepared by the refused attempts were dropped and not written along
// with the last.
TEST_F(ChangeLog, AFailedSaveLogsNothingAndTheNextSaveLogsItsRowsOnce) {
    struct Case {
        const char* name;
        std::function<void(ChangeLog&, BugsEntryForm*)> fail; // a change the save refuses
        std::function<int(ChangeLog&, BugsEntryForm*)> succeed; // then a save that goes through
        // The error number both the refused saves are expected to run into; it is read from the
        // form's laerror.
        int number;
        QStringList logged;
    } const cases[] = {
        {"a field rule",
         [](ChangeLog&, BugsEntryForm* f) { bugs(f).setValue("section", rt::Value("")); },
         [](ChangeLog&, BugsEntryForm* f) {
             bugs(f).setValue("section", rt::Value("Fixed"));
             return f->save();
         },
         rt::errc::FieldRule,
         {"v_Bugs|C|000001|section|Belt use wizard|Fixed"}},
        {"an update conflict with another session, then a forced save",
         [](ChangeLog& t, BugsEntryForm* f) {
             // The row changes in the file after the form has read it, so the form's save meets a
             // conflict. The forced save is still logged with the old value the form had read,
             // "Belt use wizard", not with the other user's title.
             changeElsewhere(t.file, 1, "The other user's title");
             bugs(f).setValue("section", rt::Value("Mine"));
             // Two answers, one for each of the two refused saves. The forced save needs none.
             for (int i = 0; i < 2; ++i) t.ui.messageBox.queueAnswer(No); // keep my changes
         },
         [](ChangeLog&, BugsEntryForm* f) { return f->save(false, true); },
         rt::errc::UpdateConflict,
         {"v_Bugs|C|000001|section|Belt use wizard|Mine"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both databases are replaced for each case, so the form of the case before must let go of
        // them first.
        closeAll();
        file = makeBugs(dir.path());
        // QFile::copy does not overwrite an existing file, so the old log is removed beforehand.
        QFile::remove(logFile);
        ASSERT_TRUE(QFile::copy(testpaths::runDir() + "/DATA/LOGFILE.DBC", logFile));
        // The copy takes over the permissions of its source, which may be read-only, while the log
        // has to be writable.
        QFile(logFile).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        BugsEntryForm* f = open();
        ASSERT_TRUE(f);
        c.fail(*this, f);
        EXPECT_EQ(f->save(), NothingDone);
        EXPECT_EQ(f->laerror.number, c.number);
        EXPECT_EQ(logRows(), QStringList());
        EXPECT_GT(pendingLogRows(f), 0); // left for the next attempt to drop
        EXPECT_EQ(f->save(), NothingDone); // a second failure logs nothing either
        EXPECT_EQ(logRows(), QStringList());
        // This save has to clear the rows left pending by the two failures before it logs its own;
        // otherwise the comparison below would find extra rows.
        EXPECT_EQ(c.succeed(*this, f), Done);
        EXPECT_EQ(logRows(), c.logged);
        EXPECT_EQ(pendingLogRows(f), 0);
    }
}

// The bug and its log rows are written in one commit, so a refusal by the log undoes the bug as
// well. The user's text stays in the buffer and can be saved again.
TEST_F(ChangeLog, ALogThatCannotBeWrittenFailsTheSaveAndRollsTheDataBack) {
    // The rule answers false for any row, so no log row can be written. It takes effect through
    // the catalog entry made below, in this test's own copy of the log.
    rt::DataFunctions::registerRule("LOGFILE", "LogClosed", [](const rt::RowView&) { return false; });
    {
        // The block closes this handle before the form opens the same database.
        auto db = rt::Database::open(logFile);
        db->catalog().setRecordRule("LogFile", "LogClosed", "The change log is closed.");
    }
    BugsEntryForm* f = open();
    bugs(f).setValue("section", rt::Value("Not without its log"));
    EXPECT_EQ(click(f, "cmdSave"), NothingDone);
    EXPECT_EQ(f->laerror.number, rt::errc::RecordRule);
    EXPECT_EQ(boxes(), QStringList{"The change log is closed."});
    EXPECT_EQ(notices(), QStringList{"NOT SAVED"});
    EXPECT_EQ(sectionInFile(file, "000001"), "Belt use wizard");
    EXPECT_EQ(logRows(), QStringList());
    EXPECT_TRUE(bugs(f).rowHasPendingChanges());
    EXPECT_EQ(title(f), "Not without its log");
}

// SetUp turned logging on, so it is turned off here before the form opens and decides what to
// open.
TEST_F(ChangeLog, WithTheLogOffNothingIsLoggedAndTheLogIsNotOpened) {
    app->app.lkeeplogtrack = false;
    BugsEntryForm* f = open();
    bugs(f).setValue("section", rt::Value("Unlogged"));
    EXPECT_EQ(click(f, "cmdSave"), Done);
    EXPECT_EQ(sectionInFile(file, "000001"), "Unlogged");
    EXPECT_EQ(logRows(), QStringList());
    // A null cursor and a null database show that the session left the log alone, which is more
    // than an empty log would show.
    EXPECT_EQ(f->datasession().cursor(QStringLiteral("v_logfile")), nullptr);
    EXPECT_EQ(f->datasession().database(QStringLiteral("LOGFILE")), nullptr);
    // The first form is closed so that the second one opens with the log file already gone. It
    // must open and save without a message.
    closeAll();

    // Without the log no log database is looked for.
    ASSERT_TRUE(QFile::remove(logFile));
    f = open();
    ASSERT_TRUE(f);
    bugs(f).setValue("section", rt::Value("Still unlogged"));
    EXPECT_EQ(f->save(), Done);
    EXPECT_EQ(boxes(), QStringList());
}

// Goes through three states with one form: handed over, saved by the form itself because the data
// is remote, and handed over with the procedure missing. The edit made at the start stays pending
// until the second.
TEST_F(ChangeLog, TheHandedOverSaveIsTheProceduresAlone) {
    ASSERT_TRUE(rt::loadedModules(rt::ModuleKind::ProcedureFile).load(kHandOverModule));
    goApp->lsavemakingstatement = true;
    BugsEntryForm* f = open();
    bugs(f).setValue("section", rt::Value("Left to the procedure"));
    // The procedure's answer must come back from save() unchanged, whatever it is: Done,
    // NothingDone and 5 all pass through, along with both flags.
    const struct {
        bool allRows, force;
        int answer;
    } cases[] = {{false, false, Done}, {true, false, NothingDone}, {true, true, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // Reset for each case, so that a call count of 1 belongs to this save alone.
        handOver = {};
        handOver.answer = c.answer;
        EXPECT_EQ(f->save(c.allRows, c.force), c.answer);
        EXPECT_EQ(handOver.calls, 1);
        // The form is handed over twice, in both object places of the call.
        EXPECT_EQ(handOver.objects, (QList<QObject*>{f, f}));
        EXPECT_EQ(handOver.values, (QList<rt::Value>{rt::Value(c.allRows), rt::Value(c.force)}));
    }
    // None of the form's own steps ran: nothing written, logged or told.
    EXPECT_EQ(sectionInFile(file, "000001"), "Belt use wizard");
    EXPECT_TRUE(bugs(f).rowHasPendingChanges());
    EXPECT_EQ(logRows(), QStringList());
    // Zero and not -1: the session has its log open, but no row was prepared in it.
    EXPECT_EQ(pendingLogRows(f), 0);
    EXPECT_EQ(notices(), QStringList());

    // With remote data the form saves itself.
    handOver = {};
    // The flag is switched for this one save and put back right after, because the last part needs
    // the hand-over again. The edit written here is the one the three handed-over saves left
    // pending.
    goApp->llocaldata = false;
    EXPECT_EQ(f->save(), Done);
    goApp->llocaldata = true;
    EXPECT_EQ(handOver.calls, 0);
    EXPECT_EQ(sectionInFile(file, "000001"), "Left to the procedure");

    // No such procedure: the run time's error for a procedure that is not there.
    ASSERT_TRUE(rt::loadedModules(rt::ModuleKind::ProcedureFile).release(kHandOverModule));
    bugs(f).setValue("section", rt::Value("Nobody saves this"));
    // save() must throw and not return a code. If it returns, the added failure reports it, since
    // the catch block would never run.
    try {
        f->save();
        ADD_FAILURE() << "the save went on without its procedure";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), rt::errc::FileNotFound);
        EXPECT_EQ(e.parameter(), "savemakingstatements");
    }
    EXPECT_EQ(sectionInFile(file, "000001"), "Left to the procedure");
    // The count was last reset before the remote save, so zero covers that save and the failed
    // hand-over.
    EXPECT_EQ(handOver.calls, 0);
}
