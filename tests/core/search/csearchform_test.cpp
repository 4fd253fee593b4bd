// The search form opened through DoForm over the view of the BUGS sample database (a copy of the
// run tree's, whose captions name every field of the bugs but the key and the other notes), as a
// record form opens it from its Filter command: the filter and record it leaves on the alias for
// each way of closing it.
#include "admin/csearchclass.h"
#include "admin/csearchform.h"
#include "core/app/doform.h"
#include "core/basecontrols/ccheckbox.h"
#include "core/basecontrols/ccombobox.h"
#include "core/basecontrols/ccommandgroup.h"
#include "core/basecontrols/coptiongroup.h"
#include "core/basecontrols/ctextbox.h"
#include "forms/bugsfixture.h"
#include "platform/data/cursorfilter.h"
#include "platform/object/modulelist.h"
#include "platform/ui/scriptedui.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>

namespace {

// Compared with the whole text of a shown message, so any change in the form's wording must be
// made here too.
const char* const kNotFound = "No records were found which meet your query. Please try another query.";

using Step = std::function<void(cSearchForm&)>;

// The user's actions on the open dialog.
Step query(const char* field, const char* op, const char* value) {
    // The pointers are captured, not the characters, which is enough because the callers pass
    // string literals. The values are set directly on the controls, without key events; typed()
    // further down goes through the keyboard instead.
    return [=](cSearchForm& f) {
        csearchclass& b = *f.Searchclass1;
        b.cboFields1->setValue(rt::Value(QString::fromLatin1(field)));
        b.cboOperators1->setValue(rt::Value(QString::fromLatin1(op)));
        b.txtExpr1->setValue(rt::Value(QString::fromLatin1(value)));
        // An empty value in the second row keeps it out of the filter.
        b.txtExpr2->setValue(rt::Value(QString()));
        f.Commandgroup1->button(1)->click();
    };
}
// An empty value makes the row count as not filled in, so this is a Search with no condition at
// all.
Step emptySearch() { return query("Project", "equals", ""); }
Step failedSearch() { return query("Project", "equals", "Nobody"); }
// Bugs 000004 and 000005: the first comes late in the order.
Step drumseySearch() { return query("Project", "equals", "drumsey"); }
Step all() { return [](cSearchForm& f) { f.Commandgroup1->button(2)->click(); }; }
Step cancel() { return [](cSearchForm& f) { f.Commandgroup1->button(3)->click(); }; }
Step closeBox() { return [](cSearchForm& f) { f.close(); }; }
// The key is sent to the form itself, so the result does not depend on which control has the
// focus.
Step escape() {
    return [](cSearchForm& f) {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&f, &esc);
    };
}

// The activation is declared after the session it refers to, so it is undone first when the
// fixture is destroyed.
struct SearchForm : ::testing::Test {
    QTemporaryDir dir;
    rt::ui::ScriptedUi ui;
    rt::DataSession session;
    rt::DataSession::Activation active{session};
    QString file;
    rt::Cursor* bugs = nullptr;

    void SetUp() override {
        // The class library has to be loaded before DoForm can make the form from its name.
        rt::loadedModules(rt::ModuleKind::ClassLibrary).load(QStringLiteral("libs\\core.vcx"));
        file = bugstest::makeBugs(dir.path());
        {
            // The extra table is made in a scope of its own, so this database object is gone
            // before openBugs() opens the same file for the session.
            auto db = rt::Database::open(file);
            db->connection().execute("CREATE TABLE nobugs (cid CHAR(6) PRIMARY KEY, project CHAR(20))");
            // The dialog offers fields by their captions, so the empty table needs one for
            // "Project" before failedSearch() can be run on it.
            db->catalog().setFieldCaption("nobugs", "project", "Project");
        }
        bugs = &bugstest::openBugs(session, file);
    }
    void TearDown() override { rt::loadedModules(rt::ModuleKind::ClassLibrary).clear(); }

    // Before the dialog: the open bugs only (000002, 000003, 000005), on 000003.
    void unsolvedOnThird() {
        // The filter goes on first and the pointer is then moved to record 3, which the filter
        // admits. This is the state that a cancelled dialog has to give back.
        rt::CursorFilter::apply(*bugs, "!SOLVED", session.settings());
        bugs->go(3);
    }

