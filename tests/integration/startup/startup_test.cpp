// The program started in-process from a copy of the real run tree, with the UI test doubles:
// what it shows, how it ends, and that it leaves the environment as it found it.
#include "admin/passwordform.h"
#include "admin/storedpassword.h"
#include "controls/exitform.h"
#include "core/app/capplication.h"
#include "core/app/mainmenusystem.h"
#include "core/basecontrols/ccommandbutton.h"
#include "core/basecontrols/ctextbox.h"
#include "core/settings/csetup.h"
#include "forms/cbaseform.h"
#include "platform/data/database.h"
#include "platform/env/setcommand.h"
#include "platform/error.h"
#include "platform/fs/paths.h"
#include "platform/fs/searchpath.h"
#include "platform/object/classregistry.h"
#include "platform/object/modulelist.h"
#include "platform/table/freetable.h"
#include "platform/ui/eventloop.h"
#include "platform/ui/keyboardbuffer.h"
#include "platform/ui/mainwindow.h"
#include "platform/ui/scriptedui.h"
#include "progs/startup.h"
#include "support/qt_print.h"
#include "support/runtreecopy.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// What the program writes on its standard error while this lives: the descriptor itself, as
// the script or service that started the program reads it.
class StderrCapture {
public:
    StderrCapture() {
        std::fflush(stderr);
        if (!m_file.open()) return;
        m_saved = ::dup(2);
        ::dup2(m_file.handle(), 2);
    }
    ~StderrCapture() { release(); }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;
    QString text() {
        release();
        m_file.seek(0);
        return QString::fromLocal8Bit(m_file.readAll());
    }

private:
    void release() {
        if (m_saved < 0) return;
        std::fflush(stderr);
        ::dup2(m_saved, 2);
        ::close(m_saved);
        m_saved = -1;
    }
    QTemporaryFile m_file;
    int m_saved = -1;
};

// What the running program showed, taken while its event loop ran.
struct Seen {
    bool ran = false;
    QString caption;
    QStringList pads;
    bool picture = false;
    QString deleted, path, classLibs;
    QStringList creatable; // of the classes a running program is asked to make by name
};

// The environment a run must leave as it found it.
struct Environment {
    QString folder = rt::env::get("DEFAULT");
    QString path = rt::env::get("PATH");
    QString deleted = rt::env::get("DELETED");
    QString date = rt::env::get("DATE");
    QString rollover = rt::env::get("ROLLOVER");
    QString classLibs = rt::env::get("CLASSLIB");
    QString procedures = rt::env::get("PROCEDURE");
    QString talk = rt::env::get("TALK");
    bool operator==(const Environment&) const = default;
};

struct StartupRun : ::testing::Test {
    RunTreeCopy tree;
    rt::ui::ScriptedUi ui;
    Environment before;
    Seen seen;
    int status = -1;   // the program's exit status
    QString errors;    // what it wrote on stderr

    void TearDown() override { rt::ui::KeyboardBuffer::instance().clear(); }

