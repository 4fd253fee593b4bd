// A filter form over the sample bugs: the Search, List and Entry pages with their toolbar
// buttons, the query and its parameter, the entry view following the list, the list row written
// back after a save (and only then), new, delete, exit, new mode, the type-ahead search, the
// grid's layout kept over queries, and the faults of a form's design.
#include "forms/lists/bugslists.h"

#include "forms/typeaheadsearch.h"

#include "core/app/capplication.h"
#include "core/basecontrols/cgrid.h"
#include "core/basecontrols/cgridcolumn.h"
#include "core/basecontrols/cpageframe.h"
#include "core/basecontrols/ctextbox.h"
#include "core/data/queryregistry.h"
#include "forms/cfilterform.h"
#include "platform/data/datasession.h"
#include "platform/object/classregistry.h"
#include "platform/ui/messageboxstyle.h"
#include "platform/ui/scriptedwaitwindow.h"
#include "platform/value/textcompare.h"
#include "core/app/doform.h"
#include "core/strings/stringtables.h"

#include <QAction>

using namespace liststest;

namespace {

// The bugs whose project begins with the parameter (all of them for an empty one), in key order.
const QueryRegistration bugsOfProject("BugsOfProject", [](rt::DataSession& s, const rt::Parameters& p) {
    rt::Database* db = s.database("BUGS");
    // An unopened or absent BUGS database is raised as an error, so that the loop below never
    // works through a null pointer.
    if (!db) throw rt::Error(rt::errc::FileNotFound, "BUGS");
    auto bugs = rt::Cursor::table(*db, "BUGS");
    // Both sides are upper-cased and blanks are trimmed off the parameter, so "dr" becomes "DR"
    // and matches "DRUMSEY...". An empty parameter gives an empty prefix, which every project
    // starts with, so all bugs are found.
    const QString project = rt::trimBlanks(p.value("vp_project").toString()).toUpper();
    // The result is a cursor of its own, filled by copying, so a later change to a bug does not
    // reach it by itself; the form has to write the list row back.
    auto found = rt::Cursor::create({{"cid", rt::Type::Character, 6, 0},
                                     {"project", rt::Type::Character, 20, 0},
                                     {"section", rt::Type::Character, 30, 0},
                                     {"solved", rt::Type::Logical, 1, 0}});
    for (bugs->goTop(); !bugs->eof(); bugs->skip(1)) {
        if (!bugs->value("project").toString().toUpper().startsWith(project)) continue;
        // The blank row becomes the current one, and the setValue calls after it fill that row.
        // The two cursors use the same field names, so one name serves for reading and writing.
        found->appendBlank();
        for (const char* f : {"cid", "project", "section", "solved"}) found->setValue(f, bugs->value(f));
    }
    // Appending leaves the last found row current. Going back to the top makes the list start on
    // its first bug, 000001 when nothing is filtered, which the tests below count on.
    found->goTop();
    return found;
});
// Fails for the exact parameter "fail" and otherwise returns an empty cursor. A form on this query
// can therefore open with its empty parameter and meet the failure on a later run.
const QueryRegistration failing("FailingQuery", [](rt::DataSession&, const rt::Parameters& p) -> std::unique_ptr<rt::Cursor> {
    if (p.value("vp_project").toString() == "fail") throw rt::Error(rt::errc::SyntaxError, "the query failed");
    return rt::Cursor::create({{"cid", rt::Type::Character, 6, 0}});
});

// The form under test: its constructor sets the design properties that cfilterform works from,
// namely the query, its parameter, the list fields to write back and the grid columns. The
// controls are made on the base form's pages, and the faulty forms below are this one with a
// single property spoiled.
class BugFinderForm : public cfilterform {
public:
    BugFinderForm() {
        setcaption("Bug Finder");
        cdataenvironment = "BugByKeyEnvironment";
        sqlfunction = "BugsOfProject";
        ccursorname = "c_found";
        // The parameter starts as an empty string, so the first run lists every bug. Later runs
        // take the text of txtProject, and the tests read the value last used from the entry's
        // last member.
        laviewpara = {{"vp_project", rt::Value(QString()), "txtProject", {}}};
        // Pairs each list field with its source in the entry view, for rewriting the list row
        // after a save. Section and project name a view field; solved has an empty expression and
        // a function that computes the value instead.
        lalistpara = {{"section", "v_BugByKey.section", {}},
                      {"project", "v_BugByKey.project", {}},
                      {"solved", QString(), [](cfilterform& f) {
                           return f.datasession().cursor("v_BugByKey")->value("solved");
                       }}};
        // The count comes first, because column(1) and column(2) must exist before they are set.
        // These numbers start at 1, while the grid's model and setColumnWidth count from 0:
        // Section is column(2) here and index 1 in the model.
        grdList->setColumnCount(2);
        grdList->column(1)->ControlSource = "c_found.project";
        grdList->column(1)->Caption = "Project";
        grdList->column(2)->ControlSource = "c_found.section";
        grdList->column(2)->Caption = "Section";
        // page() counts from 1 and cOptionPage's currentIndex() from 0, so page(3), the Search
        // page, is index 2 in the tests and page(2), the Entry page, is index 1.
        txtProject = new ctextbox(page(3));
        // Must be the same name as the control given in laviewpara, which refers to the box by
        // this text.
        txtProject->setObjectName("txtProject");
        txtProject->setGeometry(10, 10, 150, 22);
        txtSection = new ctextbox(page(2));
        txtSection->setObjectName("txtSection");
        // Bound to the entry view and not to c_found, so the box shows the record being edited
        // rather than the copy in the list.
        txtSection->setControlSource("v_BugByKey.section");
        txtSection->setGeometry(10, 10, 250, 22);
        csetfocusobject = "txtSection";
    }
    ctextbox* txtProject = nullptr;
    ctextbox* txtSection = nullptr;
};

// Registered under a name so that DoForm can make the form from that string; each call of the
// function returns a new object.
const rt::ClassRegistration reg1("", "BugFinderForm", "cfilterform", [] { return new BugFinderForm; });
const rt::ClassRegistration reg2("", "NoQueryForm", "cfilterform", [] {
    auto* f = new BugFinderForm;
    f->sqlfunction.clear();
    return f;
});
const rt::ClassRegistration reg3("", "NoParametersForm", "cfilterform", [] {
    auto* f = new BugFinderForm;
    f->laviewpara.clear();
    return f;
});
// No query is registered under this name, so the fault lies in the lookup and not in a missing
// property.
const rt::ClassRegistration reg4("", "MissingQueryForm", "cfilterform", [] {
    auto* f = new BugFinderForm;
    f->sqlfunction = "NoSuchQuery";
    return f;
});
const rt::ClassRegistration reg5("", "FailingQueryForm", "cfilterform", [] {
    auto* f = new BugFinderForm;
    f->sqlfunction = "FailingQuery";
    return f;
});

// Fixture for the filter form tests. Its helpers read the list cursor, the entry view and the
// toolbar separately, so that a test can tell when one of them has not followed the others.
class FilterRecordForm : public ListFormTest {
protected:
    // Returns null when the active form is not a BugFinderForm, so each caller asserts the result
    // before using it.
    BugFinderForm* openFinder() {
        EXPECT_EQ(DoForm("BugFinderForm"), QVariant(true));
        auto* f = dynamic_cast<BugFinderForm*>(CBaseForm::activeform());
        if (f) activate(f);
        return f;
    }
    // Reads by record number instead of moving through the cursor, so that looking at the list
    // does not change its current row. Deleted rows are not among the visible ones.
    static QStringList keys(cfilterform* f) {
        QStringList out;
        rt::Cursor* c = f->datasession().cursor(f->ccursorname);
        for (int recNo : c->visibleRecNos()) out << c->valueAt(recNo, c->fieldIndex("cid")).toString().trimmed();
        return out;
    }
    // Reads the current row, so asking for "cid" also tells where the list stands.
    static QString listValue(cfilterform* f, const char* field) {
        return f->datasession().cursor(f->ccursorname)->value(field).toString().trimmed();
    }
    // Gives an empty string when the entry view has no row, instead of reading a value that is not
    // there.
    static QString entryKey(cfilterform* f) {
        rt::Cursor* c = f->datasession().cursor("v_BugByKey");
        return c->hasCurrentRow() ? c->value("cid").toString().trimmed() : QString();
    }
    // The toolbar buttons shown, in their order on the bar.
    static QStringList shownButtons(cfilterform* f) {
        QStringList out;
        // A member name need not belong to a button, so button(name) is tested for null before the
        // action's visibility is asked.
        for (const QString& name : f->toolbar()->membernames())
            if (f->toolbar()->button(name) && f->toolbar()->memberaction(name)->isVisible()) out << name;
        return out;
    }
};

// The two sets share just cmdNew and cmdExit, so comparing the whole list shows which page's
// toolbar is up.
const QStringList kListButtons{"cmdNew", "cmdEdit", "cmdDisplay", "cmdSearch", "cmdFind", "cmdExit"};
const QStringList kEntryButtons{"cmdTop", "cmdPrior", "cmdNext", "cmdBottom", "cmdNew", "cmdDiscard", "cmdDelete",
                                "cmdPrint", "cmdSave", "cmdList", "cmdExit"};

} // namespace

