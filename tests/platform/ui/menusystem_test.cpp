/*
 * Builds a small menu on a main window and drives it by triggered actions, real key events and
 * keys queued in the keyboard buffer. A queued key waits until the buffer is delivered; then a
 * menu shortcut or an interceptor may take it, and otherwise it goes to the focused control. The
 * buffer is a single instance shared by the tests, so a key or interceptor left behind by one
 * would reach the next.
 */
#include "platform/ui/keyboardbuffer.h"
#include "platform/ui/mainwindow.h"
#include "platform/ui/menusystem.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using rt::ui::KeyboardBuffer;
using rt::ui::MenuEntry;
using rt::ui::MenuSystem;

namespace {

// The window stands before the menu because the menu is given its address: members are built in
// this order and destroyed in reverse, so the window outlives the menu.
struct MenuFixture : ::testing::Test {
    rt::ui::MainWindow window;
    MenuSystem menu{&window};
    int exits = 0;
    int opened = 0;
    // The skip condition reads this through the captured this, so a test can change the answer
    // after the bar is defined.
    bool skipped = false;

    void SetUp() override {
        menu.definePopup("file");
        // Bar numbers are keys for later lookup and may leave gaps, as 1, 3 and 8 do here.
        menu.defineBar("file", 1, {.prompt = "Login", .skipFor = [this] { return skipped; },
                                   .action = [this] { ++opened; }});
        menu.defineBar("file", 3, {.prompt = "\\-"});
        menu.defineBar("file", 8, {.prompt = "E\\<xit", .shortcut = "ALT+F4",
                                   .action = [this] { ++exits; }});
        menu.definePad("file", {.prompt = "\\<File", .shortcut = "ALT+F", .popup = "file"});
    }
};

} // namespace

// In a prompt, \< marks the next letter as the hot key and \- alone makes a separator. A plain &
// has to be doubled, or Qt would take it for a hot key mark. The pad defined as "file" is also
// found as "FILE".
TEST_F(MenuFixture, PromptsBecomeQtTextWithHotKeysAndSeparators) {
    EXPECT_EQ(menu.pad("FILE")->text(), "&File");
    EXPECT_EQ(menu.bar("file", 8)->text(), "E&xit");
    EXPECT_EQ(menu.bar("file", 1)->text(), "Login");
    EXPECT_TRUE(menu.bar("file", 3)->isSeparator());
    EXPECT_EQ(menu.bar("file", 8)->shortcut(), QKeySequence(Qt::ALT | Qt::Key_F4));
    EXPECT_EQ(MenuSystem::qtText("Save & \\<Close"), "Save && &Close");
}

// Pushing only queues the key, so exits is still 0 until deliver runs.
TEST_F(MenuFixture, KeyFromTheBufferRunsTheBarOnlyWhenTheLoopRuns) {
    KeyboardBuffer::instance().push(Qt::ALT | Qt::Key_F4);
    EXPECT_EQ(exits, 0);
    KeyboardBuffer::instance().deliver();
    EXPECT_EQ(exits, 1);
}

TEST_F(MenuFixture, SkippedBarIsGreyedWhenItsPopupOpensAndDoesNothing) {
    skipped = true;
    // The signal is emitted by hand in place of opening the popup; it is what makes the menu ask
    // the skip condition again.
    emit menu.popup("file")->aboutToShow();
    EXPECT_FALSE(menu.bar("file", 1)->isEnabled());
    menu.bar("file", 1)->trigger();
    EXPECT_EQ(opened, 0);
    skipped = false;
    emit menu.popup("file")->aboutToShow();
    EXPECT_TRUE(menu.bar("file", 1)->isEnabled());
    menu.bar("file", 1)->trigger();
    EXPECT_EQ(opened, 1);
}

// After the clear, Alt+F4 finds no bar: triggerShortcut reports false and the exit action does not
// run.
TEST_F(MenuFixture, ClearRemovesEveryPadAndLeavesShortcutsDead) {
    menu.clear();
    EXPECT_TRUE(menu.padNames().isEmpty());
    EXPECT_FALSE(menu.triggerShortcut(Qt::ALT | Qt::Key_F4));
    EXPECT_EQ(exits, 0);
}

TEST(KeyboardBuffer, KeyNobodyTakesGoesToTheFocusedControl) {
    QLineEdit edit;
    edit.show();
    edit.setFocus();
    // Qt has a focus widget only while a window is active, and the buffer needs one to send its
    // keys to.
    QApplication::setActiveWindow(&edit);
    // A name in braces stands for one key, so this queues four keys: T, t, space and minus.
    KeyboardBuffer::instance().pushText("Tt{SPACEBAR}-");
    KeyboardBuffer::instance().deliver();
    ASSERT_EQ(QApplication::focusWidget(), &edit);
    EXPECT_EQ(edit.text(), "Tt -");
}