    // Runs the program; `whileRunning` runs once its event loop has started.
    void start(std::function<void()> whileRunning) {
        // A timer of this run only: one that never fired must not fire in the next run. It
        // waits for the main event loop itself, not a dialog's (the start-up login's) before it.
        QTimer timer;
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [this, whileRunning, &timer] {
            if (!rt::ui::EventLoop::isReading() || rt::ui::EventLoop::depth() != 1) return;
            timer.stop();
            auto* window = rt::ui::MainWindow::instance();
            seen.ran = true;
            seen.caption = window->windowTitle();
            seen.pads = mainMenuSystem().padNames();
            seen.picture = window->backgroundPicture() && !window->backgroundPicture()->pixmap().isNull();
            seen.deleted = rt::env::get("DELETED");
            seen.path = rt::env::get("PATH");
            seen.classLibs = rt::env::get("CLASSLIB");
            for (const char* name : {"cLabel", "ctextbox", "cnavtoolbar", "FldValidation"})
                if (rt::ClassRegistry::instance().exists(QString::fromLatin1(name)))
                    seen.creatable << QString::fromLatin1(name);
            whileRunning();
        });
        timer.start();
        StderrCapture capture;
        status = qvmain();
        errors = capture.text();
    }

    static void pressAltF4() { rt::ui::KeyboardBuffer::instance().push(Qt::ALT | Qt::Key_F4); }

    // Clicks a button of the exit dialog as soon as it is shown.
    static void answerExitForm(const char* button, bool* answered = nullptr) {
        auto* timer = new QTimer(qApp);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, button, answered] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* form = qobject_cast<ExitForm*>(w); form && form->isVisible()) {
                    timer->deleteLater();
                    form->findChild<QPushButton*>(QString::fromLatin1(button))->click();
                    if (answered) *answered = true;
                    return;
                }
        });
        timer->start(10);
    }

    // Runs then() from the event loop it was asked from once the exit form is answered and its
    // own loop has ended, however slowly the machine closes it: a timer that fires inside the
    // form's loop waits on.
    static void afterExitForm(const bool* answered, std::function<void()> then) {
        auto* timer = new QTimer(qApp);
        const int level = QThread::currentThread()->loopLevel();
        QObject::connect(timer, &QTimer::timeout, timer, [timer, answered, then, level] {
            if (!*answered || QThread::currentThread()->loopLevel() > level) return;
            timer->deleteLater();
            then();
        });
        timer->start(20);
    }

    // The lines the program itself wrote on stderr: Qt's notes on the offscreen platform and
    // QTest's on the key whose handler failed aside.
    QStringList errorLines() const {
        static const char* const notOurs[] = {"This plugin does not support", "QStandardPaths:",
                                              "Keyboard event not accepted"};
        QStringList own;
        for (const QString& line : errors.split('\n', Qt::SkipEmptyParts)) {
            bool qt = false;
            for (const char* prefix : notOurs) qt = qt || line.startsWith(QLatin1String(prefix));
            if (!qt) own << line;
        }
        return own;
    }

    QStringList messages() const {
        QStringList texts;
        for (const auto& m : ui.messageBox.shown()) texts << m.text;
        return texts;
    }
};

TEST_F(StartupRun, ShowsTheMainWindowWithItsMenuAndEndsThroughFileExit) {
    start(pressAltF4);
    ASSERT_TRUE(seen.ran);
    EXPECT_EQ(seen.caption, "QV Traffic Safety Benefits");
    EXPECT_EQ(seen.pads, (QStringList{"file", "edit", "modules", "window", "help"}));
    EXPECT_TRUE(seen.picture);
    EXPECT_EQ(seen.deleted, "ON");
    EXPECT_TRUE(seen.path.contains("METADATA"));
    EXPECT_EQ(seen.classLibs,
              "libs\\ccontrls.vcx,libs\\core.vcx,libs\\forms.vcx,libs\\controls.vcx,libs\\analysis.vcx,libs\\admin.vcx,"
              "libs\\housing.vcx");
    EXPECT_EQ(seen.creatable, (QStringList{"cLabel", "ctextbox", "cnavtoolbar", "FldValidation"}));
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
    EXPECT_EQ(goApp, nullptr);
    EXPECT_EQ(goSetup, nullptr);
    EXPECT_EQ(Environment(), before);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(errorLines(), QStringList());
}

