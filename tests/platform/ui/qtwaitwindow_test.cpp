// The real wait window on the offscreen platform.
#include "platform/ui/eventloop.h"
#include "platform/ui/qtwaitwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using rt::ui::QtWaitWindow;

namespace {

// The focused line edit receives the keys and clicks; its text shows whether a key went through or
// was swallowed.
struct QtWaitWindowTest : ::testing::Test {
    QtWaitWindow wait;
    QLineEdit edit;
    void SetUp() override {
        edit.show();
        edit.setFocus();
    }
};

} // namespace

// With noWait, show() returns at once and the label stays up until the key arrives.
TEST_F(QtWaitWindowTest, NoWaitWindowGoesAwayAtTheNextKeyWhichGoesThrough) {
    wait.show("Going to check file : A.DBF", {.noWait = true});
    ASSERT_NE(wait.shownWidget(), nullptr);
    EXPECT_EQ(wait.shownWidget()->text(), "Going to check file : A.DBF");
    QTest::keyClick(&edit, Qt::Key_A);
    EXPECT_EQ(wait.shownWidget(), nullptr);
    EXPECT_EQ(edit.text(), "a");
}

TEST_F(QtWaitWindowTest, WaitingWindowEndsAtAKeyAndSwallowsIt) {
    QString shownWhileWaiting;
    // Set before show(), which blocks here; the timer fires inside its event loop, reads the label
    // and then presses the key that ends the wait.
    QTimer::singleShot(20, [&] {
        if (QLabel* label = wait.shownWidget())
            shownWhileWaiting = label->text();
        QTest::keyClick(&edit, Qt::Key_B);
    });
    wait.show("Can not Devide by Zero...", {});
    EXPECT_EQ(shownWhileWaiting, "Can not Devide by Zero...");
    EXPECT_EQ(wait.shownWidget(), nullptr);
    // The key that ended the wait must not reach the edit, unlike in the noWait case.
    EXPECT_EQ(edit.text(), "");
}

TEST_F(QtWaitWindowTest, WaitingWindowEndsAtAClick) {
    QTimer::singleShot(20, [&] { QTest::mouseClick(&edit, Qt::LeftButton); });
    wait.show("User Id not found", {});
    EXPECT_EQ(wait.shownWidget(), nullptr);
}

TEST_F(QtWaitWindowTest, TimeoutEndsTheWait) {
    QElapsedTimer clock;
    clock.start();
    wait.show("Cannot instantiate class 'ccollection' directly!", {.timeoutSeconds = 0.05});
    // The timeout of 0.05 seconds is 50 ms; the lower bound of 40 leaves room for a timer that
    // fires slightly early.
    EXPECT_GE(clock.elapsed(), 40);
    EXPECT_EQ(wait.shownWidget(), nullptr);
}

// A second show() replaces the label of the first, and clear() removes it without a key.
TEST_F(QtWaitWindowTest, ClearAndTheNextWindowTakeItAway) {
    wait.show("first", {.noWait = true});
    wait.show("second", {.noWait = true});
    ASSERT_NE(wait.shownWidget(), nullptr);
    EXPECT_EQ(wait.shownWidget()->text(), "second");
    wait.clear();
    EXPECT_EQ(wait.shownWidget(), nullptr);
    QTest::keyClick(&edit, Qt::Key_C); // nothing is watched any more
    EXPECT_EQ(edit.text(), "c");
}

TEST_F(QtWaitWindowTest, ACancelledProgramEndsTheWait) {
    // The cancel comes while show() is waiting, which must then throw and take its label down.
    QTimer::singleShot(20, [] { rt::ui::EventLoop::cancelProgram(); });
    EXPECT_THROW(wait.show("Specify the cSearchField property", {}), rt::ui::ProgramCancelled);
    // Lifts the program-wide cancel, so that the checks below and later tests run normally.
    rt::ui::EventLoop::resetCancel();
    EXPECT_EQ(wait.shownWidget(), nullptr);
    QTest::keyClick(&edit, Qt::Key_D); // nothing is watched any more
    EXPECT_EQ(edit.text(), "d");
}
