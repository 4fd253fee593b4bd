// The main menu: every pad and bar with its prompt, shortcut, message and skip condition, and
// what the bars do.
#include "core/app/mainmenusystem.h"
#include "menus/qvmenu.h"
#include "platform/data/database.h"
#include "platform/error.h"
#include "platform/object/classregistry.h"
#include "platform/object/modulelist.h"
#include "platform/report/fakeprinterdialog.h"
#include "platform/report/reportprinter.h"
#include "platform/ui/fakehelpservice.h"
#include "platform/ui/form.h"
#include "platform/ui/helpservice.h"
#include "platform/ui/keyboardbuffer.h"
#include "support/appfixture.h"
#include "support/cupsqueue.h"
#include "support/qt_print.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QMenu>
#include <QMenuBar>

namespace {

// Each test starts from a menu that QVMENU() has just built on the application set up by
// AppFixture. The tests then read and trigger the actions in mainMenuSystem() directly, so most of
// them never open a popup.
struct QvMenu : AppFixture {
    void SetUp() override {
        AppFixture::SetUp();
        QVMENU();
    }
    void TearDown() override {
        // The keyboard buffer is one instance for the whole process. A key that a test left
        // undelivered, such as a waiting ALT+F4, would otherwise be delivered in a later test.
        rt::ui::KeyboardBuffer::instance().clear();
        AppFixture::TearDown();
    }
    rt::ui::MenuSystem& menu() { return mainMenuSystem(); }
};

TEST_F(QvMenu, PadsFromLeftToRight) {
    EXPECT_EQ(menu().padNames(), (QStringList{"file", "edit", "modules", "window", "help"}));
    const struct {
        const char* pad;
        const char* text;
        const char* shortcut;
    } pads[] = {{"file", "&File", "Alt+F"},       {"edit", "&Edit", "Alt+E"},
                {"modules", "&Modules", "Alt+T"}, {"window", "&Window", "Alt+W"},
                {"help", "&Help", "Alt+H"}};
    for (const auto& p : pads) {
        QAction* pad = menu().pad(p.pad);
        // A missing pad has to stop the test here, because the next line dereferences the pointer.
        ASSERT_NE(pad, nullptr) << p.pad;
        EXPECT_EQ(pad->text(), p.text);
    }
    EXPECT_EQ(menu().pad("edit")->statusTip(), "Edits text or current selection");
    // The count is taken from the real menu bar, so it shows that the five pads reached the window
    // and not just the menu system's own list.
    EXPECT_EQ(window->menuBar()->actions().size(), 5);
}

TEST_F(QvMenu, EveryBarWithItsPromptShortcutAndMessage) {
    // Bar numbers count separators too: "file" has 1, 2, 4, 6 and 8 here, and 3, 5 and 7 are the
    // lines between them, checked below. Putting in a separator therefore shifts the number of
    // each bar after it. An empty shortcut or message is an expectation as well: the bar must have
    // none.
    const struct {
        const char* popup;
        int bar;
        const char* text;
        const char* shortcut;
        const char* message;
    } bars[] = {
        {"file", 1, "Login", "", ""},
        {"file", 2, "&Change Login Password", "", ""},
        {"file", 4, "&System Setup", "", ""},
        {"file", 6, "&Printer Setup", "", ""},
        {"file", 8, "E&xit", "Alt+F4", ""},
        {"systemsetup", 1, "&User Preferences", "", ""},
        {"systemsetup", 2, "&Data Entry Setup", "", ""},
        {"systemsetup", 4, "Setup Global &Options", "", ""},
        {"edit", 1, "&Undo", "Ctrl+Z", "Undoes the last command or action"},
        {"edit", 2, "Re&do", "Ctrl+R", "Repeats the last command or action"},
        {"edit", 4, "Cu&t", "Ctrl+X", "Removes the selection and places it onto the Clipboard"},
        {"edit", 5, "&Copy", "Ctrl+C", "Copies the selection onto the Clipboard"},
        {"edit", 6, "&Paste", "Ctrl+V", "Pastes the contents of the Clipboard"},
        {"edit", 8, "&Find...", "Ctrl+F", "Searches for specified text"},
        {"edit", 9, "Find A&gain", "Ctrl+G", "Repeats the last search"},
        {"edit", 10, "R&eplace...", "Ctrl+L", "Replaces specified text with different text"},
        {"modules", 1, "&Velkar", "", ""},
        {"modules", 2, "&Drumsey", "", ""},
        {"window", 1, "&Cascade", "", ""},
        {"window", 2, "&Arrange All", "Ctrl+F12", ""},
        {"window", 3, "C&lose all", "", ""},
        {"help", 1, "&Contents", "", ""},
    };
    for (const auto& b : bars) {
        SCOPED_TRACE(std::string(b.popup) + " " + std::to_string(b.bar));
        QAction* bar = menu().bar(b.popup, b.bar);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->text(), b.text);
        EXPECT_EQ(bar->shortcut().toString(), b.shortcut);
        EXPECT_EQ(bar->statusTip(), b.message);
    }
    for (const auto& [popup, bar] : {std::pair{"file", 3}, {"file", 5}, {"file", 7}, {"systemsetup", 3},
                                     {"edit", 3}, {"edit", 7}, {"window", 4}})
        EXPECT_TRUE(menu().bar(popup, bar)->isSeparator()) << popup << bar;
}