TEST_F(FilterRecordForm, OpensOnTheListOfItsQueryAndTheSearchPageRunsItAgain) {
    BugFinderForm* f = openFinder();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->cOptionPage->currentIndex(), 0);
    EXPECT_TRUE(f->llistpage);
    EXPECT_EQ(keys(f), (QStringList{"000001", "000002", "000003", "000004", "000005"}));
    ASSERT_EQ(f->grdList->model()->rowCount(), 5);
    // Row 2, column 1 counted from 0: the third bug, 000003, in the Section column.
    EXPECT_EQ(f->grdList->model()->index(2, 1).data().toString(), "Helmet use wizard");
    EXPECT_EQ(shownButtons(f), kListButtons);
    EXPECT_EQ(f->grdList->cell(1)->property("Class").toString(), "CFilterListFormTextBox");
    EXPECT_EQ(click(f, "cmdFind"), 0);
    EXPECT_EQ(f->cOptionPage->currentIndex(), 2);
    EXPECT_EQ(shownButtons(f), QStringList{"cmdFind"});
    // type() is given no widget, so the box needs the focus before the keys are sent.
    f->txtProject->setFocus(Qt::OtherFocusReason);
    type("dr");
    QTest::mouseClick(f->cmdExecute, Qt::LeftButton);
    EXPECT_EQ(f->cOptionPage->currentIndex(), 0);
    EXPECT_EQ(keys(f), (QStringList{"000004", "000005"}));
    EXPECT_EQ(f->laviewpara[0].last.toString().trimmed(), "dr");
    EXPECT_EQ(shownButtons(f), kListButtons);
}

