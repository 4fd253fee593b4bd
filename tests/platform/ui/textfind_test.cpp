/*
 * Runs find, find again and replace on real Qt edit controls, with a scripted prompt giving the
 * text a user would type. The edit commands take no control as argument but work on the one that
 * has the focus, so focus() must come before them. Each question takes the next queued answer, and
 * find again asks nothing, since it reuses the last text. A search that finds nothing shows itself
 * by a beep, counted by the scripted beeper.
 */
#include "platform/ui/scriptedui.h"
#include "platform/ui/textfind.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

using namespace rt::ui;

namespace {

struct FindFixture : ::testing::Test {
    ScriptedUi ui;
    ScriptedTextPrompt prompt;
    void SetUp() override { installTextPrompt(&prompt); }
    // The installed pointer leads to a member of this fixture, so it is taken out before the
    // member is destroyed.
    void TearDown() override { installTextPrompt(nullptr); }

    template <class W> void focus(W& w) {
        w.show();
        // Qt reports a focus widget only within the active window, so the control is shown and
        // made active before it asks for the focus.
        QApplication::setActiveWindow(&w);
        w.setFocus();
        ASSERT_EQ(QApplication::focusWidget(), &w);
    }
};

} // namespace

TEST_F(FindFixture, FindSelectsTheNextPlaceAndFindAgainWrapsRound) {
    QLineEdit edit("Ohio, Iowa, Ohio");
    focus(edit);
    // A QLineEdit built with text has its cursor at the end; from the start, the first match is
    // the one at 0.
    edit.setCursorPosition(0);
    prompt.answer(QString("ohio"));
    editFind();
    EXPECT_EQ(prompt.asked(), QStringList{"Find what:"});
    EXPECT_EQ(edit.selectionStart(), 0);
    // The search ignores case: "ohio" finds "Ohio", and the selection keeps the spelling of the
    // text.
    EXPECT_EQ(edit.selectedText(), "Ohio");
    editFindAgain(); // no question: the same text again
    EXPECT_EQ(prompt.asked().size(), 1);
    EXPECT_EQ(edit.selectionStart(), 12);
    editFindAgain();
    // After the match at 12 there are no more, so the search goes round to 0. Wrapping is no
    // failure, hence no beep.
    EXPECT_EQ(edit.selectionStart(), 0);
    EXPECT_EQ(ui.beeper.beeps(), 0);
}

TEST_F(FindFixture, TextThatIsNotThereBeepsAndChangesNothing) {
    QPlainTextEdit edit("Velkar\nDrumsey");
    focus(edit);
    prompt.answer(QString("helmet"));
    editFind();
    EXPECT_EQ(ui.beeper.beeps(), 1);
    EXPECT_FALSE(edit.textCursor().hasSelection());
}

TEST_F(FindFixture, ReplaceChangesEveryPlaceAndCancelChangesNothing) {
    QPlainTextEdit edit("belt use, Belt law");
    focus(edit);
    prompt.answer(QString("belt"));
    prompt.answer(std::nullopt); // cancelled at "Replace with:"
    editReplace();
    EXPECT_EQ(edit.toPlainText(), "belt use, Belt law");
    prompt.answer(QString("belt"));
    prompt.answer(QString("helmet"));
    editReplace();
    // Both "belt" and "Belt" are replaced, and the new text goes in exactly as typed, without
    // taking over the capital.
    EXPECT_EQ(edit.toPlainText(), "helmet use, helmet law");
    EXPECT_EQ(prompt.asked(), (QStringList{"Find what:", "Replace with:", "Find what:", "Replace with:"}));
}

TEST_F(FindFixture, ReadOnlyControlIsLeftAlone) {
    QLineEdit edit("Ohio");
    edit.setReadOnly(true);
    // The result is the number of replacements made. The control is passed directly here, so no
    // focus is needed.
    EXPECT_EQ(replaceInControl(&edit, "Ohio", "Iowa"), 0);
    EXPECT_EQ(edit.text(), "Ohio");
}
