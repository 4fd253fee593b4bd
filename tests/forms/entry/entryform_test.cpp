/*
 * Drives the entry form the way a user does, through toolbar buttons, keys and the close box, and
 * checks the codes returned, the messages shown and the rows in the file. Each test gets its own
 * copy of the five sample bugs from the fixture. Edits go straight into the buffer of v_Bugs,
 * while sectionInFile and bugsInFile read the database, so a test can tell a pending change from a
 * saved one. Answers to message boxes are queued before the step that asks.
 */
#include "forms/entry/bugsentryform.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

using namespace bugstest;
using namespace recordstatus;
using rt::ui::answer::Cancel;
using rt::ui::answer::No;
using rt::ui::answer::Yes;

namespace {
// Adds nothing to the fixture; it gives these tests a suite name of their own.
class EntryForm : public EntryFormTest {};
} // namespace

TEST_F(EntryForm, OpensOnTheFirstBugWithTheButtonsItAllows) {
    BugsEntryForm* f = open();
    ASSERT_TRUE(f);
    // The number after the colon is added to the caption "Bugs" set in the form's constructor.
    EXPECT_EQ(f->caption(), "Bugs:1");
    EXPECT_EQ(title(f), "Belt use wizard");
    EXPECT_TRUE(f->lbof);
    EXPECT_FALSE(f->leof);
    ASSERT_TRUE(f->toolbar());
    EXPECT_EQ(f->toolbar()->caption(), "Navigation Tools");
    EXPECT_EQ(f->toolbar()->membernames(),
              (QStringList{"cmdTop", "cmdPrior", "cmdNext", "cmdBottom", "Separator5", "Separator1",
                           "cmdNew", "cmdDiscard", "cmdDelete", "Separator2", "Separator3", "cmdSave",
                           "Separator4", "cmdExit"}));
    // On the first row Top and Prior are off, leaving N and B in the string.
    EXPECT_EQ(navigation(f), "--NB");
    EXPECT_TRUE(goApp->ltop);
}

// The steps form one walk over five bugs, each starting where the last one ended: row 2, 5, 4, 1,
// still 1, 2, 1, 5, still 5. Arriving on an end row answers AtFirst or AtLast whichever button led
// there; NothingDone means there was no row to move to.
TEST_F(EntryForm, TheNavigationButtonsFollowTheCodes) {
    BugsEntryForm* f = open();
    struct Step {
        const char* button;
        int code;
        const char* enabled;
    } const steps[] = {
        {"cmdNext", Done, "TPNB"},      {"cmdBottom", AtLast, "TP--"},
        {"cmdPrior", Done, "TPNB"},     {"cmdTop", AtFirst, "--NB"},
        {"cmdPrior", NothingDone, "--NB"}, // on the first row: the toolbar stays as it was
        {"cmdNext", Done, "TPNB"},      {"cmdPrior", AtFirst, "--NB"},
        {"cmdBottom", AtLast, "TP--"},  {"cmdBottom", NothingDone, "TP--"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.button);
        EXPECT_EQ(click(f, s.button), s.code);
        EXPECT_EQ(navigation(f), s.enabled);
    }
    // The walk ends on the last row, so the application's flags must describe that row and no
    // longer the first.
    EXPECT_FALSE(goApp->ltop);
    EXPECT_TRUE(goApp->lbottom);
}

// Both the message and the beep are switched on in the setup. The new bug follows the five
// existing ones and so gets key 000006.
TEST_F(EntryForm, NewThenSaveWritesTheBugAndTellsTheUser) {
    app->setup.lMsgOnSave = true;
    app->setup.lBeepOnSave = true;
    BugsEntryForm* f = open();
    EXPECT_EQ(click(f, "cmdNew"), Done);
    EXPECT_EQ(navigation(f), "TP--"); // a new row is at the end
    bugs(f).setValue("section", rt::Value("Typed in the form"));
    EXPECT_EQ(click(f, "cmdSave"), Done);
    EXPECT_EQ(sectionInFile(file, "000006"), "Typed in the form");
    EXPECT_EQ(notices(), QStringList{"Information Saved"});
    EXPECT_EQ(ui.beeper.beeps(), 1);
}

