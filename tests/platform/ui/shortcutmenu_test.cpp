// The shortcut menu: the real one on the offscreen platform, driven from the keyboard, and the
// scripted one of the tests.
#include "platform/ui/qtshortcutmenu.h"
#include "platform/ui/scriptedshortcutmenu.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Presses the keys in the shortcut menu once it is open.
void pressInMenu(QList<Qt::Key> keys) {
    // Must be called before show(), which does not return until the menu closes: the timer fires
    // inside the menu's own event loop. The keys are captured by value because pressInMenu has
    // long returned by then.
    QTimer::singleShot(0, [keys] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (Qt::Key k : keys) QTest::keyClick(menu, k);
    });
}

} // namespace

TEST(QtShortcutMenu, AnswersTheNumberOfTheBarChosenCountingSeparators) {
    rt::ui::QtShortcutMenu menu;
    // The first Down lands on bar 1, the second skips the separator at bar 2 and lands on
    // "Previous Record", which is bar 3.
    pressInMenu({Qt::Key_Down, Qt::Key_Down, Qt::Key_Return});
    EXPECT_EQ(menu.show("test", {"\\<Open List", "\\-", "Previous Record", "Next Record"}, QPoint(10, 10)), 3);
    // Here bar 1 is a separator, so a single Down already reaches Calculator, bar 2.
    pressInMenu({Qt::Key_Down, Qt::Key_Return});
    EXPECT_EQ(menu.show("textboxpopup", {"\\-", "Calculator", "\\-"}, QPoint(10, 10)), 2);
}

TEST(QtShortcutMenu, EscAnswersNone) {
    rt::ui::QtShortcutMenu menu;
    pressInMenu({Qt::Key_Escape});
    // Bars count from 1, which leaves 0 free to mean that nothing was chosen.
    EXPECT_EQ(menu.show("textboxpopup", {"\\-", "Calculator", "\\-"}, QPoint(10, 10)), 0);
}

TEST(ScriptedShortcutMenu, AnswersInOrderThenNoneAndRefusesSeparators) {
    rt::ui::ScriptedShortcutMenu menu;
    menu.queueChoice(2);
    const QStringList bars{"\\-", "Calculator", "\\-"};
    EXPECT_EQ(menu.show("textboxpopup", bars, QPoint(1, 2)), 2);
    // With the queue empty the scripted menu answers 0, as the real one does on Esc.
    EXPECT_EQ(menu.show("textboxpopup", bars, QPoint(1, 2)), 0);
    ASSERT_EQ(menu.shown().size(), 2);
    EXPECT_EQ(menu.shown()[0].position, QPoint(1, 2));
    EXPECT_EQ(menu.shown()[0].choice, 2);
    // Bar 3 is a separator and bar 4 is past the end of the three bars; no user could choose
    // either, so both raise logic_error.
    menu.queueChoice(3);
    EXPECT_THROW(menu.show("textboxpopup", bars, QPoint()), std::logic_error);
    menu.queueChoice(4);
    EXPECT_THROW(menu.show("textboxpopup", bars, QPoint()), std::logic_error);
}