TEST_F(StartupRun, ExitAsksQuitApplicationWhenThePromptSettingIsOn) {
    tree.write("QV.ini", "\n[Default Setup]\nglPromptOnExit=YES\n");
    int exitForms = 0;
    start([&] {
        // Cancel first: the program goes on and the next exit asks again; then OK.
        static bool cancelled;
        cancelled = false;
        answerExitForm("cmdCancel", &cancelled);
        pressAltF4();
        afterExitForm(&cancelled, [&] {
            EXPECT_NE(goApp, nullptr) << "the cancelled exit ended the run";
            EXPECT_TRUE(goSetup && goSetup->lPromptOnExit);
            ++exitForms;
            answerExitForm("cmdOK");
            pressAltF4();
        });
    });
    EXPECT_EQ(exitForms, 1);
    EXPECT_EQ(goApp, nullptr);
    EXPECT_EQ(Environment(), before);
}

TEST_F(StartupRun, TheWindowsCloseBoxTakesTheExitPath) {
    tree.write("QV.ini", "\n[Default Setup]\nglPromptOnExit=YES\n");
    bool dialogShown = false;
    int quitAsked = 0;
    start([&] {
        static bool closed;
        closed = false;
        auto* timer = new QTimer(qApp);
        QObject::connect(timer, &QTimer::timeout, timer, [&dialogShown, timer] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* form = qobject_cast<ExitForm*>(w); form && form->isVisible()) {
                    dialogShown = true;
                    timer->deleteLater();
                    form->close(); // the dialog's own close box: Cancel, so the program goes on
                    closed = true;
                }
        });
        timer->start(10);
        rt::ui::MainWindow::instance()->close();
        afterExitForm(&closed, [&] {
            EXPECT_NE(goApp, nullptr) << "the dialog's close box ended the run";
            ++quitAsked;
            answerExitForm("cmdOK");
            rt::ui::MainWindow::instance()->close();
        });
    });
    EXPECT_TRUE(dialogShown);
    EXPECT_EQ(quitAsked, 1);
    EXPECT_EQ(goApp, nullptr);
}

TEST_F(StartupRun, DebugMarkerAddsToTheCaption) {
    tree.write("DEBUG.TXT", "");
    QString debugSetting;
    start([&] {
        debugSetting = rt::env::get("DEBUG");
        pressAltF4();
    });
    EXPECT_EQ(seen.caption, "QV Traffic Safety Benefits - Debug");
    EXPECT_EQ(debugSetting, "ON");
}

TEST_F(StartupRun, WithoutTheCatalogueItBeepsSaysSoAndEnds) {
    QFile::remove(tree.file("METADATA/METADATA.DBF"));
    start([] { ADD_FAILURE() << "the event loop ran"; });
    EXPECT_FALSE(seen.ran);
    EXPECT_EQ(ui.beeper.beeps(), 1);
    ASSERT_EQ(ui.messageBox.shown().size(), 1);
    EXPECT_EQ(ui.messageBox.last().text, "Could not find METADATA\\METADATA.DBF. Cannot continue.");
    EXPECT_EQ(ui.messageBox.last().style, 48);
    EXPECT_EQ(ui.messageBox.last().title, "QV Traffic Safety Benefits");
    EXPECT_EQ(Environment(), before);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(errorLines(), QStringList{"Could not find METADATA\\METADATA.DBF. Cannot continue."});
}

TEST_F(StartupRun, AProcedureFileThatMatchesNoModuleIsReportedAndTheStartGoesOn) {
    {
        rt::FreeTable catalogue;
        catalogue.open(tree.file("METADATA/METADATA.DBF"));
        catalogue.append({{"name", rt::Value::memo(QStringLiteral("progs/nosuch.prg") + QChar(0))},
                          {"type", rt::Value("P")}});
        catalogue.append({{"name", rt::Value::memo(QStringLiteral("CUSTOM\\missing.prg") + QChar(0))},
                          {"type", rt::Value("P")}});
    }
    start(pressAltF4);
    EXPECT_TRUE(seen.ran);
    const QString parent = QFileInfo(tree.path()).path();
    EXPECT_EQ(messages(), QStringList{parent + "\\COMMFILE\\PROCLIB\\nosuch File Not FOUND."});
    EXPECT_EQ(ui.messageBox.last().style, 0);
}