TEST_F(EntryForm, SaveGoesOnToANewRowOrClosesTheFormAsTheUserChose) {
    // Set before the form opens, because the form is expected to show the choice in laftersavenew
    // straight after opening.
    app->setup.lNewOnSave = true;
    BugsEntryForm* f = open();
    EXPECT_TRUE(f->laftersavenew);
    bugs(f).setValue("section", rt::Value("Edited"));
    click(f, "cmdSave");
    EXPECT_TRUE(f->isnewandempty());

    // Changed while the form is open and still obeyed by the next save.
    app->setup.lExitOnSave = true; // wins over the new row
    bugs(f).setValue("section", rt::Value("Another"));
    QPointer<BugsEntryForm> alive(f);
    click(f, "cmdSave");
    EXPECT_TRUE(f->isreleased());
    // Five bugs and one new: the first save edited an existing bug, and the second wrote "Another"
    // into the empty row that had followed it.
    EXPECT_EQ(bugsInFile(file), 6);
}

// An empty section breaks the table's rule. The refusal gives a box with the rule's message and
// then the passing notice, and a corrected text can be saved from the same form.
TEST_F(EntryForm, EditSaveAndTheRuleFailure) {
    BugsEntryForm* f = open();
    bugs(f).setValue("section", rt::Value(""));
    EXPECT_EQ(click(f, "cmdSave"), NothingDone);
    EXPECT_EQ(boxes(), QStringList{kSectionMessage});
    EXPECT_EQ(ui.messageBox.last().title, "QV Traffic Safety Benefits");
    EXPECT_EQ(ui.messageBox.last().style, 48);
    EXPECT_EQ(notices(), QStringList{"NOT SAVED"});
    bugs(f).setValue("section", rt::Value("Belt use wizard, page 2"));
    EXPECT_EQ(click(f, "cmdSave"), Done);
}

TEST_F(EntryForm, DeleteAndDiscardFromTheToolbar) {
    app->setup.lMsgOnDelete = true;
    app->setup.lBeepOnDelete = true;
    BugsEntryForm* f = open();
    ui.messageBox.queueAnswer(Yes);
    EXPECT_EQ(click(f, "cmdDelete"), Done);
    EXPECT_EQ(boxes(), QStringList{"Do you want to delete this record?"});
    EXPECT_EQ(notices(), QStringList{"Record deleted"});
    EXPECT_EQ(ui.beeper.beeps(), 1);
    // Five bugs less the one deleted.
    EXPECT_EQ(bugsInFile(file), 4);

    ui.messageBox.queueAnswer(No);
    EXPECT_EQ(click(f, "cmdDelete"), NothingDone);
    // The beeper counts over the whole test, so 1 means that the refused deletion added no beep.
    EXPECT_EQ(ui.beeper.beeps(), 1);

    bugs(f).setValue("section", rt::Value("Not wanted"));
    EXPECT_EQ(click(f, "cmdDiscard"), Done);
    // The first bug is gone, so the form stands on the second, and discarding brings back that
    // bug's own title.
    EXPECT_EQ(title(f), "Crash cost report");
}

// Cancel must leave both the form and the half-typed text; No must close the form and leave the
// file as it was.
TEST_F(EntryForm, EscWithUnsavedChangesAsksAndCancelKeepsTheFormOpen) {
    BugsEntryForm* f = open();
    bugs(f).setValue("section", rt::Value("Half typed"));
    ui.messageBox.queueAnswer(Cancel);
    f->KeyPress(27, 0);
    EXPECT_EQ(boxes(), QStringList{"Do you want to save your changes?"});
    EXPECT_EQ(ui.messageBox.last().style, 35);
    EXPECT_FALSE(f->isreleased());
    EXPECT_EQ(title(f), "Half typed");

    ui.messageBox.queueAnswer(No);
    f->KeyPress(27, 0);
    EXPECT_TRUE(f->isreleased());
    EXPECT_EQ(sectionInFile(file, "000001"), "Belt use wizard");
}

// The window's own close goes through the same question as Esc, and Yes writes the row before the
// form is released.
TEST_F(EntryForm, TheCloseBoxAsksTooAndYesSaves) {
    BugsEntryForm* f = open();
    bugs(f).setValue("section", rt::Value("Saved on closing"));
    ui.messageBox.queueAnswer(Yes);
    f->close();
    EXPECT_TRUE(f->isreleased());
    EXPECT_EQ(sectionInFile(file, "000001"), "Saved on closing");
}

