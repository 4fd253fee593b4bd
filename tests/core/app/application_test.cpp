// The application object: its children, its data settings, the century roll-over of its loop and
// the exit, which asks the open forms and may be refused.
#include "controls/exitform.h"
#include "core/app/capplication.h"
#include "core/app/doform.h"
#include "core/settings/cglobalenvironment.h"
#include "platform/env/setcommand.h"
#include "platform/ui/eventloop.h"
#include "platform/ui/form.h"
#include "platform/value/datesettings.h"
#include "support/appfixture.h"
#include "support/qt_print.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

// A form that counts the questions it is asked and answers as told.
class AskedForm : public rt::ui::Form {
public:
    // The answer is a plain member, not a constant, so a test can turn a refusing form into a
    // consenting one between two exits.
    explicit AskedForm(bool consent) : consent(consent) {}
    bool initForm(const std::optional<QVariant>&) override { return true; }
    void showForm() override {}
    // The question is counted before the answer is given, so a refusal counts too and asked tells
    // how often the exit reached this form.
    bool queryUnload() override {
        ++asked;
        return consent;
    }
    // Records the release without destroying anything: the forms live on the test's stack and
    // their fields are read after the exit has let go of them.
    void releaseForm() override { released = true; }
    bool consent;
    int asked = 0;
    bool released = false;
};

class ToolbarForm : public AskedForm {
public:
    // It would refuse if it were asked, so an exit that treated a toolbar as a form could not
    // complete, and the second cleanup of the exit test would fail.
    ToolbarForm() : AskedForm(false) {}
    bool isToolbar() const override { return true; }
};

using Application = AppFixture;

TEST_F(Application, ChildrenAreFoundByNameOrClass) {
    QObject* forms = goApp->get(QString("oforms"));
    ASSERT_NE(forms, nullptr);
    // The object's own name and its class name lead to the same child, compared by pointer, so a
    // second object of that class would not pass.
    EXPECT_EQ(forms, goApp->get(QString("CReferenceCollection")));
    EXPECT_EQ(forms, goApp->oForms());
    EXPECT_TRUE(qobject_cast<CGlobalEnvironment*>(goApp->oEnvironment()));
    EXPECT_NE(goApp->oToolbars(), nullptr);
    EXPECT_NE(goApp->oPathTools(), nullptr);
    EXPECT_EQ(goApp->getobjectcount(), 4);
}

TEST_F(Application, SettingsAreTextOfTheProgramsSettingsFile) {
    // The default handed in is the opposite of the expected answer, so a YES cannot have come from
    // the default.
    EXPECT_EQ(goApp->getsetting("Data Settings", "Use Local Data", "NO"), "YES");
    // A missing entry gives empty text when no default is passed, and the default itself when
    // there is one, as the next check shows.
    EXPECT_EQ(goApp->getsetting("Data Settings", "Nothing"), "");
    EXPECT_EQ(goApp->getsetting("Data Settings", "Nothing", "X"), "X");
    EXPECT_TRUE(goApp->setsetting("Window Positions", "Exit", rt::Value("10,20")));
    EXPECT_EQ(goApp->getsetting("Window Positions", "Exit"), "10,20");
    EXPECT_TRUE(goApp->cinifile.endsWith("/QV.ini"));
    EXPECT_TRUE(goApp->llocaldata);
    EXPECT_EQ(goApp->cremotedatatype, "SQL");
}

TEST_F(Application, ExitStopsAtTheFirstFormThatRefusesAndAsksAgainNextTime) {
    // The exit meets the forms in the order they are declared here, so the refusing one must stand
    // between the other two to show both sides of the stop.
    AskedForm first(true), refusing(false), last(true);
    ToolbarForm toolbar;
    // With the prompt off no dialog opens, so cleanup goes on to the forms without waiting for an
    // answer.
    goSetup->lPromptOnExit = false;
    EXPECT_FALSE(goApp->cleanup());
    EXPECT_EQ(first.asked, 1);
    // A form that consented before the refusal stays released. That is also why it was asked once:
    // the second walk no longer meets it.
    EXPECT_TRUE(first.released);
    // Close All and then the framework's own walk ask it: both stop at its refusal.
    EXPECT_EQ(refusing.asked, 2);
    EXPECT_FALSE(refusing.released);
    EXPECT_EQ(last.asked, 0);
    EXPECT_EQ(toolbar.asked, 0);
    // A refused exit leaves the flag off, so the next cleanup does its work again instead of
    // taking the program for finished.
    EXPECT_FALSE(goApp->lisclean);
    refusing.consent = true;
    EXPECT_TRUE(goApp->cleanup());
    // Two questions from the refused exit and one from this exit make three. Having consented, the
    // form is released and the second walk does not ask it again.
    EXPECT_EQ(refusing.asked, 3);
    EXPECT_EQ(last.asked, 1);
    EXPECT_TRUE(last.released);
    EXPECT_TRUE(goApp->lisclean);
    EXPECT_EQ(goApp->oToolbars(), nullptr);
    EXPECT_EQ(toolbar.asked, 0);
}