TEST_F(StartupRun, AClassLibraryThatMatchesNoModuleEndsTheRunThroughTheErrorHandler) {
    {
        rt::FreeTable catalogue;
        catalogue.open(tree.file("METADATA/METADATA.DBF"));
        catalogue.append({{"name", rt::Value::memo(QStringLiteral("libs\\nosuch.vcx") + QChar(0))},
                          {"type", rt::Value("V")}});
    }
    start([] { ADD_FAILURE() << "the event loop ran"; });
    EXPECT_FALSE(seen.ran);
    ASSERT_EQ(ui.messageBox.shown().size(), 1);
    EXPECT_TRUE(ui.messageBox.last().text.startsWith("System Error!  Error # - 1, ")) << ui.messageBox.last().text.toStdString();
    EXPECT_EQ(Environment(), before);
}

// The message and the log name the routine that raised the error and the line it did so at, not
// the error's parameter.
TEST_F(StartupRun, AnErrorOfAnEventHandlerIsShownLoggedAndEndsTheRunWithoutTheExitQuestion) {
    tree.write("QV.ini", "\n[Default Setup]\nglPromptOnExit=YES\n");
    const rt::Error error(rt::errc::VariableNotFound, "Variable 'LNX' is not found.", "FRMX");
    const int line = __LINE__ - 1;
    const QString routine =
        "{anonymous}::StartupRun_AnErrorOfAnEventHandlerIsShownLoggedAndEndsTheRunWithoutTheExitQuestion_Test::TestBody";
    start([&error] { throw error; });
    ASSERT_EQ(ui.messageBox.shown().size(), 1);
    EXPECT_EQ(ui.messageBox.last().text,
              QString("System Error!  Error # - 12, Message - Variable 'LNX' is not found., Line # - %1, "
                      "Program - %2").arg(line).arg(routine));
    EXPECT_EQ(ui.messageBox.last().style, 16);
    rt::FreeTable log;
    log.open(tree.file("Errors.dbf"), rt::FreeTable::Access::Shared, true);
    ASSERT_EQ(log.recordCount(), 1);
    log.go(1);
    EXPECT_EQ(log.value("nerrorno").toDouble(), 12);
    EXPECT_EQ(log.value("mmessage").toString(), "Variable 'LNX' is not found.");
    EXPECT_EQ(log.value("mprogram").toString(), routine);
    EXPECT_EQ(log.value("nlineno").toDouble(), line);
    EXPECT_EQ(log.value("ddate").toDate(), QDate::currentDate());
    EXPECT_EQ(log.value("ctime").toString().size(), 8);
    EXPECT_EQ(goApp, nullptr);
    EXPECT_EQ(Environment(), before);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(errorLines(), QStringList{ui.messageBox.last().text});
}