TEST_F(EntryForm, CtrlKeys) {
    BugsEntryForm* f = open();
    bugs(f).setValue("section", rt::Value("By Ctrl+S"));
    // Control keys arrive as the letter's place in the alphabet: S is 19, N is 14 and D is 4. The
    // second argument, 2, marks Ctrl.
    f->KeyPress(19, 2);
    EXPECT_EQ(sectionInFile(file, "000001"), "By Ctrl+S");
    f->KeyPress(14, 2); // Ctrl+N does nothing
    EXPECT_FALSE(f->isnewandempty());
    // With deleting not allowed, Ctrl+D must not even ask. The check below covers the whole test,
    // so the save by Ctrl+S showed no box either.
    f->lallowdelete = false;
    f->KeyPress(4, 2);
    EXPECT_TRUE(ui.messageBox.shown().isEmpty());
}

// The other session writes after the form has read the row, so the form's save finds a different
// row in the file. Yes reloads it: the save answers NothingDone and the form shows the other
// user's text.
TEST_F(EntryForm, AnUpdateConflictMadeByASecondSession) {
    BugsEntryForm* f = open();
    changeElsewhere(file, 1, "Theirs");
    bugs(f).setValue("section", rt::Value("Mine"));
    ui.messageBox.queueAnswer(Yes);
    EXPECT_EQ(click(f, "cmdSave"), NothingDone);
    EXPECT_EQ(boxes(), QStringList{"Another user has changed this record. Do you want to reload it "
                                   "and lose your changes?"});
    EXPECT_EQ(title(f), "Theirs");
}

// A save the database refuses for a reason the form has no method for: the database's reason is
// shown in a box that waits for the user, before the passing "NOT SAVED"; the change stays.
TEST_F(EntryForm, ASaveRefusedForAnotherReasonShowsTheDatabasesReason) {
    BugsEntryForm* f = open();
    auto other = rt::Database::open(file); // another user writing to the bugs, not done yet
    other->connection().begin();
    // Setting section to itself changes no value but makes the open transaction hold the database
    // for writing. It touches 000005, yet the form's save of 000001 is refused too.
    other->connection().prepare("UPDATE BUGS SET section = section WHERE cid = '000005'")->execute();
    bugs(f).setValue("section", rt::Value("Mine"));
    EXPECT_EQ(click(f, "cmdSave"), NothingDone);
    EXPECT_EQ(boxes(), QStringList{"Record is in use by another user"});
    EXPECT_EQ(ui.messageBox.last().style, 48);
    EXPECT_EQ(ui.messageBox.last().title, "QV Traffic Safety Benefits");
    EXPECT_EQ(notices(), QStringList{"NOT SAVED"});
    EXPECT_EQ(title(f), "Mine");
    // Ending the other transaction is all that is needed: the same pending edit is saved by the
    // second click without being typed again.
    other->connection().rollback();
    EXPECT_EQ(click(f, "cmdSave"), Done);
    EXPECT_EQ(sectionInFile(file, "000001"), "Mine");
}

TEST_F(EntryForm, AToolbarPressWithoutAnActiveFrameworkFormOnlyBeeps) {
    BugsEntryForm* f = open();
    ctoolbarbutton* next = button(f, "cmdNext");
    f->showMinimized();
    // A real mouse press and not the click() helper, which calls the button's code directly and
    // would skip the handling of the press being tested. The minimised form is not active, so the
    // press has no form to act on.
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(ui.beeper.beeps(), 1);
    EXPECT_EQ(title(f), "Belt use wizard");
    f->showNormal();
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(title(f), "Crash cost report");
}

TEST_F(EntryForm, TheFormSeesTheKeysOfItsControlsFirst) {
    BugsEntryForm* f = open();
    // A plain line edit with no binding to the row, so a change in its text can come only from
    // keys that got past the form.
    auto* edit = new QLineEdit(f);
    edit->show();
    // The focus can be given to the edit, and read back below, only in the active window.
    QApplication::setActiveWindow(f);
    edit->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), edit);
    QTest::keyClick(edit, Qt::Key_X);
    EXPECT_EQ(edit->text(), "x"); // an ordinary key reaches the control
    bugs(f).setValue("section", rt::Value("By the keyboard"));
    QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(sectionInFile(file, "000001"), "By the keyboard");
    EXPECT_EQ(edit->text(), "x"); // Ctrl+S went no further
    bugs(f).setValue("section", rt::Value("Then Esc"));
    ui.messageBox.queueAnswer(Cancel);
    // The earlier Ctrl+S saved the first edit, so the question here is about the second one alone.
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(boxes(), QStringList{"Do you want to save your changes?"});
    EXPECT_FALSE(f->isreleased());
}