TEST_F(Application, TheExitDialogsAnswerDecides) {
    goSetup->lPromptOnExit = true;
    // Esc presses Cancel: the program goes on and the flag is on again.
    QTimer::singleShot(0, qApp, [] {
        // cleanup does not return until the dialog is answered, so the answer has to come from a
        // timer that fires inside the dialog's event loop. The dialog belongs to no variable of
        // the test and is looked up among the top-level windows.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<ExitForm*>(w); f && f->isVisible()) {
                EXPECT_EQ(f->windowTitle(), "Exit");
                EXPECT_TRUE(f->cmdCancel->isDefault());
                QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                // sendEvent delivers the key before it returns, which is why the event may live on
                // the stack.
                QApplication::sendEvent(f, &esc);
            }
    });
    EXPECT_FALSE(goApp->cleanup());
    EXPECT_TRUE(goSetup->lPromptOnExit);
    EXPECT_FALSE(goApp->lisclean);
    // A modal dialog: the main toolbar is off while it is open, and on again afterwards.
    goApp->showtoolbar();
    auto* bar = qobject_cast<QWidget*>(goApp->oMainToolbar.data());
    ASSERT_TRUE(bar);
    QWidget* velkar = bar->findChild<QWidget*>(QStringLiteral("cmdVelkar"));
    ASSERT_TRUE(velkar);
    // Starts with the value that fails the test, so a timer that never finds the dialog is noticed
    // as well.
    bool enabledWhileOpen = true;
    QTimer::singleShot(0, qApp, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<ExitForm*>(w); f && f->isVisible()) {
                // The state must be read before the click, because the click ends the dialog and
                // the toolbar comes on again.
                enabledWhileOpen = velkar->isEnabled();
                f->cmdCancel->click();
            }
    });
    EXPECT_FALSE(goApp->cleanup());
    EXPECT_FALSE(enabledWhileOpen);
    EXPECT_TRUE(velkar->isEnabled());
    QTimer::singleShot(0, qApp, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<ExitForm*>(w); f && f->isVisible()) f->cmdOK->click();
    });
    EXPECT_TRUE(goApp->cleanup());
    // OK leaves the prompt flag off where Cancel left it on, so the flag tells the two answers
    // apart just as the result of cleanup does.
    EXPECT_FALSE(goSetup->lPromptOnExit);
    EXPECT_TRUE(goApp->lisclean);
}

// The dialog's close box answers as Cancel does: the program goes on and the next exit asks
// again; only OK quits.
TEST_F(Application, TheExitDialogsCloseBoxKeepsTheProgramRunning) {
    goSetup->lPromptOnExit = true;
    // close() gives true when the window accepts being closed. Starting from false also catches a
    // dialog that was never shown.
    bool closed = false;
    QTimer::singleShot(0, qApp, [&closed] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<ExitForm*>(w); f && f->isVisible()) closed = f->close();
    });
    EXPECT_FALSE(goApp->cleanup());
    EXPECT_TRUE(closed);
    EXPECT_TRUE(goSetup->lPromptOnExit);
    EXPECT_FALSE(goApp->lisclean);
    // Needed beside the result: a cleanup that skipped the dialog would also return true, and this
    // flag proves that the question was put again.
    bool asked = false;
    QTimer::singleShot(0, qApp, [&asked] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<ExitForm*>(w); f && f->isVisible()) {
                asked = true;
                f->cmdOK->click();
            }
    });
    EXPECT_TRUE(goApp->cleanup());
    EXPECT_TRUE(asked);
    EXPECT_TRUE(goApp->lisclean);
}

TEST_F(Application, ASecondCleanupThroughDestroyIsHarmless) {
    AskedForm form(true);
    ASSERT_TRUE(goApp->cleanup());
    goApp->Destroy();
    // The one question comes from cleanup. Destroy finds the application already clean and must
    // not walk the forms a second time.
    EXPECT_EQ(form.asked, 1);
}

