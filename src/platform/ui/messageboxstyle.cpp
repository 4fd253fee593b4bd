/*
 * Splits a style number into its parts by bit masks and sums them again. answers() turns the
 * button part into an ordered list, which bounds the default button and decides the Esc answer.
 * Bits outside the three masks are dropped.
 */
#include "platform/ui/messageboxstyle.h"

namespace rt::ui {

MessageBoxStyle MessageBoxStyle::fromNumber(int style) {
    MessageBoxStyle s;
    const int buttons = style & 0x0F;
    if (buttons <= static_cast<int>(Buttons::RetryCancel))
        s.buttons = static_cast<Buttons>(buttons);
    switch (style & 0xF0) {
    case 16: s.icon = Icon::Stop; break;
    case 32: s.icon = Icon::Question; break;
    case 48: s.icon = Icon::Exclamation; break;
    case 64: s.icon = Icon::Information; break;
    default: s.icon = Icon::None; break;
    }
    const int def = (style & 0xF00) >> 8;
    // Needs s.buttons set first, as answers() depends on it: 513 (1 + 512) asks for index 2 of two
    // answers, so it becomes 0 and number() then returns 1.
    s.defaultButton = def < s.answers().size() ? def : 0;
    return s;
}

int MessageBoxStyle::number() const {
    return static_cast<int>(buttons) + static_cast<int>(icon) + defaultButton * 256;
}

QList<int> MessageBoxStyle::answers() const {
    switch (buttons) {
    case Buttons::Ok: return {answer::Ok};
    case Buttons::OkCancel: return {answer::Ok, answer::Cancel};
    case Buttons::AbortRetryIgnore: return {answer::Abort, answer::Retry, answer::Ignore};
    case Buttons::YesNoCancel: return {answer::Yes, answer::No, answer::Cancel};
    case Buttons::YesNo: return {answer::Yes, answer::No};
    case Buttons::RetryCancel: return {answer::Retry, answer::Cancel};
    }
    return {answer::Ok};
}

int MessageBoxStyle::escapeAnswer() const {
    if (buttons == Buttons::Ok)
        return answer::Ok;
    return hasAnswer(answer::Cancel) ? answer::Cancel : 0;
}

} // namespace rt::ui