    // Opens the dialog and runs the steps on it one after another; the dialog must have closed
    // after the last one.
    QVariant open(std::vector<Step> steps) {
        // A queue of its own, since the steps are taken off one by one while the dialog runs.
        std::deque<Step> pending(steps.begin(), steps.end());
        QTimer timer;
        timer.setInterval(0);
        // DoForm does not return until the dialog closes, so the steps have to run from inside its
        // event loop. The timer fires whenever that loop is idle and runs one step each time;
        // ticks before the form is visible or after the last step do nothing.
        QObject::connect(&timer, &QTimer::timeout, [&] {
            auto* form = dynamic_cast<cSearchForm*>(rt::ui::Form::activeForm());
            if (!form || !form->isVisible() || pending.empty()) return;
            Step step = pending.front();
            // Taken off the queue before it runs, because a step may start an event loop of its
            // own in which the timer fires again.
            pending.pop_front();
            step(*form);
        });
        timer.start();
        const QVariant result = DoForm("cSearchForm");
        timer.stop();
        // Steps are left over when an earlier one closed the dialog too soon.
        EXPECT_TRUE(pending.empty()) << pending.size() << " steps left when the dialog closed";
        return result;
    }

    // The keys the alias shows now; the pointer is put back where it was.
    QStringList visible() {
        const int at = bugs->recNo();
        QStringList keys;
        // Walks the alias under its current filter, so only rows the filter admits are collected,
        // in the alias's order.
        for (bugs->goTop(); !bugs->eof(); bugs->skip(1)) keys << bugs->value("cid").toString();
        // Past the last row the record number is one more than the count, 6 for five bugs, and
        // cannot be gone to. The loop has already ended past the last row, so the pointer is right
        // as it stands.
        if (at <= bugs->recCount()) bugs->go(at);
        return keys;
    }
    QString current() { return bugs->eof() ? QStringLiteral("<eof>") : bugs->value("cid").toString(); }
    int notFoundMessages() const {
        int n = 0;
        // The comparison counts as 1 or 0.
        for (const rt::ui::ShownMessage& m : ui.messageBox.shown()) n += m.text == kNotFound;
        return n;
    }
};

// The filter that drumseySearch() builds: both sides are put in capitals and the field is trimmed,
// so case and padding do not matter. The value itself stays in the text as entered.
const char* const kDrumsey = "UPPER(ALLT(PROJECT))=UPPER([drumsey])";

// The steps of one way of closing and the state expected afterwards. An empty filter text means
// that no filter is left.
struct Outcome {
    const char* what;
    std::vector<Step> steps;
    const char* filter;   // the filter text afterwards
    QStringList visible;  // the bugs the alias shows afterwards
    const char* current;  // the current bug afterwards
    int notFound;         // "No records ..." messages shown
};

TEST_F(SearchForm, LeavesTheFilterAndRecordOfEachWayOfClosing) {
    const QStringList every{"000001", "000002", "000003", "000004", "000005"};
    const QStringList before{"000002", "000003", "000005"};
    const QStringList drumsey{"000004", "000005"};
    // The same action can end differently after a failed Search. An empty Search on its own drops
    // "!SOLVED" and shows all five bugs from 000001, but after a failed one it brings "!SOLVED"
    // back on 000003. All drops the filter in both cases. Cancel, the close box and Esc give back
    // what was in force before the dialog, not the filter of the failed Search.
    const Outcome outcomes[] = {
        {"Search that finds records", {drumseySearch()}, kDrumsey, drumsey, "000004", 0},
        {"All", {all()}, "", every, "000001", 0},
        {"Search with both rows empty", {emptySearch()}, "", every, "000001", 0},
        {"Cancel without any search", {cancel()}, "!SOLVED", before, "000003", 0},
        {"a failed Search, then Cancel", {failedSearch(), cancel()}, "!SOLVED", before, "000003", 1},
        {"a failed Search, then the close box", {failedSearch(), closeBox()}, "!SOLVED", before, "000003", 1},
        {"two failed Searches, then Esc", {failedSearch(), failedSearch(), escape()}, "!SOLVED", before,
         "000003", 2},
        {"a failed Search, then an empty one", {failedSearch(), emptySearch()}, "!SOLVED", before,
         "000003", 1},
        {"a failed Search, then All", {failedSearch(), all()}, "", every, "000001", 1},
        {"a failed Search, then one that finds", {failedSearch(), drumseySearch()}, kDrumsey, drumsey,
         "000004", 1},
    };
    for (const Outcome& o : outcomes) {
        SCOPED_TRACE(o.what);
        // Each case leaves its own filter and record behind, so the starting state is set again
        // every time, and the messages are forgotten so that counting starts from zero.
        unsolvedOnThird();
        ui.messageBox.forget();
        // The answer is true however the dialog was closed, so a caller learns the outcome from
        // the alias.
        EXPECT_EQ(open(o.steps), QVariant(true));
        EXPECT_EQ(bugs->filterText(), o.filter);
        EXPECT_EQ(current(), o.current);
        EXPECT_EQ(visible(), o.visible);
        EXPECT_EQ(notFoundMessages(), o.notFound);
        // The total equals the count of not-found messages, which shows that no other message
        // appeared.
        EXPECT_EQ(ui.messageBox.shown().size(), o.notFound);
    }
}