TEST_F(Application, MainToolbarButtonsOfFormsTheUserMayNotOpenAreHidden) {
    auto* bar = new QToolBar(window.get());
    auto* velkar = new QToolButton(bar);
    // The blanks and the small letters are deliberate: the name matches VELKARFORM in the rights
    // list only when it is trimmed and compared without regard to case.
    velkar->setProperty("cformname", " velkarform ");
    auto* drumsey = new QToolButton(bar);
    drumsey->setProperty("cformname", "DrumseyForm");
    auto* exit = new QToolButton(bar);
    goApp->oMainToolbar = bar;
    // The rights list counts for ordinary users. Once the master flag is set below, the same
    // refresh shows the velkar button although its entry still says false.
    goApp->lmasteruser = false;
    goApp->aForms = {{"VELKARFORM", false}, {"DRUMSEYFORM", true}};
    // Hidden beforehand, so a refresh that showed every button without a form name would be
    // caught.
    exit->setVisible(false);
    goApp->refreshmaintoolbar();
    // isHidden tells the button's own state, whereas isVisible would also depend on the bar and
    // the window being on screen.
    EXPECT_TRUE(velkar->isHidden());
    EXPECT_FALSE(drumsey->isHidden());
    EXPECT_TRUE(exit->isHidden()); // no form name: left as it was
    goApp->lmasteruser = true;
    goApp->refreshmaintoolbar();
    EXPECT_FALSE(velkar->isHidden());
}

struct RolloverCase {
    const char* settings;
    int rollover;
};

struct ApplicationLoop : AppFixture, ::testing::WithParamInterface<RolloverCase> {
    // Each case hands its text to the fixture as part of the settings, so the application reads it
    // on its normal way and nothing is set by hand afterwards.
    QByteArray extraSettings() const override { return GetParam().settings; }
};

TEST_P(ApplicationLoop, TheLoopCompletesTwoDigitYearsWithTheStoredRollover) {
    // No case expects -1, so the check fails if the timer never ran inside the loop.
    int rollover = -1;
    QTimer::singleShot(0, qApp, [&] {
        // The rollover has to be read while the loop runs and before cleanup, which ends the loop
        // and gives up the program's settings.
        rollover = rt::currentDateSettings().rollover;
        goApp->cleanup();
    });
    goApp->Do();
    EXPECT_EQ(rollover, GetParam().rollover);
    const int r = GetParam().rollover;
    rt::DateSettings d = rt::currentDateSettings();
    // The loop is over here, so the rollover is put into a copy by hand. With 25, year 24 becomes
    // 2024 and year 25 becomes 1925; with 5, the border lies between 2004 and 1905.
    d.rollover = r;
    EXPECT_EQ(d.completeYear(r - 1), 2000 + r - 1);
    EXPECT_EQ(d.completeYear(r), 1900 + r);
}

INSTANTIATE_TEST_SUITE_P(Settings, ApplicationLoop,
                         ::testing::Values(RolloverCase{"", 5},
                                           RolloverCase{"[Default Setup]\ngnCenturnRollOver=25\n", 25}));

// An empty text stands for a settings file without the entry, not for an entry with an empty
// value.
struct LocalDataCase {
    const char* text;
    bool local;
};

class UseLocalData : public ::testing::TestWithParam<LocalDataCase> {};

TEST_P(UseLocalData, OnlyYesInAnyCaseMeansLocalData) {
    // The fixture is run by hand because the settings file must be rewritten after the run tree
    // exists and before SetUp reads it. TestBody is there only because gtest declares it pure
    // virtual.
    struct Run : AppFixture {
        void TestBody() override {}
    } run;
    {
        // Truncating drops all other settings of the file. The block around it closes the file, so
        // the text is on disk before the application starts.
        QFile ini(run.tree->file("QV.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        if (*GetParam().text) ini.write(QByteArray("[Data Settings]\nUse Local Data=") + GetParam().text + "\n");
    }
    if (GetParam().local) {
        run.SetUp();
        EXPECT_TRUE(goApp->llocaldata);
        EXPECT_TRUE(run.ui.messageBox.shown().isEmpty());
    } else {
        // Remote data cannot be connected yet: the program ends with the connection message.
        EXPECT_THROW(run.SetUp(), rt::ui::ProgramCancelled);
        EXPECT_EQ(run.ui.messageBox.last().text, "Error while connecting to remote data");
        // SetUp was left by an exception, so the application is let go here, before TearDown runs.
        run.app.reset();
    }
    run.TearDown();
}

INSTANTIATE_TEST_SUITE_P(Texts, UseLocalData,
                         ::testing::Values(LocalDataCase{"yes", true}, LocalDataCase{"", true},
                                           LocalDataCase{"Y", false}, LocalDataCase{"NO", false}));

} // namespace
