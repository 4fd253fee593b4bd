// The main menu's shortcuts and Edit commands through the real main window: a menu opened and
// closed leaves the keyboard with the menu bar, and every shortcut still does its bar's work on
// the text control the user was in; a command that control cannot take is greyed and does
// nothing.
#include "core/app/mainmenusystem.h"
#include "menus/qvmenu.h"
#include "platform/ui/form.h"
#include "platform/ui/mainwindow.h"
#include "platform/ui/textfind.h"
#include "support/appfixture.h"
#include "support/qt_print.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A form of the program with an edit box and an edit area, open while it lives.
class EditForm : public QWidget, public rt::ui::Form {
public:
    EditForm() : QWidget(nullptr, Qt::Window) {
        auto* layout = new QVBoxLayout(this);
        box = new QLineEdit(this);
        area = new QPlainTextEdit(this);
        layout->addWidget(box);
        layout->addWidget(area);
    }
    bool initForm(const std::optional<QVariant>&) override { return true; }
    void showForm() override { show(); }
    void releaseForm() override { hide(); }
    QWidget* formWindow() const override { return const_cast<EditForm*>(this); }

    QLineEdit* box;
    QPlainTextEdit* area;
};

// The warnings Qt writes while the test runs ("QAction::event: Ambiguous shortcut overload",
// "QMetaObject::invokeMethod: No such method ...").
QStringList& warnings() {
    static QStringList list;
    return list;
}

void collectWarnings(QtMsgType type, const QMessageLogContext&, const QString& text) {
    // What the offscreen platform cannot do (raise a window, grab the keyboard) is no fault.
    if (type != QtDebugMsg && type != QtInfoMsg && !text.startsWith("This plugin does not support"))
        warnings() << text;
}

struct MenuKeys : AppFixture {
    void SetUp() override {
        AppFixture::SetUp();
        QVMENU();
        rt::ui::installTextPrompt(&prompt);
        QGuiApplication::clipboard()->clear();
        window->setGeometry(0, 0, 700, 500);
        window->show();
        form.setGeometry(300, 200, 300, 200);
        form.show();
        activate(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        form.box->setFocus();
        QTest::keyClicks(form.box, "Ohio Iowa"); // typed, so that Undo has something to take
        warnings().clear();
        previousHandler = qInstallMessageHandler(collectWarnings);
    }
    void TearDown() override {
        qInstallMessageHandler(previousHandler);
        rt::ui::installTextPrompt(nullptr);
        form.releaseForm();
        AppFixture::TearDown();
    }
    rt::ui::MenuSystem& menu() { return mainMenuSystem(); }

    // Back to the main window, its File menu opened from the keyboard and closed with Esc: the
    // menu bar then holds the keyboard.
    static void activate(QWidget* w) {
        w->activateWindow();
        w->raise();
    }
    void openAndCloseAMenu() {
        activate(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // The bar may still hold the keyboard from the last time: Esc gives it back first.
        if (auto* bar = qobject_cast<QMenuBar*>(QApplication::focusWidget()))
            QTest::keyClick(bar, Qt::Key_Escape);
        QTest::keyClick(window.get(), Qt::Key_F, Qt::AltModifier);
        QMenu* file = menu().popup("file");
        ASSERT_TRUE(QTest::qWaitFor([&] { return file->isVisible(); }, 2000));
        QTest::qWait(50); // the window system's news of the popup, before it closes
        QTest::keyClick(file, Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !file->isVisible(); }, 2000));
        QTest::qWait(50);
        ASSERT_TRUE(qobject_cast<QMenuBar*>(QApplication::focusWidget()))
            << "the keyboard is not with the menu bar";
    }
    void press(const QKeySequence& key) {
        QTest::keySequence(window.get(), key);
        QCoreApplication::processEvents();
    }

    EditForm form;
    rt::ui::ScriptedTextPrompt prompt;
    QtMessageHandler previousHandler = nullptr;
};

