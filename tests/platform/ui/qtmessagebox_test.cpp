// The real message box on the offscreen platform: a timer acts on the box while it is open.
#include "platform/ui/eventloop.h"
#include "platform/ui/messageboxstyle.h"
#include "platform/ui/qtmessagebox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace answer = rt::ui::answer;

namespace {

// Runs `act` on the message box as soon as it is open, then returns the box's answer.
int answerBox(const QString& text, const QString& title, int style,
              const std::function<void(QMessageBox*)>& act) {
    // show() does not return until the box is answered, so the action has to come from a timer
    // that runs in the box's own event loop.
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // The cast gives null when there is no modal widget or it is of another kind; the timer
        // then simply tries again 5 ms later.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        // Stopped before acting, so that events handled inside act cannot start it a second time.
        poll.stop();
        act(box);
    });
    poll.start();
    return rt::ui::QtMessageBox().show(text, title, style);
}

} // namespace

// Styles are written as sums where that helps: 3 + 32 + 512 is Yes, No and Cancel, the question
// icon and the third button as default. Enter presses the default button, so the answer shows that
// the default really works and is not just marked.
TEST(QtMessageBox, ShowsTheButtonsIconAndDefaultOfTheStyle) {
    struct Case {
        int style;
        QList<QMessageBox::StandardButton> buttons;
        QMessageBox::Icon icon;
        QMessageBox::StandardButton defaultButton;
        int answerOnEnter;
    } cases[] = {
        {0, {QMessageBox::Ok}, QMessageBox::NoIcon, QMessageBox::Ok, answer::Ok},
        {17, {QMessageBox::Ok, QMessageBox::Cancel}, QMessageBox::Critical, QMessageBox::Ok,
         answer::Ok},
        {2 + 256, {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore}, QMessageBox::NoIcon,
         QMessageBox::Retry, answer::Retry},
        {3 + 32 + 512, {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel},
         QMessageBox::Question, QMessageBox::Cancel, answer::Cancel},
        {4 + 48, {QMessageBox::Yes, QMessageBox::No}, QMessageBox::Warning, QMessageBox::Yes,
         answer::Yes},
        {276, {QMessageBox::Yes, QMessageBox::No}, QMessageBox::Critical, QMessageBox::No,
         answer::No},
        {5 + 64, {QMessageBox::Retry, QMessageBox::Cancel}, QMessageBox::Information,
         QMessageBox::Retry, answer::Retry},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        QString title, text;
        QList<QMessageBox::StandardButton> buttons;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QAbstractButton* defaultButton = nullptr;
        // Looked up while the box is open and afterwards only compared as a pointer, not followed.
        QAbstractButton* expectedDefault = nullptr;
        const int got = answerBox("Do you want to save current selections?", "QV", c.style,
                                  [&](QMessageBox* box) {
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            for (QAbstractButton* b : box->buttons())
                buttons.append(box->standardButton(b));
            defaultButton = box->defaultButton();
            expectedDefault = box->button(c.defaultButton);
            // Has to come last, since Return closes the box and everything above reads from it.
            QTest::keyClick(box, Qt::Key_Return);
        });
        EXPECT_EQ(title, "QV");
        EXPECT_EQ(text, "Do you want to save current selections?");
        EXPECT_EQ(icon, c.icon);
        // Both lists are sorted because the box may list its buttons in the order of the
        // platform's layout; only the set of buttons matters.
        std::sort(buttons.begin(), buttons.end());
        QList<QMessageBox::StandardButton> expected = c.buttons;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(buttons, expected);
        // button() gives null for a button the box lacks, so without this check two null pointers
        // would pass as equal.
        EXPECT_NE(defaultButton, nullptr);
        EXPECT_EQ(defaultButton, expectedDefault);
        EXPECT_EQ(got, c.answerOnEnter);
    }
}

TEST(QtMessageBox, EachButtonGivesItsAnswer) {
    struct Case {
        int style;
        QMessageBox::StandardButton press;
        int answer;
    } cases[] = {
        {1, QMessageBox::Cancel, answer::Cancel}, {2, QMessageBox::Abort, answer::Abort},
        {2, QMessageBox::Ignore, answer::Ignore}, {3, QMessageBox::No, answer::No},
        {4, QMessageBox::No, answer::No},         {5, QMessageBox::Retry, answer::Retry},
        {36, QMessageBox::Yes, answer::Yes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        // The button is clicked directly, so the answer does not depend on which one is the
        // default.
        const int got = answerBox("question", "QV", c.style,
                                  [&](QMessageBox* box) { box->button(c.press)->click(); });
        EXPECT_EQ(got, c.answer);
    }
}

// Style 3 has a Cancel button for Escape to answer with, and 48 has OK alone, which Escape then
// gives.
TEST(QtMessageBox, EscapeAnswersCancelOrOkAndIsRefusedByAYesNoQuestion) {
    EXPECT_EQ(answerBox("t", "QV", 3, [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Escape); }),
              answer::Cancel);
    EXPECT_EQ(answerBox("t", "QV", 48, [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Escape); }),
              answer::Ok);

    bool stillOpen = false;
    // Style 36 is 4 + 32, a Yes and No question, which has no answer for Escape. Neither the key
    // nor close() may shut it, and the state is noted before the click on No, which is what
    // finally lets show() return.
    const int got = answerBox("t", "QV", 36, [&](QMessageBox* b) {
        QTest::keyClick(b, Qt::Key_Escape);
        b->close();
        stillOpen = b->isVisible();
        b->button(QMessageBox::No)->click();
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(got, answer::No);
}

TEST(QtMessageBox, ShowsTheTextAsPlainText) {
    // Starts at a value other than the expected one, so the test fails if the action never runs.
    Qt::TextFormat format = Qt::AutoText;
    answerBox("<b>Tenant</b> not found..", "QV", 16, [&](QMessageBox* b) {
        format = b->textFormat();
        b->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(format, Qt::PlainText);
}

TEST(QtMessageBox, ACancelledProgramLeavesTheBox) {
    // Becomes null by itself when the box is destroyed, which is how the test can tell after the
    // throw that the box is gone.
    QPointer<QMessageBox> open;
    // The cancel is asked for inside the box's event loop, and show() must leave by throwing
    // rather than by returning an answer.
    EXPECT_THROW(answerBox("System Error!  ", "QV", 16,
                           [&](QMessageBox* b) {
                               open = b;
                               rt::ui::EventLoop::cancelProgram();
                           }),
                 rt::ui::ProgramCancelled);
    // The cancel is program-wide state and would otherwise carry over into later tests.
    rt::ui::EventLoop::resetCancel();
    EXPECT_TRUE(open.isNull()); // the box is gone with the code that showed it
}