TEST_F(SearchForm, OpensOnTheSelectedAliasAndKeepsWhatWasInForce) {
    unsolvedOnThird();
    // This step only looks and closes nothing, so the dialog stays open for the failed Search and
    // the step after it.
    open({[&](cSearchForm& f) {
        EXPECT_EQ(f.windowTitle(), "Extended Search / Filters");
        EXPECT_TRUE(f.isModal());
        // The form remembers the record and the filter on opening; these are what Cancel goes back
        // to.
        EXPECT_EQ(f.property("saverecord").toInt(), 3);
        EXPECT_EQ(f.property("savefilter").toString(), "!SOLVED");
        // Turns true once a Search has put its filter on the alias, as the last step checks.
        EXPECT_FALSE(f.property("changedfilter").toBool());
        QStringList captions;
        // The buttons are numbered from 1, and the steps above rely on this order: 1 searches, 2
        // shows all, 3 cancels.
        for (int i = 1; i <= f.Commandgroup1->ButtonCount(); ++i) captions << f.Commandgroup1->button(i)->text();
        EXPECT_EQ(captions, (QStringList{"&Search", "A&ll", "&Cancel"}));
        EXPECT_EQ(f.Searchclass1->optgrpAndOr->value().toInt(), 1);
        QStringList fields;
        for (const csearchclass::Caption& c : f.Searchclass1->acaptions) fields << c.field;
        EXPECT_EQ(fields, (QStringList{"PROJECT", "BUGDATE", "SECTION", "SOLVED", "PENDING", "SKIPPED",
                                       "SOLVEDBY", "CDESC"}));
        EXPECT_EQ(f.Searchclass1->cboFields1->currentText(), "Project");
    },
          failedSearch(),
          [&](cSearchForm& f) {
              // The failing filter is in force while the dialog is open.
              EXPECT_TRUE(f.property("changedfilter").toBool());
              EXPECT_EQ(bugs->filterText(), "UPPER(ALLT(PROJECT))=UPPER([Nobody])");
              EXPECT_TRUE(bugs->eof());
              const rt::ui::ShownMessage m = ui.messageBox.last();
              EXPECT_EQ(m.text, kNotFound);
              EXPECT_EQ(m.style, 0);
              // The last step has to close the dialog, or DoForm would not return.
              f.Commandgroup1->button(3)->click();
          }});
    EXPECT_EQ(current(), "000003");
}

