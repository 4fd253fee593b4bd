// The main menu: every pad and bar with its prompt, shortcut, message and skip condition, and
// what the bars do.
#include "menus/qvmenu.h"
#include "platform/data/database.h"
#include "platform/error.h"
#include "platform/object/classregistry.h"
#include "platform/report/fakeprinterdialog.h"
#include "platform/report/reportprinter.h"
#include "platform/ui/fakehelpservice.h"
#include "platform/ui/form.h"
#include "platform/ui/helpservice.h"
#include "platform/ui/keyboardbuffer.h"
#include "support/appfixture.h"
#include "support/qt_print.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPrinterInfo>

namespace {

struct QvMenu : AppFixture {
    void SetUp() override {
        AppFixture::SetUp();
        QVMENU();
    }
    void TearDown() override {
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
        ASSERT_NE(pad, nullptr) << p.pad;
        EXPECT_EQ(pad->text(), p.text);
    }
    EXPECT_EQ(menu().pad("edit")->statusTip(), "Edits text or current selection");
    EXPECT_EQ(window->menuBar()->actions().size(), 5);
}

TEST_F(QvMenu, EveryBarWithItsPromptShortcutAndMessage) {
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
    goApp->lmodelform = true;
    menu().refreshSkips();
    emit menu().popup("file")->aboutToShow(); // a popup asks its bars as it opens
    for (const auto& [popup, bar] : {std::pair{"file", 1}, {"file", 2}, {"file", 4}})
        EXPECT_FALSE(menu().bar(popup, bar)->isEnabled()) << popup << bar;
    EXPECT_FALSE(menu().pad("modules")->isEnabled());
    EXPECT_FALSE(menu().pad("window")->isEnabled());
    EXPECT_TRUE(menu().bar("file", 8)->isEnabled());
    EXPECT_TRUE(menu().bar("file", 6)->isEnabled());
    goApp->lmodelform = false;
    menu().refreshSkips();
    emit menu().popup("file")->aboutToShow();
    EXPECT_TRUE(menu().bar("file", 1)->isEnabled());
    EXPECT_TRUE(menu().pad("modules")->isEnabled());
}

TEST_F(QvMenu, AltF4FromTheKeyboardBufferRunsExit) {
    rt::ui::KeyboardBuffer::instance().push(Qt::ALT | Qt::Key_F4);
    rt::ui::KeyboardBuffer::instance().deliver();
    EXPECT_TRUE(goApp->lisclean);
    EXPECT_TRUE(window->menuBar()->actions().isEmpty()); // the platform's default, empty bar
}

TEST_F(QvMenu, BarsOfFormsNotYetBuiltOpenThemByNameAndGetAnError) {
    try {
        menu().bar("modules", 1)->trigger();
        ADD_FAILURE() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), rt::errc::ClassNotFound);
        EXPECT_EQ(e.parameter().toUpper(), "VELKARFORM");
    }
}

TEST_F(QvMenu, ALoginFormThatCannotBeCreatedEndsTheProgramThroughExit) {
    // A housing database of another version: the login is not created.
    {
        auto db = rt::Database::open(tree->file("DATA/TARVO.DBC"));
        db->connection().execute("UPDATE SysMemo SET msysmemo = '<DBC_VERSION 1.0>'");
    }
    menu().bar("file", 1)->trigger();
    EXPECT_EQ(ui.messageBox.last().text, "Exe Version  :2.32 DBC Version  : 1.0");
    EXPECT_FALSE(goApp->lisclean); // nothing happens at once: ALT+F4 waits in the buffer
    rt::ui::KeyboardBuffer::instance().deliver();
    EXPECT_TRUE(goApp->lisclean);
}

TEST_F(QvMenu, PrinterSetupMakesTheChosenPrinterTheCurrentOne) {
    rt::FakePrinterDialog dialog;
    rt::installPrinterDialog(&dialog);
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    if (!printers.isEmpty()) dialog.choosePrinter(printers.first());
    menu().bar("file", 6)->trigger();
    rt::installPrinterDialog(nullptr);
    if (printers.isEmpty()) {
        EXPECT_EQ(dialog.shownCount(), 0);
        EXPECT_EQ(ui.messageBox.last().text, "The printer is not ready.");
    } else {
        EXPECT_EQ(dialog.shownCount(), 1);
        EXPECT_EQ(rt::ReportPrinter::currentPrinterName(), printers.first());
    }
    rt::ReportPrinter::setCurrentPrinterName(QString());
}

TEST_F(QvMenu, HelpContentsOpensTheProgramsHelp) {
    rt::FakeHelpService help;
    rt::setCurrentHelp(&help);
    menu().bar("help", 1)->trigger();
    rt::setCurrentHelp(nullptr);
    EXPECT_EQ(help.requests(), QStringList{"contents"});
}

} // namespace