// A bar of the main menu that meets a form class the installation does not have, chosen from the
// keyboard on the real main window: the error is shown, logged and written on stderr, and the
// program ends with a status that says it failed.
TEST_F(StartupRun, AFatalErrorFromTheMenuEndsTheProgramWithAFailureStatus) {
    {
        // The installation lacks the analysis class library, so the Velkar bar meets a form class
        // the program cannot make.
        rt::FreeTable catalogue;
        catalogue.open(tree.file("METADATA/METADATA.DBF"));
        for (qint64 n = 1; n <= catalogue.recordCount(); ++n) {
            catalogue.go(n);
            if (catalogue.value("name").toString().contains("analysis.vcx", Qt::CaseInsensitive))
                catalogue.deleteRecord();
        }
    }
    bool popupShown = false;
    start([&] {
        auto* window = rt::ui::MainWindow::instance();
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window)) return pressAltF4();
        QTest::keyClick(window, Qt::Key_T, Qt::AltModifier); // Modules
        QMenu* modules = mainMenuSystem().popup("modules");
        popupShown = QTest::qWaitFor([&] { return modules->isVisible(); }, 2000);
        if (!popupShown) return pressAltF4();
        QTest::keyClick(modules, Qt::Key_V); // Velkar
    });
    ASSERT_TRUE(popupShown);
    // The class registry raised it: the message names that routine and its line, not the class.
    ASSERT_EQ(messages().size(), 1);
    const QString shown = messages().first();
    const QRegularExpressionMatch m =
        QRegularExpression("^System Error!  Error # - 1733, Message - Class definition VELKARFORM is not "
                           "found\\., Line # - (\\d+), Program - rt::ClassRegistry::create$")
            .match(shown);
    ASSERT_TRUE(m.hasMatch()) << shown.toStdString();
    EXPECT_GT(m.captured(1).toInt(), 0);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(errorLines(), QStringList{shown});
    rt::FreeTable log;
    log.open(tree.file("Errors.dbf"), rt::FreeTable::Access::Shared, true);
    ASSERT_EQ(log.recordCount(), 1);
    log.go(1);
    EXPECT_EQ(log.value("mprogram").toString(), "rt::ClassRegistry::create");
    EXPECT_EQ(log.value("nlineno").toDouble(), m.captured(1).toInt());
    EXPECT_EQ(goApp, nullptr);
    EXPECT_EQ(Environment(), before);
}

TEST_F(StartupRun, ErrorOf1709IsShownAndTheRunGoesOn) {
    start([] {
        QTimer::singleShot(0, qApp, [] { pressAltF4(); });
        throw rt::Error(rt::errc::DatabaseInUse, "Database is in use");
    });
    EXPECT_EQ(messages(), QStringList{"Database is being using by someone else."});
    EXPECT_EQ(ui.messageBox.last().style, 16);
}

// The start-up login of an installation that has turned its login on.
struct LoginCase {
    const char* name;
    const char* analystPassword;                         // nullptr: the user keeps none
    const char* masterPassword;                          // nullptr: none in QV.ini
    QList<std::pair<const char*, const char*>> attempts; // typed in turn; then Cancel if still open
    bool asked;                                          // the login came before the main menu
    bool ran;                                            // the main menu's event loop ran
    const char* user;                                    // goApp->cuserid while it ran
    bool master;                                         // goApp->lmasteruser while it ran
    const char* error;                                   // the line on stderr, or nullptr
};

struct StartupLogin : StartupRun, ::testing::WithParamInterface<LoginCase> {
    // Answers the start-up login as soon as it shows, through its boxes and buttons.
    void answerLogin(const LoginCase& c) {
        QTimer* timer = &loginWatch;
        QObject::connect(timer, &QTimer::timeout, timer, [this, timer, c] {
            auto* form = dynamic_cast<PasswordForm*>(CBaseForm::activeform());
            if (!form || !form->isVisible()) return;
            timer->stop();
            asked = true;
            padsAtLogin = mainMenuSystem().padNames();
            form->activateWindow();
            QTest::qWaitForWindowActive(form);
            const QPointer<PasswordForm> alive(form);
            for (const auto& [id, password] : c.attempts) {
                if (!alive || !alive->isVisible()) break;
                for (auto [box, text] :
                     {std::pair{form->txtUserId, id}, std::pair{form->txtPassword, password}}) {
                    box->setFocus();
                    box->selectAll();
                    QTest::keyClicks(box, QString::fromUtf8(text));
                    QTest::keyClick(box, Qt::Key_Tab);
                }
                QTest::mouseClick(form->cmdOk, Qt::LeftButton);
            }
            if (alive && alive->isVisible()) QTest::mouseClick(form->cmdCancle, Qt::LeftButton);
        });
        timer->start(5);
    }
    bool asked = false;
    QStringList padsAtLogin;
    QTimer loginWatch; // of this test alone: it goes with the test, shown a login or not
};

