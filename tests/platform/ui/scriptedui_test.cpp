/*
 * Exercises the scripted user interface that tests use in place of real message boxes, wait
 * windows, beeps and path pickers. A test builds a ScriptedUi, queues the answers it wants, then
 * calls the free functions of rt::ui; the calls reach the ScriptedUi built last, which records
 * what was shown for the test to read back. Answers are used in the order they were queued, so
 * they must be in place before the call that needs them. The default title lives in the shared
 * services, and the end of a ScriptedUi brings back the title and the recorder that were there
 * before it.
 */
#include "platform/ui/messageboxstyle.h"
#include "platform/ui/scriptedui.h"
#include "platform/ui/services.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace ui = rt::ui;
namespace answer = rt::ui::answer;

TEST(ScriptedMessageBox, AnswersInOrderThenWithTheDefaultButton) {
    ui::ScriptedUi fake;
    fake.messageBox.queueAnswer(answer::No);
    fake.messageBox.queueAnswer(answer::Cancel);
    EXPECT_EQ(ui::messageBox("first", 36), answer::No);
    EXPECT_EQ(ui::messageBox("second", 35), answer::Cancel);
    // Both queued answers are used up here, so the next two boxes fall back on their default
    // button. Styles 36 and 292 differ by 256, and that alone moves the default from Yes to No.
    EXPECT_EQ(fake.messageBox.pendingAnswers(), 0);
    EXPECT_EQ(ui::messageBox("third", 292), answer::No);  // the default button, No
    EXPECT_EQ(ui::messageBox("fourth", 36), answer::Yes); // the default button, Yes
    // Boxes answered by default are recorded just like those answered from the queue, so four
    // calls give four entries, counted from 0.
    ASSERT_EQ(fake.messageBox.shown().size(), 4);
    EXPECT_EQ(fake.messageBox.shown().at(1).text, "second");
    EXPECT_EQ(fake.messageBox.shown().at(1).style, 35);
    EXPECT_EQ(fake.messageBox.shown().at(1).answer, answer::Cancel);
    EXPECT_EQ(fake.messageBox.last().text, "fourth");
}

TEST(ScriptedMessageBox, AnAnswerTheBoxDoesNotOfferIsAFaultOfTheTest) {
    ui::ScriptedUi fake;
    fake.messageBox.queueAnswer(answer::Yes);
    // A box of style 64 has no Yes button, so the queued Yes raises logic_error instead of handing
    // the caller an answer no user could give.
    EXPECT_THROW(ui::messageBox("Information Saved", 64), std::logic_error);
}

TEST(UiServices, MessageBoxTakesTheDefaultTitleUnlessGivenOne) {
    ui::ScriptedUi fake;
    // Set after fake is built, so that the title in force before the test returns when fake goes
    // out of scope.
    ui::services().setDefaultTitle("QV");
    ui::messageBox("no title", 48);
    ui::messageBox("own title", 48, QString("Login Entry"));
    // An empty title still counts as a title given: the box gets "" and not "QV". Leaving the
    // argument out is what brings in the default.
    ui::messageBox("empty title", 48, QString(""));
    ASSERT_EQ(fake.messageBox.shown().size(), 3);
    EXPECT_EQ(fake.messageBox.shown().at(0).title, "QV");
    EXPECT_EQ(fake.messageBox.shown().at(1).title, "Login Entry");
    EXPECT_EQ(fake.messageBox.shown().at(2).title, "");
}

TEST(UiServices, ScriptedUiPutsBackWhatWasThereBefore) {
    ui::services().setDefaultTitle("outer");
    ui::ScriptedUi outer;
    {
        // The block sets how long inner lives. While it does, all three kinds of call go to inner;
        // its end must bring back both outer and the title "outer".
        ui::ScriptedUi inner;
        ui::services().setDefaultTitle("inner");
        ui::messageBox("to the inner box");
        ui::beep();
        ui::waitWindow("waiting");
        EXPECT_EQ(inner.messageBox.shown().size(), 1);
        EXPECT_EQ(inner.beeper.beeps(), 1);
        EXPECT_EQ(inner.waitWindow.shown().size(), 1);
    }
    EXPECT_EQ(ui::services().defaultTitle(), "outer");
    ui::messageBox("to the outer box");
    ui::beep();
    ASSERT_EQ(outer.messageBox.shown().size(), 1);
    EXPECT_EQ(outer.messageBox.last().title, "outer");
    EXPECT_EQ(outer.beeper.beeps(), 1);
    // The wait window was shown while inner was in charge, so outer must know nothing of it.
    EXPECT_TRUE(outer.waitWindow.shown().isEmpty());
}