TEST_F(QvMenu, ModelFormSkipsTheBarsThatOpenForms) {
    // The skip conditions read this flag. Pads take the new answer from refreshSkips(), while the
    // bars of a popup take theirs from aboutToShow, so the signal is emitted by hand instead of
    // opening the menu.
    goApp->lmodelform = true;
    menu().refreshSkips();
    emit menu().popup("file")->aboutToShow(); // a popup asks its bars as it opens
    for (const auto& [popup, bar] : {std::pair{"file", 1}, {"file", 2}, {"file", 4}})
        EXPECT_FALSE(menu().bar(popup, bar)->isEnabled()) << popup << bar;
    EXPECT_FALSE(menu().pad("modules")->isEnabled());
    EXPECT_FALSE(menu().pad("window")->isEnabled());
    // Exit and Printer Setup stay usable, which shows that the condition belongs to single bars
    // and not to the whole popup.
    EXPECT_TRUE(menu().bar("file", 8)->isEnabled());
    EXPECT_TRUE(menu().bar("file", 6)->isEnabled());
    // Clearing the flag must bring the bars and pads back: the condition is asked afresh each time
    // and does not stick.
    goApp->lmodelform = false;
    menu().refreshSkips();
    emit menu().popup("file")->aboutToShow();
    EXPECT_TRUE(menu().bar("file", 1)->isEnabled());
    EXPECT_TRUE(menu().pad("modules")->isEnabled());
}

TEST_F(QvMenu, AltF4FromTheKeyboardBufferRunsExit) {
    rt::ui::KeyboardBuffer::instance().push(Qt::ALT | Qt::Key_F4);
    // push() just queues the key; the exit runs inside deliver(). lisclean is what these tests
    // read to tell whether the exit has run.
    rt::ui::KeyboardBuffer::instance().deliver();
    EXPECT_TRUE(goApp->lisclean);
    EXPECT_TRUE(window->menuBar()->actions().isEmpty()); // the platform's default, empty bar
}

TEST_F(QvMenu, ABarWhoseFormClassIsNotThereOpensItByNameAndGetsAnError) {
    // An installation whose catalogue lacks the administration's class library.
    rt::loadedModules(rt::ModuleKind::ClassLibrary).release(QStringLiteral("libs\\admin.vcx"));
    try {
        menu().bar("file", 2)->trigger();
        // Without this line a trigger() that throws nothing would let the test pass.
        ADD_FAILURE() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), rt::errc::ClassNotFound);
        // Upper case on both sides keeps the spelling of the class name in the menu code out of
        // the comparison.
        EXPECT_EQ(e.parameter().toUpper(), "CHANGEPASSWORDENTRYFORM");
    }
}