TEST(KeyboardBuffer, AKeyPutBackWhileKeysAreReadWaitsForTheNextTurnOfTheLoop) {
    QLineEdit edit;
    edit.show();
    edit.setFocus();
    QApplication::setActiveWindow(&edit);
    int seen = 0;
    // A control that puts back every key it is given.
    const int id = KeyboardBuffer::instance().addInterceptor([&](QKeyCombination key) {
        ++seen;
        KeyboardBuffer::instance().push(key);
        return true;
    });
    KeyboardBuffer::instance().pushText("ab");
    KeyboardBuffer::instance().deliver(); // returns: the two keys put back wait
    // Each of a and b was seen once and pushed again, so two calls leave two keys pending. Reading
    // the keys put back in the same pass would never end.
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(KeyboardBuffer::instance().pending().size(), 2);
    QCoreApplication::processEvents(); // the loop reads them again, and still comes back
    EXPECT_GT(seen, 2);
    EXPECT_EQ(KeyboardBuffer::instance().pending().size(), 2);
    // The buffer outlives this test and the interceptor refers to the local counter, so it has to
    // be removed before the test returns.
    KeyboardBuffer::instance().removeInterceptor(id);
    KeyboardBuffer::instance().clear();
}

// Names are read without regard to case. The plus sign joins modifiers to a key but is also a key
// when it stands alone.
TEST(KeyboardBuffer, KeyNamesOfTheRunTime) {
    struct Case {
        const char* name;
        QKeyCombination key;
    } cases[] = {
        {"ALT+F4", Qt::ALT | Qt::Key_F4},
        {"CTRL+F12", Qt::CTRL | Qt::Key_F12},
        {"SPACEBAR", QKeyCombination(Qt::Key_Space)},
        {"UPARROW", QKeyCombination(Qt::Key_Up)},
        {"T", QKeyCombination(Qt::Key_T)},
        {"-", QKeyCombination(Qt::Key_Minus)},
        {"+", QKeyCombination(Qt::Key_Plus)},
        {"ctrl+z", Qt::CTRL | Qt::Key_Z},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::ui::parseKeyName(c.name), c.key) << c.name;
    EXPECT_EQ(rt::ui::parseKeyName("HYPER+X").key(), Qt::Key_unknown);
}

// No definePopup call is made for "systemsetup": the bar that names it and the bar later put in it
// must end up with the same menu.
TEST_F(MenuFixture, BarMayNameItsPopupBeforeThePopupIsDefined) {
    menu.defineBar("file", 4, {.prompt = "\\<System Setup", .popup = "systemsetup"});
    menu.defineBar("systemsetup", 1, {.prompt = "\\<User Preferences", .action = [this] { ++opened; }});
    QAction* bar = menu.bar("file", 4);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->menu(), menu.popup("systemsetup"));
    EXPECT_EQ(bar->text(), "&System Setup");
    menu.bar("systemsetup", 1)->trigger();
    EXPECT_EQ(opened, 1);
}

// A bar's key has one owner, its action (or, when its text is not shown, a shortcut object of
// its own), so Qt never refuses it as ambiguous; the skip condition is asked when the key is
// pressed, not when the popup last opened.
TEST_F(MenuFixture, ABarsKeyRunsItOnceAndAsksTheSkipConditionWhenPressed) {
    int hidden = 0;
    menu.defineBar("file", 2, {.prompt = "\\<Open", .shortcut = "CTRL+O", .skipFor = [this] { return skipped; },
                               .action = [this] { ++opened; }});
    // With the shortcut text not shown, the action itself carries no shortcut, yet Ctrl+Q must
    // still run the bar.
    menu.defineBar("file", 4, {.prompt = "\\<Quiet", .shortcut = "CTRL+Q", .action = [&] { ++hidden; },
                               .showShortcut = false});
    EXPECT_EQ(menu.bar("file", 2)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_TRUE(menu.bar("file", 4)->shortcut().isEmpty());
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    skipped = true;
    emit menu.popup("file")->aboutToShow(); // greyed while the popup shows
    EXPECT_FALSE(menu.bar("file", 2)->isEnabled());
    // Closing the popup has to lift the greying, because Qt does not fire the shortcut of a
    // disabled action and the key press below would be lost.
    emit menu.popup("file")->aboutToHide();
    skipped = false;
    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(opened, 1);
    skipped = true;
    // No popup opens between the two presses, so opened staying at 1 shows that the condition was
    // asked at the press itself.
    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(opened, 1);
    QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(hidden, 1);
}
