// The "Data Entry Options" dialog over a real settings file: what it shows for the stored
// entries, what OK stores and applies, that goSetup follows, and that Cancel and Esc store
// nothing.
#include "controls/clistpreference.h"
#include "controls/conoff.h"
#include "controls/newsetup.h"
#include "core/app/doform.h"
#include "core/basecontrols/ccheckbox.h"
#include "core/basecontrols/ccombobox.h"
#include "core/basecontrols/ccommandbutton.h"
#include "core/basecontrols/ceditbox.h"
#include "core/basecontrols/cpageframe.h"
#include "core/settings/csetup.h"
#include "forms/formsapp.h"
#include "platform/env/setcommand.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The SET options these tests change, directly or through OK. They are global to the process, so
// the fixture saves them before each test and puts them back afterwards.
const char* const kApplied[] = {"CENTURY", "DATE", "CONFIRM", "BELL", "CLOCK", "STATUS BAR"};

// A click on the box's indicator (the box may be wider than its caption).
void clickBox(conoff* control) {
    // Six pixels from the left edge hits the indicator at any width. Without a position QTest
    // clicks the centre, which in a wide box can lie beyond the caption and toggle nothing.
    QTest::mouseClick(control->chkOnOff, Qt::LeftButton, {}, QPoint(6, control->chkOnOff->height() / 2));
}

// The space bar on the box, which has the focus first.
void pressSpace(conoff* control) {
    // The focus change has to be processed before the key arrives, so that the box's focus
    // handling has already run.
    control->chkOnOff->setFocus();
    QApplication::processEvents();
    QTest::keyClick(control->chkOnOff, Qt::Key_Space);
}

// Every test calls start first, which writes the file and builds the application over it, and then
// open, once for each dialog it needs. The folder is declared before the application and therefore
// outlives it.
struct NewSetup : ::testing::Test {
    QTemporaryDir dir;
    std::unique_ptr<FormsApp> env;
    QHash<QString, QString> saved;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        for (const char* name : kApplied) saved.insert(name, rt::env::get(name));
    }
    void TearDown() override {
        // The application goes first, so that a SET option it might change while closing is still
        // overwritten by the saved values below.
        env.reset();
        // An option whose saved value was empty is not restored and keeps what the test left in
        // it.
        for (auto it = saved.cbegin(); it != saved.cend(); ++it)
            if (!it.value().isEmpty()) rt::env::set(it.key(), it.value());
    }
    QString iniFile() const { return dir.filePath("QV.ini"); }
    // With no settings given nothing is written, so the application starts without a settings
    // file. Otherwise the file is replaced as a whole, so entries of an earlier start in the same
    // test are gone.
    void start(const QByteArray& settings = {}) {
        if (!settings.isEmpty()) {
            QFile f(iniFile());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(settings);
        }
        env = std::make_unique<FormsApp>(iniFile());
        // Runs after the file is written, because the tests expect goSetup's flags to match the
        // file from here on.
        env->setup.Init();
    }
    // The lines of the "Default Setup" section as the file holds them.
    QByteArray setupSection() const {
        QFile f(iniFile());
        if (!f.open(QIODevice::ReadOnly)) return {};
        QByteArray section;
        bool inside = false;
        for (const QByteArray& line : f.readAll().split('\n')) {
            // Each header line switches the copying on or off. It is tested before the copy below,
            // so the section's own header is part of the result, and the next header ends it.
            if (line.startsWith('[')) inside = line.trimmed() == "[Default Setup]";
            if (inside && !line.trimmed().isEmpty()) section += line + '\n';
        }
        return section;
    }
    // Reads through the application and not from the raw file, so a test sees the text as the
    // program would.
    QString stored(const char* entry) const { return goApp->getsetting("Default Setup", entry, "<missing>"); }
    // The form takes its values in initForm, before it is shown. The wait matters because focus
    // events, which drive the help text and the rule on leaving a box, need an active window. The
    // checks are EXPECT because ASSERT cannot be used in a function that returns a value.
    newsetup* open() {
        auto* form = new newsetup(&env->window);
        EXPECT_TRUE(form->initForm({}));
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        return form;
    }
};