TEST(ScriptedWaitWindow, OnlyANoWaitWindowStaysOnScreen) {
    ui::ScriptedUi fake;
    ui::waitWindow("Going to check file : A.DBF", {.noWait = true});
    EXPECT_EQ(fake.waitWindow.current(), "Going to check file : A.DBF");
    // Without noWait the window is over by the time the call returns, so current() is empty
    // afterwards. The earlier "Going to check file" text is gone too and does not come back.
    ui::waitWindow("Cannot instantiate class 'ccollection' directly!", {.timeoutSeconds = 2});
    EXPECT_EQ(fake.waitWindow.current(), "");
    ui::waitWindow("NOT SAVED", {.noWait = true});
    ui::clearWaitWindow();
    EXPECT_EQ(fake.waitWindow.current(), "");
    // Counts calls of clearWaitWindow only: the timed window above also emptied the screen, yet
    // the count is 1.
    EXPECT_EQ(fake.waitWindow.clears(), 1);
    ui::pressAnyKey();

    const auto& shown = fake.waitWindow.shown();
    // Clearing adds no entry to shown(), so the fourth entry, index 3, is the one from
    // pressAnyKey: a plain wait window with a fixed text and no time limit.
    ASSERT_EQ(shown.size(), 4);
    EXPECT_TRUE(shown.at(0).options.noWait);
    EXPECT_FALSE(shown.at(1).options.noWait);
    EXPECT_EQ(shown.at(1).options.timeoutSeconds, 2);
    EXPECT_EQ(shown.at(3).text, "Press any key to continue...");
    EXPECT_FALSE(shown.at(3).options.noWait);
    EXPECT_EQ(shown.at(3).options.timeoutSeconds, 0);
}

TEST(ScriptedPathPicker, AnswersInOrderThenCancelsAndTheFolderGainsItsSeparator) {
    ui::ScriptedUi fake;
    fake.pathPicker.queueChoice("/srv/data");
    fake.pathPicker.queueChoice("/srv/old/");
    fake.pathPicker.queueCancel();
    // Folder and file pickers draw on one queue. The three chooseFolder calls use the first three
    // entries, the cancel included, which leaves this one for openFile.
    fake.pathPicker.queueChoice("/srv/jex.dbf");
    // A folder without a closing separator gains a backslash, even after forward slashes.
    // "/srv/old/" below already ends in a separator and comes back as it is.
    EXPECT_EQ(ui::chooseFolder("Pick", "DATA\\"), std::optional<QString>("/srv/data\\"));
    EXPECT_EQ(ui::chooseFolder("Pick", ""), std::optional<QString>("/srv/old/"));
    EXPECT_EQ(ui::chooseFolder("Pick", ""), std::nullopt);
    ui::FileOpenRequest request;
    request.extensions = "dbf";
    request.caption = "Tables";
    EXPECT_EQ(ui::openFile(request), std::optional<QString>("/srv/jex.dbf"));
    EXPECT_EQ(ui::openFile(request), std::nullopt); // nothing scripted: cancelled
    // Cancelled pickers are recorded as well: three folders and two files make five entries.
    ASSERT_EQ(fake.pathPicker.shown().size(), 5);
    EXPECT_EQ(fake.pathPicker.shown().at(0).start, "DATA\\");
    EXPECT_EQ(fake.pathPicker.shown().at(0).prompt, "Pick");
    EXPECT_EQ(fake.pathPicker.shown().at(3).kind, ui::ShownPathPicker::Kind::File);
    EXPECT_EQ(fake.pathPicker.shown().at(3).file.caption, "Tables");
    // The request never sets openCaption, so this is the text a picker has when the caller names
    // none.
    EXPECT_EQ(fake.pathPicker.shown().at(3).file.openCaption, "Open");
    EXPECT_EQ(fake.pathPicker.shown().at(4).answer, std::nullopt);
}
