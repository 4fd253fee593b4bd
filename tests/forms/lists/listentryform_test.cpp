// A list-entry form over the sample bugs: its toolbar, the List and Entry pages, the moves on the
// list, a save that runs the field validation and the change log as every entry form's save, a
// failed save, and a discard that passes over a save-list alias that is not open.
#include "forms/lists/bugslists.h"

#include "core/app/capplication.h"
#include "core/basecontrols/cgrid.h"
#include "core/basecontrols/cgridcolumn.h"
#include "core/basecontrols/cpageframe.h"
#include "core/basecontrols/ctextbox.h"
#include "core/data/cdataenvironment.h"
#include "forms/clistentryform.h"
#include "platform/data/datasession.h"
#include "platform/object/classregistry.h"
#include "platform/ui/messageboxstyle.h"
#include "platform/ui/scriptedwaitwindow.h"
#include "core/app/doform.h"
#include "core/strings/stringtables.h"

#include <QAction>
#include <QDir>

using namespace liststest;

namespace {

// The housing layer's field validation of the tests: a section that says "bad" is refused.
class ListEntryValidation : public QObject {
    Q_OBJECT
public:
    // Q_INVOKABLE lets the method be called by its name through Qt's meta-object. The answer is
    // the message the user sees and an empty string lets the save go on, which is also the answer
    // when the alias is not open. The match is case-sensitive, so "a bad section" is refused and
    // "Bad" is not.
    Q_INVOKABLE QString BUGS(const QString& alias) {
        rt::Cursor* c = rt::DataSession::current().cursor(alias);
        return c && c->value("section").toString().contains("bad") ? QStringLiteral("No bad bugs.") : QString();
    }
};

class BugsListEntryForm : public clistentryform {
public:
    BugsListEntryForm() {
        setcaption("Bugs List Entry");
        cdataenvironment = "BugsEnvironment";
        // One cursor serves both the list and the entry page, so a move on the list also changes
        // the bug that txtSection shows.
        cmaincursor = clistcursor = "v_Bugs";
        grdList->setColumnCount(2);
        // Grid columns are counted from 1 here, while the grid's model and the page index count
        // from 0.
        grdList->column(1)->ControlSource = "v_Bugs.project";
        grdList->column(1)->Caption = "Project";
        grdList->column(2)->ControlSource = "v_Bugs.section";
        grdList->column(2)->Caption = "Section";
        txtSection = new ctextbox(page(2));
        txtSection->setObjectName("txtSection");
        txtSection->setControlSource("v_Bugs.section");
    }
    ctextbox* txtSection = nullptr;

protected:
    // Must be the name given to reg2 below, which makes the validation object.
    QString validationclass() const override { return QStringLiteral("ListEntryValidation"); }
};

const rt::ClassRegistration reg1("", "BugsListEntryForm", "clistentryform", [] { return new BugsListEntryForm; });
const rt::ClassRegistration reg2("", "ListEntryValidation", "ccustom", [] { return new ListEntryValidation; });

class ListEntry : public ListFormTest {
protected:
    void SetUp() override {
        ListFormTest::SetUp();
        const QString log = dir.filePath("LOGFILE.DBC");
        ASSERT_TRUE(QFile::copy(QDir(testpaths::runDir()).filePath("DATA/LOGFILE.DBC"), log));
        // QFile::copy takes over the source's permissions, so a read-only source would give a log
        // that the save could not write to.
        QFile(log).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        // The location has to be set before the form is opened, and it names the folder with its
        // closing slash, not the file.
        app->ini.set("DBC Locations - Local", "LOGFILE", rt::Value(dir.path() + "/"));
        EXPECT_EQ(DoForm("BugsListEntryForm"), QVariant(true));
        f = dynamic_cast<BugsListEntryForm*>(CBaseForm::activeform());
        ASSERT_TRUE(f);
        activate(f);
    }
    QStringList shownButtons() const {
        QStringList out;
        // Goes by the visibility of the button's action, in toolbar order; member names without a
        // button are passed over.
        for (const QString& name : f->toolbar()->membernames())
            if (f->toolbar()->button(name) && f->toolbar()->memberaction(name)->isVisible()) out << name;
        return out;
    }
    // Looked up through f on every call, so it follows f to a reopened form; v_Bugs must be open
    // there.
    rt::Cursor& bugs() const { return *f->datasession().cursor("v_Bugs"); }
    // Counts in the file over its own connection, not in the form's v_logfile cursor, so it proves
    // that the row was really written.
    int logRows() const {
        auto db = rt::Database::open(dir.filePath("LOGFILE.DBC"));
        auto st = db->connection().prepare("SELECT COUNT(*) FROM LogFile");
        st->next();
        return int(st->value(0, rt::FieldInfo{QString(), rt::Type::Integer}).toInt());
    }
    BugsListEntryForm* f = nullptr;
};

} // namespace