TEST_F(SearchForm, JoinsTwoRowsAndIgnoresCaseUnlessAsked) {
    open({[](cSearchForm& f) {
        csearchclass& b = *f.Searchclass1;
        b.cboFields1->setValue(rt::Value("Section"));
        b.cboOperators1->setValue(rt::Value("contains"));
        b.txtExpr1->setValue(rt::Value("WIZARD"));
        b.cboFields2->setValue(rt::Value("Solved"));
        // The second row gets no operator, so the one the form starts with applies. The word "n"
        // for a logical field becomes !SOLVED.
        b.txtExpr2->setValue(rt::Value("n"));
        f.Commandgroup1->button(1)->click();
    }});
    EXPECT_EQ(bugs->filterText(), "AT(UPPER([WIZARD]),UPPER(ALLT(SECTION)))>0 AND !SOLVED");
    EXPECT_EQ(visible(), QStringList{"000003"});
    // Opens over the filter just made. The new condition replaces that filter instead of narrowing
    // it, since the bugs found below do not include 000003.
    open({[](cSearchForm& f) {
        csearchclass& b = *f.Searchclass1;
        // With case respected, the filter compares the field as stored, without UPPER or ALLT. Bug
        // 000003 was found by the first search but not by this one, so its section does not hold
        // WIZARD in capitals.
        b.chkCaseSensitive->setValue(rt::Value(1));
        b.cboFields1->setValue(rt::Value("Section"));
        b.cboOperators1->setValue(rt::Value("contains"));
        b.txtExpr1->setValue(rt::Value("WIZARD"));
        // Option 2 joins the rows with OR; the dialog starts on 1, which gave the AND above.
        b.optgrpAndOr->setValue(rt::Value(2));
        b.cboFields2->setValue(rt::Value("Date"));
        b.cboOperators2->setValue(rt::Value("more than"));
        b.txtExpr2->setValue(rt::Value("05/01/2004"));
        f.Commandgroup1->button(1)->click();
    }});
    EXPECT_EQ(bugs->filterText(), "AT([WIZARD],SECTION)>0 OR BUGDATE>{05/01/2004}");
    EXPECT_EQ(visible(), (QStringList{"000004", "000005"}));
}

TEST_F(SearchForm, TakesTheValueAsTypedAndTheButtonAsClicked) {
    open({[](cSearchForm& f) {
        csearchclass& b = *f.Searchclass1;
        b.cboFields1->setValue(rt::Value("Solved by"));
        b.txtExpr1->setFocus();
        // The blanks around the word are typed on purpose: the filter must hold [ben] without
        // them.
        QTest::keyClicks(b.txtExpr1, "  ben ");
        QTest::mouseClick(f.Commandgroup1->button(1), Qt::LeftButton);
    }});
    EXPECT_EQ(bugs->filterText(), "UPPER(ALLT(SOLVEDBY))=UPPER([ben])");
    EXPECT_EQ(visible(), QStringList{"000004"});
    EXPECT_EQ(current(), "000004");
}

TEST_F(SearchForm, AFilterSetInCodeComesBackAfterAFailedSearch) {
    // A filter given as a function has no text to put back, so restoring by text alone would lose
    // it. The rows shown afterwards prove that the function itself is in force again.
    bugs->setFilter([](const rt::RowView& r) { return r.value("cid").toString() >= "000004"; });
    // Setting the filter is followed by a move to the first row it admits, 000004, which is also
    // the record expected after the cancel.
    bugs->goTop();
    open({failedSearch(), cancel()});
    EXPECT_EQ(visible(), (QStringList{"000004", "000005"}));
    EXPECT_EQ(current(), "000004");
}

TEST_F(SearchForm, OpenedPastTheLastRowOrOnNoRowItGoesBackPastTheLastRow) {
    bugs->goBottom();
    // One step beyond the last bug, so the dialog opens with no current record to remember.
    bugs->skip(1);
    open({failedSearch(), cancel()});
    EXPECT_FALSE(bugs->hasFilter());
    EXPECT_TRUE(bugs->eof());

    // Every row filtered away.
    rt::CursorFilter::apply(*bugs, "PROJECT=[none]", session.settings());
    // With no row admitted, going to the top also ends past the last row.
    bugs->goTop();
    open({failedSearch(), closeBox()});
    EXPECT_EQ(bugs->filterText(), "PROJECT=[none]");
    EXPECT_TRUE(bugs->eof());

    // An empty table.
    rt::Database& db = *session.database("BUGS");
    session.open(rt::Cursor::table(db, "nobugs"), "nobugs");
    // The dialog works on the selected alias, so the empty table must be selected before it is
    // opened again.
    session.select("nobugs");
    rt::Cursor& none = session.selected();
    open({failedSearch(), cancel()});
    // A table without rows is at its beginning and its end at once.
    EXPECT_TRUE(none.bof());
    EXPECT_TRUE(none.eof());
    // Messages are not forgotten between the three dialogs of this test, so each failed Search
    // adds one.
    EXPECT_EQ(notFoundMessages(), 3);
}