TEST_F(EntryForm, RelatedRecordNavigationGivesAKeyListOfTheOneHandedKey) {
    // The flag and the key are handed over through the application object and must be set before
    // the form opens. Opening uses them up, as the cleared values checked below show, so the next
    // form does not inherit them.
    goApp->lnavigationflag = true;
    goApp->cKeyFieldValue = "000004";
    ASSERT_EQ(DoForm("BugsKeyListForm"), QVariant(true));
    auto* f = dynamic_cast<BugsEntryForm*>(CBaseForm::activeform());
    ASSERT_TRUE(f);
    rt::Cursor* keys = f->datasession().cursor("c_keys");
    ASSERT_TRUE(keys);
    EXPECT_EQ(keys->recCount(), 1);
    EXPECT_EQ(keys->value("cid").toString(), "000004");
    EXPECT_FALSE(goApp->lnavigationflag);
    EXPECT_TRUE(goApp->cKeyFieldValue.isEmpty());
    // One row is both the first and the last, so both flags are true at once.
    EXPECT_TRUE(f->lbof);
    EXPECT_TRUE(f->leof);
    // With nowhere to go in either direction the two answers still differ: next() says AtLast and
    // prior() NothingDone.
    EXPECT_EQ(f->next(), AtLast);
    EXPECT_EQ(f->prior(), NothingDone);
    EXPECT_EQ(f->getmaindatasourcealias(), "c_keys");
}

// The form's constructor names c_keys as its list, but without a key handed over the alias is
// emptied and the form moves over v_Bugs itself. Next therefore finds a second bug and answers
// Done.
TEST_F(EntryForm, AKeyListAliasWithoutAHandOverIsDropped) {
    ASSERT_EQ(DoForm("BugsKeyListForm"), QVariant(true));
    auto* f = dynamic_cast<BugsEntryForm*>(CBaseForm::activeform());
    EXPECT_TRUE(f->clistcursoralias.isEmpty());
    EXPECT_EQ(f->getmaindatasourcealias(), "v_Bugs");
    EXPECT_EQ(f->next(), Done);
}

TEST_F(EntryForm, TheFieldValidationRefusesASave) {
    ASSERT_EQ(DoForm("ValidatedBugsForm"), QVariant(true));
    auto* f = dynamic_cast<BugsEntryForm*>(CBaseForm::activeform());
    // The text contains "bad", so the BUGS method of TestBugValidation returns a message and the
    // save stops. For "a good one" it returns an empty string, which lets the save through.
    bugs(f).setValue("section", rt::Value("a bad one"));
    EXPECT_EQ(f->save(), NothingDone);
    EXPECT_EQ(boxes(), QStringList{"No bad bugs."});
    EXPECT_EQ(ui.messageBox.last().style, 16);
    EXPECT_EQ(notices(), QStringList{"NOT SAVED"});
    bugs(f).setValue("section", rt::Value("a good one"));
    EXPECT_EQ(f->save(), Done);
    EXPECT_EQ(sectionInFile(file, "000001"), "a good one");
}

TEST_F(EntryForm, FilterOpensTheSearchDialogOnTheFormsAliasAndStartsAtTheTop) {
    // The search dialog's class library is loaded for this test alone and released again before
    // the checks.
    rt::loadedModules(rt::ModuleKind::ClassLibrary).load(QStringLiteral("libs\\admin.vcx"));
    BugsEntryForm* f = open();
    // Starting from the last row makes the return to the top visible afterwards.
    ASSERT_EQ(click(f, "cmdBottom"), AtLast);
    QString caption;
    QString selected;
    // filter() does not return until its modal dialog closes, so the dialog has to be inspected
    // and closed from a timer that fires inside the dialog's own event loop.
    QTimer timer;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        // The timer may fire before the dialog is up; those ticks are passed over and the next one
        // tries again.
        if (!dialog || !dialog->isVisible() || dialog == f) return;
        // Copied out here and checked later, because the dialog is closed by the time filter()
        // returns.
        caption = dialog->windowTitle();
        selected = f->datasession().selected().alias();
        dialog->close(); // the close box: Cancel
    });
    timer.start();
    f->filter();
    timer.stop();
    rt::loadedModules(rt::ModuleKind::ClassLibrary).release(QStringLiteral("libs\\admin.vcx"));
    EXPECT_EQ(caption, "Extended Search / Filters");
    EXPECT_EQ(selected.toUpper(), "V_BUGS");
    // What the search left is shown from its top: the toolbar offers Next and Bottom only.
    EXPECT_TRUE(f->lbof);
    EXPECT_FALSE(f->leof);
    EXPECT_EQ(navigation(f), "--NB");
}