TEST_F(ListEntry, ItsToolbarHasTheMovesAndListButNoFindAndThePagesShowOrHideTheMoves) {
    EXPECT_EQ(f->toolbar()->membernames().filter("cmd"),
              (QStringList{"cmdTop", "cmdPrior", "cmdNext", "cmdBottom", "cmdNew", "cmdDiscard", "cmdDelete",
                           "cmdSave", "cmdList", "cmdExit"}));
    EXPECT_EQ(f->cOptionPage->currentIndex(), 0);
    EXPECT_EQ(shownButtons(), (QStringList{"cmdNew", "cmdDiscard", "cmdDelete", "cmdSave", "cmdList", "cmdExit"}));
    f->cOptionPage->setCurrentIndex(1); // the Entry tab
    EXPECT_TRUE(shownButtons().contains("cmdNext"));
    EXPECT_EQ(f->txtSection->text().trimmed(), "Belt use wizard");
    click(f, "cmdList");
    EXPECT_EQ(f->cOptionPage->currentIndex(), 0);
    EXPECT_FALSE(shownButtons().contains("cmdNext"));
    // The grid's cells are the list's.
    EXPECT_EQ(f->grdList->cell(1)->property("Class").toString(), "CListFormTextBox");
    EXPECT_TRUE(f->lbof);
    EXPECT_FALSE(f->leof);
}

TEST_F(ListEntry, TheMovesMoveTheListAndItsGridRow) {
    EXPECT_EQ(f->next(), 0);
    EXPECT_EQ(bugs().value("cid").toString(), "000002");
    EXPECT_EQ(f->grdList->currentIndex().row(), 1);
    // Reaching the last row answers -2, where a move that stops short of it answers 0.
    EXPECT_EQ(f->bottom(), -2);
    EXPECT_EQ(f->grdList->currentIndex().row(), 4);
    EXPECT_EQ(f->prior(), 0);
    EXPECT_EQ(bugs().value("cid").toString(), "000004");
    // New appends to the form's alias; prior drops the untouched new row (back to the last row)
    // and moves on from there.
    EXPECT_EQ(f->new_(), 0);
    EXPECT_EQ(bugs().value("cid").toString(), "000006");
    EXPECT_EQ(f->prior(), 0);
    EXPECT_EQ(bugstest::bugsInFile(bugsFile), 5);
    EXPECT_EQ(bugs().value("cid").toString(), "000004");
}

TEST_F(ListEntry, ASaveRunsTheFieldValidationAndKeepsTheChangeLog) {
    // The form SetUp opened came before this flag, so it is closed and opened again with the flag
    // set to get its v_logfile cursor. f is stale from closeAll until it is assigned again.
    app->app.lkeeplogtrack = true;
    closeAll();
    ASSERT_EQ(DoForm("BugsListEntryForm"), QVariant(true));
    f = dynamic_cast<BugsListEntryForm*>(CBaseForm::activeform());
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->datasession().cursor("v_logfile"));
    bugs().setValue("section", rt::Value("a bad section"));
    // The validation's refusal is -3, and the file keeps the old section while the cursor still
    // holds the refused text.
    EXPECT_EQ(f->save(), -3);
    EXPECT_EQ(ui.messageBox.last().text, "No bad bugs.");
    EXPECT_EQ(bugstest::sectionInFile(bugsFile, "000001"), "Belt use wizard");
    bugs().setValue("section", rt::Value("Belt use wizard, page one"));
    EXPECT_EQ(f->save(), 0);
    EXPECT_EQ(bugstest::sectionInFile(bugsFile, "000001"), "Belt use wizard, page one");
    // Two saves were tried but one row is there: the refused one logged nothing.
    EXPECT_EQ(logRows(), 1);
    // Row 0, column 1 of the model is the first bug in the grid's column(2), the section.
    EXPECT_TRUE(f->grdList->model()->index(0, 1).data().toString().startsWith("Belt use wizard, page one"));
}

TEST_F(ListEntry, AFailedSaveAnswersTheHandledCodeWithoutNotSaved) {
    // An empty section does not contain "bad", so it passes the field validation and fails later
    // in the save, with -6 instead of -3.
    bugs().setValue("section", rt::Value(""));
    // Forgets earlier wait windows, so that the loop below sees just those of this save.
    ui.waitWindow.forget();
    EXPECT_EQ(f->save(), -6);
    EXPECT_TRUE(boxes().contains(bugstest::kSectionMessage)) << boxes().join("|").toStdString();
    for (const auto& w : ui.waitWindow.shown()) EXPECT_NE(w.text, "NOT SAVED");
    EXPECT_EQ(bugs().value("section").toString().trimmed(), ""); // still pending
}

TEST_F(ListEntry, DiscardAndTheChangeTestPassOverASaveListAliasThatIsNotOpen) {
    // Put into the save list after the form has opened, so no cursor stands behind this alias when
    // the change test and the discard go through the list.
    f->oDataEnvironment->aUpdateCursors.append({"c_notopen", false});
    EXPECT_FALSE(f->isdatamodified());
    bugs().setValue("section", rt::Value("changed"));
    EXPECT_TRUE(f->ischanged(QString()));
    EXPECT_EQ(f->discard(), 0);
    // The pending text is gone and the cursor is back to the stored section; trimmed() drops any
    // padding of the field.
    EXPECT_EQ(bugs().value("section").toString().trimmed(), "Belt use wizard");
    EXPECT_FALSE(f->isdatamodified());
    EXPECT_TRUE(boxes().isEmpty());
}

#include "listentryform_test.moc"