TEST_F(SearchForm, AValueTheAliasCannotTakeIsReportedAndChangesNothing) {
    unsolvedOnThird();
    // February has no 30th day, so the text cannot become a date and no filter is built. The
    // dialog stays open, which is why a cancel has to follow.
    open({query("Date", "equals", "02/30/2004"),
          [&](cSearchForm& f) {
              EXPECT_EQ(ui.messageBox.shown().size(), 1);
              EXPECT_EQ(ui.messageBox.last().style, 48);
              // A bad value is reported with a text of its own, not as a search that found no
              // records.
              EXPECT_NE(ui.messageBox.last().text, kNotFound);
              EXPECT_FALSE(f.property("changedfilter").toBool());
              EXPECT_EQ(bugs->filterText(), "!SOLVED");
          },
          cancel()});
    EXPECT_EQ(current(), "000003");
}

// The value typed into the box, then Search clicked.
Step typed(const char* field, const char* op, const char* value) {
    return [=](cSearchForm& f) {
        csearchclass& b = *f.Searchclass1;
        b.cboFields1->setValue(rt::Value(QString::fromLatin1(field)));
        b.cboOperators1->setValue(rt::Value(QString::fromLatin1(op)));
        // Emptied first, so that the typed characters are the whole value.
        b.txtExpr1->setValue(rt::Value(QString()));
        b.txtExpr1->setFocus();
        QTest::keyClicks(b.txtExpr1, QString::fromLatin1(value));
        QTest::mouseClick(f.Commandgroup1->button(1), Qt::LeftButton);
    };
}

TEST_F(SearchForm, ReadsAYesOrNoWordTypedForALogicalFieldAndAppliesTheOperator) {
    const QStringList solved{"000001", "000004"};
    const QStringList unsolved{"000002", "000003", "000005"};
    struct Case {
        const char* op;
        const char* value;
        const char* filter;
        QStringList visible;
    };
    // With "equals" the word picks SOLVED or !SOLVED. With "not equals" it is turned into .T. or
    // .F. and compared, so "No" gives SOLVED<>.F. and shows the solved bugs 000001 and 000004.
    const Case cases[] = {
        {"equals", "no", "!SOLVED", unsolved},        {"equals", "false", "!SOLVED", unsolved},
        {"equals", "0", "!SOLVED", unsolved},         {"equals", "Yes", "SOLVED", solved},
        {"equals", "1", "SOLVED", solved},         {"not equals", "yes", "SOLVED<>.T.", unsolved},
        {"not equals", "No", "SOLVED<>.F.", solved}, {"not equals", "t", "SOLVED<>.T.", unsolved},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " " + c.value);
        // Several cases expect the same filter text, so the previous one is cleared; otherwise a
        // Search that did nothing could pass.
        bugs->setFilter({});
        open({typed("Solved", c.op, c.value)});
        EXPECT_EQ(bugs->filterText(), c.filter);
        EXPECT_EQ(visible(), c.visible);
    }
}

TEST_F(SearchForm, ALogicalValueThatIsNeitherYesNorNoIsReportedAndChangesNothing) {
    unsolvedOnThird();
    open({typed("Solved", "not equals", "maybe"),
          [&](cSearchForm& f) {
              // A failed assertion leaves only this step, so the cancel after it still runs and
              // closes the dialog.
              ASSERT_EQ(ui.messageBox.shown().size(), 1);
              EXPECT_EQ(ui.messageBox.last().style, 48);
              // The message quotes the word that could not be read.
              EXPECT_TRUE(ui.messageBox.last().text.contains("maybe"));
              EXPECT_FALSE(f.property("changedfilter").toBool());
              EXPECT_EQ(bugs->filterText(), "!SOLVED");
          },
          cancel()});
    EXPECT_EQ(current(), "000003");
}

TEST_F(SearchForm, IsNotMadeForAnAliasWithoutBaseTable) {
    // A cursor made from a field list alone has no table behind it, and the form refuses to be
    // made for such an alias.
    session.open(rt::Cursor::create({{"cid", rt::Type::Character, 6, 0}}), "scratch");
    session.select("scratch");
    // Called directly rather than through open(), because no dialog appears for steps to run on.
    // The refusal is shown in the wait window and DoForm answers false.
    EXPECT_EQ(DoForm("cSearchForm"), QVariant(false));
    ASSERT_EQ(ui.waitWindow.shown().size(), 1);
    EXPECT_EQ(ui.waitWindow.shown().first().text, "Filter not allowed");
    EXPECT_EQ(rt::ui::Form::activeForm(), nullptr);
}

} // namespace