struct Expected {
    // A pointer to member, so one table can serve any form object: (form->*e.member) is that
    // form's box.
    conoff* newsetup::*member;
    const char* entry;
    const char* value;
};

// What an unticked box stores: NO for the program's own options, OFF for those that mirror a SET
// option. No row starts ticked.
const Expected kFreshValues[] = {
    {&newsetup::oSetNewOnSave, "glNewOnSave", "NO"},
    {&newsetup::oSetBeepOnSave, "glBeepOnSave", "NO"},
    {&newsetup::oSetMsgOnSave, "glMsgOnSave", "NO"},
    {&newsetup::oSetExitOnSave, "glExitOnSave", "NO"},
    {&newsetup::oSetPromptOnExit, "glPromptOnExit", "NO"},
    {&newsetup::oSetAllowForceUpdates, "glAllowForceUpdates", "NO"},
    {&newsetup::oSetNewOnEntry, "glNewOnEntry", "NO"},
    {&newsetup::oSetMsgOnDelete, "glMsgOnDelete", "NO"},
    {&newsetup::oSetBeepOnDelete, "glBeepOnDelete", "NO"},
    {&newsetup::oSetCentury, "glCentury", "OFF"},
    {&newsetup::oSetConfirm, "glSetConfirm", "OFF"},
    {&newsetup::oSetBeep, "glSetBeep", "OFF"},
    {&newsetup::oSetClock, "glSetClock", "OFF"},
    {&newsetup::oSetStatusBar, "glSetStatusBar", "OFF"},
    {&newsetup::oSetListForm, "glListForm", "NO"},
};

TEST_F(NewSetup, WithoutTheSectionItShowsItsDefaultsAndOkStoresAndAppliesThem) {
    start();
    // Set to the opposite of the box's default, so that the OFF found at the end must come from OK
    // applying a box nobody touched.
    rt::env::set("BELL", "ON");
    newsetup* form = open();
    EXPECT_EQ(form->caption(), "Data Entry Options");
    EXPECT_EQ(form->pgfSetup->PageCount(), 3);
    EXPECT_EQ(form->pgfSetup->pageCaption(2), "New/Delete/Update");
    for (const Expected& e : kFreshValues) {
        SCOPED_TRACE(e.entry);
        EXPECT_EQ((form->*e.member)->chkOnOff->isChecked(), QString(e.value) == "YES");
    }
    EXPECT_EQ(form->oDateList->cboList->value().toString(), "GERMAN");
    EXPECT_EQ(form->oDateList->cboList->count(), 11);
    EXPECT_FALSE(goSetup->lBeepOnSave);

    form->cmdOk->click();
    for (const Expected& e : kFreshValues) {
        SCOPED_TRACE(e.entry);
        EXPECT_EQ(stored(e.entry), e.value);
    }
    EXPECT_EQ(stored("gcSetDate"), "GERMAN");
    // An entry without a box in the table above must not appear in the file when OK stores the
    // rest.
    EXPECT_EQ(stored("glLargeButton"), "<missing>");
    EXPECT_FALSE(goSetup->lBeepOnSave);
    EXPECT_FALSE(goSetup->lMsgOnSave);
    EXPECT_FALSE(goSetup->lNewOnEntry);
    EXPECT_FALSE(goSetup->lNewOnSave);
    EXPECT_EQ(goSetup->csetdate, "GERMAN");
    EXPECT_EQ(rt::env::get("BELL"), "OFF");
    EXPECT_EQ(rt::env::get("DATE"), "GERMAN");
    EXPECT_EQ(rt::env::get("CENTURY"), "OFF");
    EXPECT_FALSE(form->isVisible());
}

