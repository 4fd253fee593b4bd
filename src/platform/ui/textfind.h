#pragma once
// Find, Find Again and Replace of the Edit menu, on the text control that has the focus (the
// Edit commands' target, editcommands.h: the control the menu bar took the keyboard from).
//
// Find asks for the text ("Find what:") and selects its next place after the insertion point,
// wrapping round to the start; Find Again looks for the same text again without asking; Replace
// asks for the text and its replacement ("Replace with:") and replaces every place in the
// control. Text is found without regard to case. A text that is not there beeps and leaves the
// control as it was; a control that holds no editable text is left alone.
//
//   focus in an edit box holding "Ohio, Iowa, Ohio":
//   editFind()        // asks; "ohio" -> the first "Ohio" after the cursor is selected
//   editFindAgain()   // the next "Ohio"
//
// The questions go through a TextPrompt: a Qt input dialog, or a ScriptedTextPrompt in tests.
#include <QList>
#include <QString>
#include <optional>

class QWidget;

namespace rt::ui {

class TextPrompt {
public:
    virtual ~TextPrompt() = default;
    // The text the user gave; nullopt when the question was cancelled.
    virtual std::optional<QString> ask(const QString& label, const QString& initial) = 0;
};

TextPrompt& textPrompt();
// Installs a prompt (tests); nullptr goes back to the Qt one. Returns what was installed before.
TextPrompt* installTextPrompt(TextPrompt* prompt);

class ScriptedTextPrompt : public TextPrompt {
public:
    void answer(const std::optional<QString>& text) { m_answers.append(text); }
    std::optional<QString> ask(const QString& label, const QString& initial) override;
    const QStringList& asked() const { return m_asked; }

private:
    QList<std::optional<QString>> m_answers;
    QStringList m_asked;
};

// True when the text was found and selected in the control.
bool findInControl(QWidget* control, const QString& text);
// The number of places replaced.
int replaceInControl(QWidget* control, const QString& text, const QString& replacement);

void editFind();
void editFindAgain();
void editReplace();

} // namespace rt::ui