TEST_F(FilterRecordForm, TheEntryPageShowsTheListRowsRecordAndTheMovesMoveTheList) {
    BugFinderForm* f = openFinder();
    ASSERT_TRUE(f);
    f->grdList->setFocus(Qt::OtherFocusReason);
    key(Qt::Key_Down);
    EXPECT_EQ(listValue(f, "cid"), "000002");
    EXPECT_EQ(entryKey(f), "000002"); // the entry view follows the list
    click(f, "cmdEdit");
    EXPECT_EQ(f->cOptionPage->currentIndex(), 1);
    EXPECT_FALSE(f->llistpage);
    EXPECT_EQ(shownButtons(f), kEntryButtons);
    EXPECT_EQ(f->txtSection->text().trimmed(), "Crash cost report");
    EXPECT_EQ(click(f, "cmdNext"), 0);
    EXPECT_EQ(listValue(f, "cid"), "000003");
    EXPECT_EQ(entryKey(f), "000003");
    EXPECT_EQ(f->txtSection->text().trimmed(), "Helmet use wizard");
    // Here -2 does not mean that the move failed: the entry view stands on the last bug
    // afterwards.
    EXPECT_EQ(click(f, "cmdBottom"), -2);
    EXPECT_EQ(entryKey(f), "000005");
    // Exit on the Entry page goes back to the List page; on the List page it closes the form.
    EXPECT_EQ(click(f, "cmdExit"), 0);
    EXPECT_EQ(f->cOptionPage->currentIndex(), 0);
    EXPECT_EQ(shownButtons(f), kListButtons);
    EXPECT_FALSE(f->isreleased());
    click(f, "cmdExit");
    EXPECT_TRUE(f->isreleased());
}

TEST_F(FilterRecordForm, ASavedRecordShowsInItsListRowAndAFailedSaveLeavesTheRowAsItWas) {
    BugFinderForm* f = openFinder();
    ASSERT_TRUE(f);
    click(f, "cmdEdit"); // bug 000001
    // One reference serves the whole test, across both saves, so the view's cursor has to remain
    // the same object when a record is saved.
    rt::Cursor& bug = *f->datasession().cursor("v_BugByKey");
    bug.setValue("section", rt::Value("Belt use wizard, states"));
    EXPECT_EQ(click(f, "cmdSave"), 0);
    EXPECT_EQ(listValue(f, "section"), "Belt use wizard, states");
    EXPECT_EQ(bugstest::sectionInFile(bugsFile, "000001"), "Belt use wizard, states");
    // The tests' field rule refuses a bug without a section: -6, the rule's message, the list
    // row not rewritten, no "NOT SAVED" after the message.
    ui.waitWindow.forget();
    bug.setValue("section", rt::Value(""));
    EXPECT_EQ(click(f, "cmdSave"), -6);
    EXPECT_EQ(listValue(f, "section"), "Belt use wizard, states");
    EXPECT_TRUE(boxes().contains(bugstest::kSectionMessage)) << boxes().join("|").toStdString();
    // Looks at the windows shown since forget(), so nothing from the first, successful save is
    // counted.
    for (const auto& w : ui.waitWindow.shown()) EXPECT_NE(w.text, "NOT SAVED");
    EXPECT_EQ(bugstest::sectionInFile(bugsFile, "000001"), "Belt use wizard, states");
}

