#pragma once
// rt::ui::MessageBoxStyle: the Windows message-box style number taken apart.
//
// A style number is the sum of three parts: the buttons (0 OK, 1 OK and Cancel, 2 Abort, Retry
// and Ignore, 3 Yes, No and Cancel, 4 Yes and No, 5 Retry and Cancel), the icon (16 stop, 32
// question, 48 exclamation, 64 information) and the default button (0 the first, 256 the
// second, 512 the third). The box answers with the number of the button pressed (rt::ui::answer).
//
//   auto s = rt::ui::MessageBoxStyle::fromNumber(292);  // 4 + 32 + 256
//   s.buttons == Buttons::YesNo; s.icon == Icon::Question; s.defaultAnswer() == answer::No
//
// A default button beyond the buttons of the box falls back to the first one; an unknown button
// or icon part reads as OK alone, respectively no icon.
#include <QList>

namespace rt::ui {

namespace answer {
constexpr int Ok = 1;
constexpr int Cancel = 2;
constexpr int Abort = 3;
constexpr int Retry = 4;
constexpr int Ignore = 5;
constexpr int Yes = 6;
constexpr int No = 7;
} // namespace answer

struct MessageBoxStyle {
    enum class Buttons { Ok = 0, OkCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4,
                         RetryCancel = 5 };
    enum class Icon { None = 0, Stop = 16, Question = 32, Exclamation = 48, Information = 64 };

    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    int defaultButton = 0; // index into answers()

    static MessageBoxStyle fromNumber(int style);
    int number() const;

    // The answers of the buttons, in the order the box shows them.
    QList<int> answers() const;
    int defaultAnswer() const { return answers().at(defaultButton); }
    // What closing the box with Esc answers: Cancel where the box has it, OK for the OK box
    // alone, 0 where the box cannot be dismissed without choosing (Yes/No, Abort/Retry/Ignore).
    int escapeAnswer() const;
    bool hasAnswer(int answer) const { return answers().contains(answer); }
};

} // namespace rt::ui