TEST_F(QvMenu, ALoginFormThatCannotBeCreatedEndsTheProgramThroughExit) {
    // A housing database of another version: the login is not created.
    {
        auto db = rt::Database::open(tree->file("DATA/TARVO.DBC"));
        // The stored version becomes 1.0 while the program reports 2.32, and this mismatch makes
        // the login refuse. The enclosing block drops the database handle before the menu is used.
        db->connection().execute("UPDATE SysMemo SET msysmemo = '<DBC_VERSION 1.0>'");
    }
    menu().bar("file", 1)->trigger();
    EXPECT_EQ(ui.messageBox.last().text, "Exe Version  :2.32 DBC Version  : 1.0");
    EXPECT_FALSE(goApp->lisclean); // nothing happens at once: ALT+F4 waits in the buffer
    rt::ui::KeyboardBuffer::instance().deliver();
    EXPECT_TRUE(goApp->lisclean);
}

// A login form the rights refuse ends nothing: the program goes on and the menu is built again.
TEST_F(QvMenu, ALoginFormTheRightsRefuseLeavesTheProgramRunning) {
    // Both settings are needed for the refusal: the user is no master user, and the rights list
    // holds the login form with false.
    goApp->lmasteruser = false;
    goApp->aForms = {{"PASSWORDFORM", false}};
    // A QPointer turns null when its action is deleted. With a plain pointer, the rebuilt menu
    // could place its new action at the old address, and the last comparison would fail although
    // the menu was made afresh.
    const QPointer<QAction> login = menu().bar("file", 1);
    login->trigger();
    EXPECT_EQ(ui.messageBox.last().text, "Security restriction !");
    // Delivering the buffer proves that no ALT+F4 was queued; checking lisclean without it would
    // miss an exit that is still waiting.
    rt::ui::KeyboardBuffer::instance().deliver();
    EXPECT_FALSE(goApp->lisclean);
    EXPECT_EQ(menu().padNames(), (QStringList{"file", "edit", "modules", "window", "help"}));
    EXPECT_NE(menu().bar("file", 1), login.data()); // the menu was made afresh
}

// File > Printer Setup through the real main window: the File menu from the keyboard, then its
// hot key P. The print system is the tests' own: none at all, or a queue of the test's own.
struct PrinterSetupMenu : QvMenu {
    void SetUp() override {
        // Before anything asks CUPS about printers.
        if (withQueue()) {
            printtest::requireQueue(queue.start());
            // A skip or a fatal failure inside requireQueue() leaves just that helper, so the
            // set-up has to look at the outcome itself and stop.
            if (IsSkipped() || HasFatalFailure()) return;
        } else {
            printtest::useNoPrintSystem();
        }
        QvMenu::SetUp();
        window->show();
        window->activateWindow();
        // The ALT+F shortcut is matched against the active window, so keys sent before activation
        // could be lost.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override {
        // The fake dialogs are locals of the test bodies and are gone by now, so the installed
        // pointer must not outlive them. The current printer name is shared state too and would
        // carry over into the next test.
        rt::installPrinterDialog(nullptr);
        rt::ReportPrinter::setCurrentPrinterName(QString());
        QvMenu::TearDown();
    }
    virtual bool withQueue() const { return true; }
    // The P goes to the popup itself once it is visible. It triggers at once because no other File
    // bar has P as its mnemonic; with two, Qt would just move the selection between them. If the
    // bar opens a modal dialog, this call does not return until that dialog is closed.
    void choosePrinterSetup() {
        QTest::keyClick(window.get(), Qt::Key_F, Qt::AltModifier);
        QMenu* file = menu().popup("file");
        ASSERT_TRUE(QTest::qWaitFor([&] { return file->isVisible(); }, 2000));
        QTest::keyClick(file, Qt::Key_P);
    }
    printtest::CupsQueue queue;
};