TEST_P(StartupLogin, AnInstallationWithPasswordsAsksForTheLoginBeforeItsMenu) {
    const LoginCase& c = GetParam();
    if (c.analystPassword) {
        auto db = rt::Database::open(tree.file("DATA/TARVO.DBC"));
        auto st =
            db->connection().prepare("UPDATE UserMast SET cuserpass = ? WHERE cuserid = 'ANALYST'");
        st->bind(1, rt::Value(StoredPassword::make(QString::fromUtf8(c.analystPassword))));
        st->execute();
    }
    if (c.masterPassword)
        tree.write("QV.ini",
                   "\n[Security]\nMaster Password=" +
                       StoredPassword::make(QString::fromUtf8(c.masterPassword)).toUtf8() + "\n");
    answerLogin(c);
    QString user;
    bool master = false;
    start([&] {
        user = goApp->cuserid;
        master = goApp->lmasteruser;
        pressAltF4();
    });
    EXPECT_EQ(asked, c.asked);
    if (c.asked) {
        EXPECT_EQ(padsAtLogin, QStringList()); // no main menu yet
    }
    EXPECT_EQ(seen.ran, c.ran);
    if (c.ran) {
        EXPECT_EQ(user, QString::fromUtf8(c.user));
        EXPECT_EQ(master, c.master);
    }
    EXPECT_EQ(status, c.error ? 1 : 0);
    EXPECT_EQ(errorLines(), c.error ? QStringList{c.error} : QStringList());
    EXPECT_EQ(goApp, nullptr);
    EXPECT_EQ(Environment(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartupLogin,
    ::testing::Values(LoginCase{"no password anywhere: the run is the master's",
                                nullptr,
                                nullptr,
                                {},
                                false,
                                true,
                                "",
                                true,
                                nullptr},
                      LoginCase{"a user's password: he logs in",
                                "pw",
                                nullptr,
                                {{"analyst", "pw"}},
                                true,
                                true,
                                "ANALYST",
                                false,
                                nullptr},
                      LoginCase{"a wrong attempt, then the right one",
                                "pw",
                                nullptr,
                                {{"analyst", "no"}, {"analyst", "pw"}},
                                true,
                                true,
                                "ANALYST",
                                false,
                                nullptr},
                      LoginCase{"the master password alone: the master login",
                                nullptr,
                                "key",
                                {{"", "key"}},
                                true,
                                true,
                                "",
                                true,
                                nullptr},
                      LoginCase{"cancelled",
                                "pw",
                                nullptr,
                                {},
                                true,
                                false,
                                "",
                                false,
                                "The login was cancelled or did not pass: the program ends."},
                      LoginCase{"a failed attempt, then cancelled",
                                "pw",
                                nullptr,
                                {{"analyst", "no"}},
                                true,
                                false,
                                "",
                                false,
                                "The login was cancelled or did not pass: the program ends."},
                      LoginCase{"three failed attempts",
                                "pw",
                                nullptr,
                                {{"analyst", "a"}, {"analyst", "b"}, {"analyst", "c"}},
                                true,
                                false,
                                "",
                                false,
                                "The login failed too many times: the program ends."}),
    [](const ::testing::TestParamInfo<LoginCase>& info) {
        return "Case" + std::to_string(info.index);
    });

TEST_F(StartupRun, AnInstallationWithoutPasswordsEndsAtItsMenuWhenToldToEndWhenReady) {
    qputenv(kExitWhenReadyVariable, "1");
    bool loginShown = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (dynamic_cast<PasswordForm*>(CBaseForm::activeform())) loginShown = true;
    });
    watch.start(1);
    StderrCapture capture;
    status = qvmain();
    errors = capture.text();
    qunsetenv(kExitWhenReadyVariable);
    EXPECT_FALSE(loginShown);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(errorLines(), QStringList());
    EXPECT_EQ(goApp, nullptr);
}

} // namespace
