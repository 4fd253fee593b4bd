#pragma once
// rt::ui::ScriptedMessageBox: the message box of the tests.
//
// It answers from a queue of scripted answers, in order; with the queue empty it answers as a
// user pressing Enter would, with the default button. Every box is recorded with its text,
// title, style and the answer given. A scripted answer that is no button of the box shown is a
// fault of the test and throws std::logic_error.
//
//   rt::ui::ScriptedMessageBox box;
//   box.queueAnswer(rt::ui::answer::No);
//   ... code that asks a Yes/No question ...
//   EXPECT_EQ(box.shown().at(0).style, 292);
#include "platform/ui/messagebox.h"

#include <QList>

namespace rt::ui {

struct ShownMessage {
    QString text;
    QString title;
    int style = 0;
    int answer = 0;
};

class ScriptedMessageBox : public MessageBox {
public:
    int show(const QString& text, const QString& title, int style) override;

    void queueAnswer(int answer) { m_answers.append(answer); }
    // Scripted answers not yet used.
    qsizetype pendingAnswers() const { return m_answers.size(); }

    const QList<ShownMessage>& shown() const { return m_shown; }
    // The last box shown; an empty record when none was.
    ShownMessage last() const { return m_shown.isEmpty() ? ShownMessage{} : m_shown.last(); }
    void forget() { m_shown.clear(); }

private:
    QList<int> m_answers;
    QList<ShownMessage> m_shown;
};

} // namespace rt::ui