struct PrinterSetupWithoutPrinters : PrinterSetupMenu {
    bool withQueue() const override { return false; }
};

TEST_F(PrinterSetupWithoutPrinters, SaysThatNoPrinterIsInstalled) {
    rt::FakePrinterDialog dialog;
    rt::installPrinterDialog(&dialog);
    choosePrinterSetup();
    // Exactly one message is asserted before last() is read, so an empty list ends the test here.
    ASSERT_EQ(ui.messageBox.shown().size(), 1);
    EXPECT_EQ(ui.messageBox.last().text, "No printer is installed.");
    EXPECT_EQ(ui.messageBox.last().style, 48);
    // The sum is zero only if neither the set-up nor the print dialog was asked for.
    EXPECT_EQ(dialog.setUpCount() + dialog.shownCount(), 0);
    EXPECT_EQ(rt::ReportPrinter::currentPrinterName(), "");
}

// The program's own dialog is a printer set-up dialog, not a print dialog; the printer it
// accepts becomes the current one.
TEST_F(PrinterSetupMenu, TheSetUpDialogSaysSoAndItsPrinterBecomesTheCurrentOne) {
    QString title;
    QStringList buttons;
    // The callback has to be queued before the keys are sent, since the modal dialog blocks
    // choosePrinterSetup(). It runs from the event loop, waits up to five seconds for the dialog,
    // notes what it shows and closes it.
    QTimer::singleShot(0, qApp, [&] {
        QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 5000);
        QWidget* shown = QApplication::activeModalWidget();
        // With no dialog the title and buttons stay empty, and the expectations below report that.
        if (!shown) return;
        title = shown->windowTitle();
        QPushButton* accept = nullptr;
        if (auto* box = shown->findChild<QDialogButtonBox*>()) {
            for (QAbstractButton* b : box->buttons()) buttons << b->text();
            accept = box->button(QDialogButtonBox::Ok);
        }
        // The dialog is closed even when it has no OK button, because an open modal dialog would
        // hang the test.
        if (accept) accept->click(); else shown->close();
    });
    choosePrinterSetup();
    EXPECT_EQ(title, "Printer Setup");
    ASSERT_FALSE(buttons.isEmpty());
    EXPECT_EQ(buttons.first(), "OK");
    EXPECT_FALSE(buttons.contains("&Print"));
    EXPECT_EQ(rt::ReportPrinter::currentPrinterName(), queue.name());
    EXPECT_TRUE(ui.messageBox.shown().isEmpty());
}

TEST_F(PrinterSetupMenu, PrinterSetupMakesTheChosenPrinterTheCurrentOne) {
    rt::FakePrinterDialog dialog;
    rt::installPrinterDialog(&dialog);
    dialog.choosePrinter(queue.name());
    choosePrinterSetup();
    EXPECT_EQ(dialog.setUpCount(), 1);
    EXPECT_EQ(dialog.shownCount(), 0); // the set-up, not the print dialog
    EXPECT_EQ(rt::ReportPrinter::currentPrinterName(), queue.name());
    dialog.cancel(); // a cancelled set-up keeps the current printer
    // The name differs from the queue's, which the first half made current. If the cancelled
    // dialog still handed over its choice, the queue's name would come back here.
    rt::ReportPrinter::setCurrentPrinterName("another");
    choosePrinterSetup();
    EXPECT_EQ(rt::ReportPrinter::currentPrinterName(), "another");
}

TEST_F(QvMenu, HelpContentsOpensTheProgramsHelp) {
    rt::FakeHelpService help;
    rt::setCurrentHelp(&help);
    menu().bar("help", 1)->trigger();
    // The service is a local object, so it is taken out again before the expectation and before it
    // goes out of scope.
    rt::setCurrentHelp(nullptr);
    EXPECT_EQ(help.requests(), QStringList{"contents"});
}

} // namespace