TEST_F(FilterRecordForm, NewFromTheListOpensANewRecordWhoseSaveAppendsItsListRow) {
    BugFinderForm* f = openFinder();
    ASSERT_TRUE(f);
    EXPECT_EQ(click(f, "cmdNew"), 0);
    EXPECT_EQ(f->cOptionPage->currentIndex(), 1);
    EXPECT_TRUE(f->newrecord);
    // The sample bugs end at 000005, so the new record gets the next key as soon as it is opened,
    // before any save.
    EXPECT_EQ(entryKey(f), "000006");
    rt::Cursor& bug = *f->datasession().cursor("v_BugByKey");
    bug.setValue("project", rt::Value("Drumsey"));
    // The section must be filled, since the tests' field rule refuses a bug without one and the
    // save would return -6.
    bug.setValue("section", rt::Value("Global options"));
    EXPECT_EQ(click(f, "cmdSave"), 0);
    EXPECT_FALSE(f->newrecord);
    EXPECT_EQ(keys(f).size(), 6);
    EXPECT_EQ(listValue(f, "cid"), "000006");
    EXPECT_EQ(listValue(f, "section"), "Global options");
    // Its later save rewrites that row, appends none.
    bug.setValue("section", rt::Value("Global options form"));
    EXPECT_EQ(click(f, "cmdSave"), 0);
    EXPECT_EQ(keys(f).size(), 6);
    EXPECT_EQ(listValue(f, "section"), "Global options form");
}

TEST_F(FilterRecordForm, DeleteDeletesTheRecordAndItsListRow) {
    BugFinderForm* f = openFinder();
    ASSERT_TRUE(f);
    f->grdList->setFocus(Qt::OtherFocusReason);
    key(Qt::Key_Down); // 000002
    click(f, "cmdEdit");
    // The answer has to be queued before the click, because the question is asked and answered
    // while the click is still running.
    ui.messageBox.queueAnswer(rt::ui::answer::Yes);
    EXPECT_EQ(click(f, "cmdDelete"), 0);
    EXPECT_EQ(bugstest::sectionInFile(bugsFile, "000002"), "<none>");
    EXPECT_EQ(keys(f), (QStringList{"000001", "000003", "000004", "000005"}));
    EXPECT_EQ(listValue(f, "cid"), "000003"); // on to the next row, the entry view with it
    EXPECT_EQ(entryKey(f), "000003");
    // The skipped bug 000003 is kept by the tests' trigger: the list row stays too.
    ui.messageBox.queueAnswer(rt::ui::answer::Yes);
    EXPECT_EQ(click(f, "cmdDelete"), -6);
    EXPECT_EQ(keys(f), (QStringList{"000001", "000003", "000004", "000005"}));
    EXPECT_EQ(bugstest::sectionInFile(bugsFile, "000003"), "Helmet use wizard");
}

TEST_F(FilterRecordForm, InNewModeTheFormStaysOnTheEntryPageAndAsksBeforeItDropsWhatWasTyped) {
    // Set before the form is made, since it is read during opening. Opening also clears it, so the
    // next form does not start in new mode as well.
    app->app.lopenforminnewmode = true;
    BugFinderForm* f = openFinder();
    ASSERT_TRUE(f);
    EXPECT_FALSE(app->app.lopenforminnewmode);
    EXPECT_EQ(f->cOptionPage->currentIndex(), 1);
    EXPECT_EQ(entryKey(f), "000006");
    EXPECT_FALSE(shownButtons(f).contains("cmdList"));
    // Called directly because cmdList is hidden in new mode; the method itself must also refuse to
    // leave the Entry page.
    f->list();
    EXPECT_EQ(f->cOptionPage->currentIndex(), 1);
    f->datasession().cursor("v_BugByKey")->setValue("section", rt::Value("Typed"));
    ui.messageBox.queueAnswer(rt::ui::answer::Cancel);
    // Cancel gives -3 and keeps the form open with the typed text; the No queued below lets the
    // same click close it.
    EXPECT_EQ(click(f, "cmdExit"), -3);
    EXPECT_FALSE(f->isreleased());
    EXPECT_EQ(ui.messageBox.last().text, GetString("SAVECHANGES_LOC"));
    ui.messageBox.queueAnswer(rt::ui::answer::No);
    click(f, "cmdExit");
    EXPECT_TRUE(f->isreleased());
    // Still the five sample bugs: key 000006 was given to the view but never reached the file.
    EXPECT_EQ(bugstest::bugsInFile(bugsFile), 5);
}