// Three rounds, each with a new form that starts from what the last one stored: bar and clock both
// on, then the clock off alone, then the bar off as well.
TEST_F(NewSetup, OkShowsOrHidesTheStatusBarAndItsClockAtOnce) {
    start();
    rt::env::set("STATUS BAR", "OFF");
    rt::env::set("CLOCK", "OFF");
    QStatusBar* bar = env->window.statusBar();
    ASSERT_FALSE(bar->isVisible());
    newsetup* form = open();
    // The index counts from 0, so this brings up the third page; the boxes have to be visible to
    // receive clicks and keys.
    form->pgfSetup->setCurrentIndex(2);
    clickBox(form->oSetStatusBar);
    clickBox(form->oSetClock);
    form->cmdOk->click();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(env->window.statusClock()->isVisible());
    // The clock must have its text as soon as it appears, not only after its next tick.
    EXPECT_FALSE(env->window.statusClock()->text().isEmpty());

    form = open(); // the boxes show what was stored: both ticked; the clock goes off alone
    form->pgfSetup->setCurrentIndex(2);
    ASSERT_TRUE(form->oSetClock->chkOnOff->isChecked());
    pressSpace(form->oSetClock); // from the keyboard this time
    form->cmdOk->click();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FALSE(env->window.statusClock()->isVisible());

    form = open();
    form->pgfSetup->setCurrentIndex(2);
    pressSpace(form->oSetStatusBar);
    form->cmdOk->click();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(stored("glSetStatusBar"), "OFF");
    EXPECT_EQ(stored("glSetClock"), "OFF");
}

TEST_F(NewSetup, AnUntouchedLowerCaseYesIsTickedAndStoredAgainAsItWas) {
    // An untouched box gives back the text it read, so "yes" is not turned into "YES" by OK.
    start("[Default Setup]\nglBeepOnSave=yes\ngcSetDate=BRITISH\n");
    newsetup* form = open();
    EXPECT_TRUE(form->oSetBeepOnSave->chkOnOff->isChecked());
    EXPECT_EQ(form->oDateList->cboList->value().toString(), "BRITISH");
    form->cmdOk->click();
    EXPECT_EQ(stored("glBeepOnSave"), "yes");
    EXPECT_EQ(stored("gcSetDate"), "BRITISH");
    EXPECT_TRUE(goSetup->lBeepOnSave);
}

TEST_F(NewSetup, EveryBoxShowsItsEntryAsTheProgramReadsIt) {
    // Only the whole words YES and ON count as on, in any case and with blanks around them;
    // YESTERDAY begins with YES and is still off. Empty text writes an entry with nothing after
    // the equals sign, while null writes no entry at all.
    const struct {
        const char* text; // the stored text; null: no entry
        bool on;
    } cases[] = {{"YES", true}, {"yes", true}, {" Yes ", true}, {"On", true},   {"NO", false},
                 {"off", false}, {"YESTERDAY", false}, {"maybe", false}, {"", false}, {nullptr, false}};
    // Ties each box to its entry and to the CSetup flag read from the same entry, so that dialog
    // and program can be held to one expected value.
    const struct {
        conoff* newsetup::*member;
        const char* entry;
        bool CSetup::*flag;
    } boxes[] = {
        {&newsetup::oSetBeepOnSave, "glBeepOnSave", &CSetup::lBeepOnSave},
        {&newsetup::oSetMsgOnSave, "glMsgOnSave", &CSetup::lMsgOnSave},
        {&newsetup::oSetNewOnEntry, "glNewOnEntry", &CSetup::lNewOnEntry},
        {&newsetup::oSetMsgOnDelete, "glMsgOnDelete", &CSetup::lMsgOnDelete},
        {&newsetup::oSetBeepOnDelete, "glBeepOnDelete", &CSetup::lBeepOnDelete},
        {&newsetup::oSetPromptOnExit, "glPromptOnExit", &CSetup::lPromptOnExit},
        {&newsetup::oSetAllowForceUpdates, "glAllowForceUpdates", &CSetup::lAllowForceUpdates},
        {&newsetup::oSetListForm, "glListForm", &CSetup::lListForm},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "<missing>");
        QByteArray section = "[Default Setup]\n";
        if (c.text)
            for (const auto& b : boxes) section += QByteArray(b.entry) + "=" + c.text + "\n";
        // The old application must be gone before start builds the next one: a plain assignment
        // would construct the new object while the old one still exists.
        env.reset();
        start(section);
        newsetup* form = open();
        for (const auto& b : boxes) {
            SCOPED_TRACE(b.entry);
            EXPECT_EQ(goSetup->*b.flag, c.on);
            EXPECT_EQ((form->*b.member)->chkOnOff->isChecked(), c.on);
        }
        form->cmdCancel->click();
    }
}

