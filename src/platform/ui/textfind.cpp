/*
 * Each command settles on a target control and a text, then calls findInControl or
 * replaceInControl, which pick their method by the Qt class of the control. The last text is one
 * static string shared by the three commands, so Find Again can also repeat a text first given to
 * Replace. Questions go to the installed prompt, or to the Qt dialog when there is none. A failed
 * search or a count of 0 comes back as a return value, and the command turns it into a beep.
 */
#include "platform/ui/textfind.h"

#include "platform/ui/editcommands.h"

#include "platform/ui/mainwindow.h"
#include "platform/ui/services.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace rt::ui {

namespace {

class QtTextPrompt : public TextPrompt {
public:
    std::optional<QString> ask(const QString& label, const QString& initial) override {
        bool ok = false;
        const QString text = QInputDialog::getText(MainWindow::instance(), services().defaultTitle(),
                                                   label, QLineEdit::Normal, initial, &ok);
        // OK on an empty field gives an empty text and only a cancel gives nullopt, so Replace can
        // tell a deletion from a change of mind.
        if (!ok) return std::nullopt;
        return text;
    }
};

// Returned by reference so that installTextPrompt can assign through it. The pointer is not owned:
// an installed prompt must outlive its use.
TextPrompt*& installed() {
    static TextPrompt* prompt = nullptr;
    return prompt;
}

QString& lastSearch() {
    static QString text;
    return text;
}

// The place of text in whole, searching from `from` and wrapping round; -1 when absent.
qsizetype placeOf(const QString& whole, const QString& text, qsizetype from) {
    qsizetype at = whole.indexOf(text, from, Qt::CaseInsensitive);
    // Searches the whole text again, so a match that begins before `from` and runs across it is
    // found too.
    if (at < 0 && from > 0) at = whole.indexOf(text, 0, Qt::CaseInsensitive);
    return at;
}

bool findInDocument(QTextCursor cursor, QTextDocument* doc, const QString& text,
                    const std::function<void(const QTextCursor&)>& select) {
    // Qt searches from the end of a cursor's selection, so a repeated find moves past the match it
    // selected last.
    QTextCursor found = doc->find(text, cursor);
    if (found.isNull()) found = doc->find(text, 0);
    if (found.isNull()) return false;
    select(found);
    return true;
}

} // namespace

std::optional<QString> ScriptedTextPrompt::ask(const QString& label, const QString&) {
    m_asked.append(label);
    // Answers are used up in the order given; after the last one, a question counts as cancelled.
    return m_answers.isEmpty() ? std::nullopt : m_answers.takeFirst();
}

TextPrompt& textPrompt() {
    static QtTextPrompt qtPrompt;
    return installed() ? *installed() : qtPrompt;
}

TextPrompt* installTextPrompt(TextPrompt* prompt) {
    TextPrompt* before = installed();
    installed() = prompt;
    return before;
}

bool findInControl(QWidget* control, const QString& text) {
    if (text.isEmpty()) return false;
    if (auto* line = qobject_cast<QLineEdit*>(control)) {
        // In "Ohio, Iowa, Ohio" with the first "Ohio" selected, the search starts at 0 + 4 and
        // finds 12; the next one starts at 16, finds nothing and wraps to 0.
        const qsizetype from = line->hasSelectedText()
                                   ? line->selectionStart() + line->selectedText().size()
                                   : line->cursorPosition();
        const qsizetype at = placeOf(line->text(), text, from);
        if (at < 0) return false;
        line->setSelection(static_cast<int>(at), static_cast<int>(text.size()));
        return true;
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        return findInDocument(plain->textCursor(), plain->document(), text,
                              [plain](const QTextCursor& c) { plain->setTextCursor(c); });
    if (auto* rich = qobject_cast<QTextEdit*>(control))
        return findInDocument(rich->textCursor(), rich->document(), text,
                              [rich](const QTextCursor& c) { rich->setTextCursor(c); });
    return false;
}

int replaceInControl(QWidget* control, const QString& text, const QString& replacement) {
    if (text.isEmpty()) return 0;
    auto replaceAll = [&](QString whole, int& count) {
        count = static_cast<int>(whole.count(text, Qt::CaseInsensitive));
        return whole.replace(text, replacement, Qt::CaseInsensitive);
    };
    int count = 0;
    if (auto* line = qobject_cast<QLineEdit*>(control)) {
        if (line->isReadOnly()) return 0;
        const QString changed = replaceAll(line->text(), count);
        if (count > 0) {
            line->selectAll();
            line->insert(changed); // through the control's own editing, so Undo takes it back
        }
        return count;
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
        if (plain->isReadOnly()) return 0;
        const QString changed = replaceAll(plain->toPlainText(), count);
        if (count > 0) {
            QTextCursor all(plain->document());
            all.select(QTextCursor::Document);
            all.insertText(changed);
        }
        return count;
    }
    if (auto* rich = qobject_cast<QTextEdit*>(control)) {
        if (rich->isReadOnly()) return 0;
        // Edits match by match rather than setting the whole text anew, which keeps the formatting
        // of the text in between.
        QTextCursor at(rich->document());
        while (!(at = rich->document()->find(text, at)).isNull()) {
            // The cursor ends up behind the inserted text and the next search starts there, so
            // replacing "Ohio" with "Ohio State" does not find its own result again and loop.
            at.insertText(replacement);
            ++count;
        }
        return count;
    }
    return 0;
}

void editFind() {
    // Fetched before the question, because the dialog takes the keyboard focus.
    QWidget* control = editTarget();
    const std::optional<QString> text = textPrompt().ask(QStringLiteral("Find what:"), lastSearch());
    if (!text || text->isEmpty()) return;
    // Stored before the search, so a text that was not found can still be repeated.
    lastSearch() = *text;
    if (!findInControl(control, *text)) beep();
}

void editFindAgain() {
    if (lastSearch().isEmpty()) {
        editFind();
        return;
    }
    if (!findInControl(editTarget(), lastSearch())) beep();
}

void editReplace() {
    QWidget* control = editTarget();
    const std::optional<QString> text = textPrompt().ask(QStringLiteral("Find what:"), lastSearch());
    if (!text || text->isEmpty()) return;
    const std::optional<QString> replacement =
        textPrompt().ask(QStringLiteral("Replace with:"), QString());
    // An empty replacement passes and deletes the matches; a cancel here leaves the remembered
    // text unchanged.
    if (!replacement) return;
    lastSearch() = *text;
    if (replaceInControl(control, *text, *replacement) == 0) beep();
}

} // namespace rt::ui
