/*
 * Checks how a message box style number splits into a button set, an icon and a default button,
 * and how the answers follow from these parts. The number is a sum: 0 to 5 for the buttons, a
 * multiple of 16 for the icon and a multiple of 256 for the default button. Adding the parts up
 * again must give the number back.
 */
#include "platform/ui/messageboxstyle.h"

#include <gtest/gtest.h>

using rt::ui::MessageBoxStyle;
namespace answer = rt::ui::answer;
using Buttons = MessageBoxStyle::Buttons;
using Icon = MessageBoxStyle::Icon;

// As an example, 547 is 3 + 32 + 512: Yes, No and Cancel, the question icon, and the third button
// as default, so the default answer is Cancel. In 516, which is 4 + 512, the third button is asked
// of a box that has two, so the default is Yes.
TEST(MessageBoxStyle, TakesTheNumberApart) {
    struct Case {
        int style;
        Buttons buttons;
        Icon icon;
        QList<int> answers;
        int defaultAnswer;
        // 0 means that Escape has no answer, as in the sets with several buttons but no Cancel. A
        // lone OK is also the answer to Escape.
        int escapeAnswer;
    } cases[] = {
        {0, Buttons::Ok, Icon::None, {answer::Ok}, answer::Ok, answer::Ok},
        {1, Buttons::OkCancel, Icon::None, {answer::Ok, answer::Cancel}, answer::Ok, answer::Cancel},
        {2, Buttons::AbortRetryIgnore, Icon::None, {answer::Abort, answer::Retry, answer::Ignore},
         answer::Abort, 0},
        {3, Buttons::YesNoCancel, Icon::None, {answer::Yes, answer::No, answer::Cancel}, answer::Yes,
         answer::Cancel},
        {4, Buttons::YesNo, Icon::None, {answer::Yes, answer::No}, answer::Yes, 0},
        {5, Buttons::RetryCancel, Icon::None, {answer::Retry, answer::Cancel}, answer::Retry,
         answer::Cancel},
        {16, Buttons::Ok, Icon::Stop, {answer::Ok}, answer::Ok, answer::Ok},
        {36, Buttons::YesNo, Icon::Question, {answer::Yes, answer::No}, answer::Yes, 0},
        {48, Buttons::Ok, Icon::Exclamation, {answer::Ok}, answer::Ok, answer::Ok},
        {64, Buttons::Ok, Icon::Information, {answer::Ok}, answer::Ok, answer::Ok},
        // stop icon, Yes and No, No the default
        {276, Buttons::YesNo, Icon::Stop, {answer::Yes, answer::No}, answer::No, 0},
        {292, Buttons::YesNo, Icon::Question, {answer::Yes, answer::No}, answer::No, 0},
        {547, Buttons::YesNoCancel, Icon::Question, {answer::Yes, answer::No, answer::Cancel},
         answer::Cancel, answer::Cancel},
        {258, Buttons::AbortRetryIgnore, Icon::None, {answer::Abort, answer::Retry, answer::Ignore},
         answer::Retry, 0},
        // a default button the box does not have falls back to the first
        {256, Buttons::Ok, Icon::None, {answer::Ok}, answer::Ok, answer::Ok},
        {516, Buttons::YesNo, Icon::None, {answer::Yes, answer::No}, answer::Yes, 0},
        // unknown parts: OK alone, no icon
        {9, Buttons::Ok, Icon::None, {answer::Ok}, answer::Ok, answer::Ok},
        {80, Buttons::Ok, Icon::None, {answer::Ok}, answer::Ok, answer::Ok},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        const MessageBoxStyle s = MessageBoxStyle::fromNumber(c.style);
        EXPECT_EQ(s.buttons, c.buttons);
        EXPECT_EQ(s.icon, c.icon);
        EXPECT_EQ(s.answers(), c.answers);
        EXPECT_EQ(s.defaultAnswer(), c.defaultAnswer);
        EXPECT_EQ(s.escapeAnswer(), c.escapeAnswer);
    }
}

// The numbers listed have known parts and a default button that the box has; the table's 9, 80,
// 256 and 516, where a part falls back, are not among them.
TEST(MessageBoxStyle, NumberIsTheSumOfItsParts) {
    for (int style : {0, 1, 2, 3, 4, 5, 16, 36, 48, 64, 276, 292, 547, 258})
        EXPECT_EQ(MessageBoxStyle::fromNumber(style).number(), style);
}