TEST_F(FilterRecordForm, TheTypeAheadSearchGoesToTheNextMatchOnARepeat) {
    BugFinderForm* f = openFinder();
    ASSERT_TRUE(f);
    f->grdList->setFocus(Qt::OtherFocusReason);
    // The steps run in order on one form, each starting from the row and search text the one
    // before left. Projects 000001 and 000002 begin with V, 000003 with Z, 000004 and 000005 with
    // D, so "v" goes to 1, then 2, then stays, and "d" goes to 4.
    struct Step {
        const char* typed;
        const char* key;
        bool notFound;
    } const steps[] = {
        {"v", "000001", false}, // the first search: the first match
        {"v", "000002", false}, // again: the next match
        {"v", "000002", false}, // a repeat on the last match stays
        {"d", "000004", false}, // a new text: its first match
        {"x", "000004", true},  // no match: the row stays
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.typed);
        ui.messageBox.forget();
        type(s.typed);
        // The typed letter moves the focus from the grid to txtSearch through queued keys, so
        // these are delivered before the focus is checked and Return is pressed.
        deliverKeys();
        ASSERT_EQ(focus(), static_cast<QWidget*>(f->txtSearch));
        key(Qt::Key_Return);
        EXPECT_EQ(listValue(f, "cid"), s.key);
        EXPECT_EQ(entryKey(f), s.key);
        EXPECT_EQ(boxes(), s.notFound ? QStringList{"Project not found.."} : QStringList());
    }
    // "+" is no search in a filter form's list.
    type("+");
    deliverKeys();
    EXPECT_EQ(focus(), static_cast<QWidget*>(f->grdList));
}

TEST_F(FilterRecordForm, TheColumnWidthsOfTheFirstExecuteComeBackAtEachLaterOne) {
    BugFinderForm* f = openFinder();
    ASSERT_TRUE(f);
    // Set after opening but before the first click on cmdExecute, so 111 is the width that click
    // records. The 222 set later is not recorded, and the second click puts 111 back.
    f->grdList->setColumnWidth(0, 111);
    f->find();
    QTest::mouseClick(f->cmdExecute, Qt::LeftButton); // the definition is taken now
    EXPECT_EQ(f->grdList->columnWidth(0), 111);
    f->grdList->setColumnWidth(0, 222);
    f->find();
    QTest::mouseClick(f->cmdExecute, Qt::LeftButton);
    EXPECT_EQ(f->grdList->columnWidth(0), 111);
    EXPECT_EQ(f->grdList->column(2)->Caption, "Section");
}

TEST_F(FilterRecordForm, AFormWithoutItsQueryOrParametersIsNotMadeAndAFailedQueryClosesIt) {
    struct Case {
        const char* form;
        const char* message;
    } const cases[] = {
        {"NoQueryForm", "Specify SQL function stored at DBC"},
        {"NoParametersForm", "Specify laViewPara at form level"},
        {"MissingQueryForm", "Cursor not found ....."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        ui.messageBox.forget();
        EXPECT_EQ(DoForm(c.form), QVariant(false));
        EXPECT_EQ(boxes(), QStringList{c.message});
        // A refused form must not remain behind as the active one, which would also disturb the
        // next case.
        EXPECT_EQ(CBaseForm::activeform(), nullptr);
    }
    // A query that fails when it runs again: told, the form closes, and the run is a failure.
    EXPECT_EQ(DoForm("FailingQueryForm"), QVariant(true));
    auto* f = dynamic_cast<cfilterform*>(CBaseForm::activeform());
    ASSERT_TRUE(f);
    f->laviewpara[0].control = "txtProject";
    // The cast holds because FailingQueryForm is registered with a function that builds a
    // BugFinderForm.
    static_cast<BugFinderForm*>(f)->txtProject->setValue(rt::Value("fail"));
    // Run directly instead of through cmdExecute, so that the result can be checked too. The error
    // thrown by the query must not come out of the call: it turns into false, a message and a
    // closed form.
    EXPECT_FALSE(f->sqlproc(true));
    EXPECT_TRUE(f->isreleased());
    EXPECT_EQ(ui.messageBox.last().text, "Cursor not found .....");
}
