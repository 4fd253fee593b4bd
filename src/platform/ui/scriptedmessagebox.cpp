/*
 * Stands in for a message box by returning queued answers, or the style's default button, and
 * recording each box it answers.
 */
#include "platform/ui/scriptedmessagebox.h"

#include "platform/ui/messageboxstyle.h"

#include <stdexcept>

namespace rt::ui {

int ScriptedMessageBox::show(const QString& text, const QString& title, int style) {
    const MessageBoxStyle s = MessageBoxStyle::fromNumber(style);
    int answer = s.defaultAnswer();
    if (!m_answers.isEmpty()) {
        // Taken off before the check, so a rejected answer is gone from the queue and its box is
        // not recorded.
        answer = m_answers.takeFirst();
        if (!s.hasAnswer(answer))
            throw std::logic_error("scripted answer " + std::to_string(answer) +
                                   " is no button of the box of style " + std::to_string(style) +
                                   ": " + text.toStdString());
    }
    m_shown.append({text, title, style, answer});
    return answer;
}

} // namespace rt::ui