TEST_F(NewSetup, TickingExitOnSaveAndLeavingItUnticksNewRecordOnSave) {
    start("[Default Setup]\nglNewOnSave=YES\nglExitOnSave=NO\n");
    newsetup* form = open();
    ASSERT_TRUE(form->oSetNewOnSave->chkOnOff->isChecked());
    form->oSetExitOnSave->chkOnOff->setFocus();
    clickBox(form->oSetExitOnSave);
    // Ticking alone changes nothing. The other box is cleared only when the focus leaves this one,
    // which the next step causes.
    EXPECT_TRUE(form->oSetNewOnSave->chkOnOff->isChecked());
    form->oSetPromptOnExit->chkOnOff->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(form->oSetNewOnSave->chkOnOff->isChecked());
    form->cmdOk->click();
    EXPECT_EQ(stored("glNewOnSave"), "NO");
    EXPECT_EQ(stored("glExitOnSave"), "YES");
    EXPECT_TRUE(goSetup->lExitOnSave);
    EXPECT_FALSE(goSetup->lNewOnSave);
}

TEST_F(NewSetup, BothStoredYesAndLeftUntouchedAreStoredAgainAsTheyAre) {
    // The two options exclude each other only through the user's action on the box, so opening the
    // form and pressing OK must not resolve a stored conflict.
    start("[Default Setup]\nglNewOnSave=YES\nglExitOnSave=YES\n");
    newsetup* form = open();
    form->cmdOk->click();
    EXPECT_EQ(stored("glNewOnSave"), "YES");
    EXPECT_EQ(stored("glExitOnSave"), "YES");
}

TEST_F(NewSetup, TheHelpTextFollowsTheFocus) {
    start();
    newsetup* form = open();
    form->oSetBeepOnSave->chkOnOff->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(form->edtComment->toPlainText(),
              "Gives a small beep when the save button is pressed from the toolbar.");
    // The date list is on the third page, and a control on a hidden page cannot take the focus.
    form->pgfSetup->setCurrentIndex(2);
    form->oDateList->cboList->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(form->edtComment->toPlainText().startsWith("Select the format for the date"));
    // The button has no help text of its own, so the comment must be emptied and not keep the date
    // list's text.
    form->cmdOk->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(form->edtComment->toPlainText(), "");
    form->cmdCancel->click();
}

TEST_F(NewSetup, CancelAfterChangesStoresAndAppliesNothing) {
    start("[Default Setup]\nglBeepOnSave=NO\n");
    rt::env::set("BELL", "ON");
    const QByteArray before = setupSection();
    newsetup* form = open();
    clickBox(form->oSetBeepOnSave);
    form->pgfSetup->setCurrentIndex(2);
    clickBox(form->oSetBeep);
    // Proves that both clicks reached the controls; without this, the checks after Cancel would
    // pass even if nothing had been changed.
    ASSERT_EQ(form->oSetBeep->cpreferencevalue, "ON");
    ASSERT_EQ(form->oSetBeepOnSave->cpreferencevalue, "YES");
    form->cmdCancel->click();
    EXPECT_EQ(setupSection(), before);
    EXPECT_FALSE(goSetup->lBeepOnSave);
    EXPECT_EQ(rt::env::get("BELL"), "ON");
}

TEST_F(NewSetup, OpenedByNameEscClosesItAndStoresNothing) {
    start();
    const QByteArray before = setupSection();
    // Queued before DoForm, so that it runs from the event loop while DoForm still has the form
    // open. The test holds no pointer to that form and has to look for it among the top-level
    // widgets.
    QTimer::singleShot(0, qApp, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<newsetup*>(w); f && f->isVisible()) {
                QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                // sendEvent delivers at once, so an event on the stack is enough. It goes to the
                // form itself and not to the control with the focus.
                QApplication::sendEvent(f, &esc);
            }
    });
    DoForm("newsetup");
    EXPECT_EQ(setupSection(), before);
    EXPECT_EQ(stored("glBeepOnSave"), "<missing>");
}

} // namespace