// Each key after a menu was opened and closed, in turn on the same edit box; what the box holds
// and what the clipboard holds afterwards.
TEST_F(MenuKeys, EveryEditAndWindowShortcutWorksAfterAMenuWasOpenedAndClosed) {
    struct Step {
        const char* key;
        std::function<void(MenuKeys&)> before;
        const char* text;       // the edit box afterwards
        const char* selected;   // its selection afterwards
        const char* clipboard;
    };
    const Step steps[] = {
        {"Ctrl+C", [](MenuKeys& t) { t.form.box->setSelection(0, 4); }, "Ohio Iowa", "Ohio", "Ohio"},
        {"Ctrl+X", nullptr, " Iowa", "", "Ohio"},
        {"Ctrl+V", nullptr, "Ohio Iowa", "", "Ohio"},
        {"Ctrl+Z", nullptr, " Iowa", "", "Ohio"},
        {"Ctrl+R", nullptr, "Ohio Iowa", "", "Ohio"},
        {"Ctrl+F", [](MenuKeys& t) { t.prompt.answer(QStringLiteral("iowa")); }, "Ohio Iowa", "Iowa", "Ohio"},
        {"Ctrl+G", [](MenuKeys& t) { t.form.box->setCursorPosition(0); }, "Ohio Iowa", "Iowa", "Ohio"},
        {"Ctrl+L",
         [](MenuKeys& t) {
             t.prompt.answer(QStringLiteral("iowa"));
             t.prompt.answer(QStringLiteral("Utah"));
         },
         "Ohio Utah", "", "Ohio"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.key);
        if (s.before) s.before(*this);
        openAndCloseAMenu();
        if (HasFatalFailure()) return;
        press(QKeySequence(QString::fromLatin1(s.key)));
        EXPECT_EQ(form.box->text(), s.text);
        EXPECT_EQ(form.box->selectedText(), s.selected);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), s.clipboard);
    }
    // Window > Arrange All (Ctrl+F12) cascades the open forms from the main window's corner.
    openAndCloseAMenu();
    press(QKeySequence(QStringLiteral("Ctrl+F12")));
    EXPECT_EQ(form.pos(), window->geometry().topLeft() + QPoint(24, 24));
    EXPECT_EQ(warnings(), QStringList());
}

// A command the edit box cannot take is greyed when the Edit menu opens, and its key does
// nothing: no selection to cut or copy, nothing to paste, nothing to undo or redo. With text
// selected and on the clipboard the same bars are there.
TEST_F(MenuKeys, EditBarsAreGreyedWhileTheControlCannotTakeThem) {
    form.box->setText("Ohio"); // set, not typed: nothing to undo
    form.box->deselect();
    QGuiApplication::clipboard()->clear();
    openAndCloseAMenu();
    emit menu().popup("edit")->aboutToShow();
    for (int bar : {1, 2, 4, 5, 6})
        EXPECT_FALSE(menu().bar("edit", bar)->isEnabled()) << bar;
    for (int bar : {8, 9, 10}) EXPECT_TRUE(menu().bar("edit", bar)->isEnabled()) << bar;
    emit menu().popup("edit")->aboutToHide();
    for (const char* key : {"Ctrl+X", "Ctrl+C", "Ctrl+V", "Ctrl+Z", "Ctrl+R"})
        press(QKeySequence(QString::fromLatin1(key)));
    EXPECT_EQ(form.box->text(), "Ohio");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "");

    form.box->setSelection(1, 2);
    QGuiApplication::clipboard()->setText("Utah");
    form.box->setReadOnly(true); // a read-only box may still be copied from
    emit menu().popup("edit")->aboutToShow();
    EXPECT_TRUE(menu().bar("edit", 5)->isEnabled());
    for (int bar : {1, 2, 4, 6}) EXPECT_FALSE(menu().bar("edit", bar)->isEnabled()) << bar;
    form.box->setReadOnly(false);
    emit menu().popup("edit")->aboutToShow();
    for (int bar : {4, 5, 6}) EXPECT_TRUE(menu().bar("edit", bar)->isEnabled()) << bar;
    emit menu().popup("edit")->aboutToHide();

    // No text control to take them: the form is gone.
    form.hide();
    emit menu().popup("edit")->aboutToShow();
    for (int bar : {1, 2, 4, 5, 6}) EXPECT_FALSE(menu().bar("edit", bar)->isEnabled()) << bar;
    EXPECT_EQ(warnings(), QStringList());
}

// The edit area takes the commands as the edit box does.
TEST_F(MenuKeys, TheEditAreaTakesTheCommandsToo) {
    activate(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.area->setFocus();
    QTest::keyClicks(form.area, "Toledo");
    form.area->selectAll();
    openAndCloseAMenu();
    press(QKeySequence(QStringLiteral("Ctrl+X")));
    EXPECT_EQ(form.area->toPlainText(), "");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Toledo");
    openAndCloseAMenu();
    press(QKeySequence(QStringLiteral("Ctrl+Z")));
    EXPECT_EQ(form.area->toPlainText(), "Toledo");
    EXPECT_EQ(form.box->text(), "Ohio Iowa"); // the box it left is not touched
    EXPECT_EQ(warnings(), QStringList());
}

} // namespace
