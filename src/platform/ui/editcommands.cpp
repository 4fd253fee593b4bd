/*
 * Remembers the last focused widget that is not a menu, finds the text control in it and asks that
 * control whether a command applies before running it. watchEditTarget keeps the memory current
 * through the application's focus signal, and editTarget falls back on it when the live focus is
 * missing or on a menu. editAvailable and runEdit both go through editTarget, so they agree on
 * which control is meant.
 */
#include "platform/ui/editcommands.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace rt::ui {

namespace {

bool isMenu(const QWidget* w) {
    return qobject_cast<const QMenuBar*>(w) || qobject_cast<const QMenu*>(w);
}

// The widget that had the focus last, menus aside.
QPointer<QWidget>& lastFocus() {
    // A QPointer turns null when its widget is destroyed, so a remembered control that is gone
    // reads as no target.
    static QPointer<QWidget> widget;
    return widget;
}

// The text control a focused widget edits through; nullptr for one that edits no text.
QWidget* textControl(QWidget* w) {
    if (!w) return nullptr;
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w))
        return w;
    if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->lineEdit(); // editable only
    // A spin box keeps its line edit as a direct child but offers it only to subclasses, so it is
    // looked up by type.
    if (qobject_cast<QAbstractSpinBox*>(w))
        return w->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    return nullptr;
}

bool clipboardHasText() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard && !clipboard->text().isEmpty();
}

bool available(EditCommand c, QLineEdit* e) {
    const bool shown = e->echoMode() == QLineEdit::Normal; // a password is never copied out
    const bool writable = !e->isReadOnly();
    switch (c) {
    case EditCommand::Undo: return writable && e->isUndoAvailable();
    case EditCommand::Redo: return writable && e->isRedoAvailable();
    case EditCommand::Cut: return writable && shown && e->hasSelectedText();
    case EditCommand::Copy: return shown && e->hasSelectedText();
    case EditCommand::Paste: return writable && clipboardHasText();
    }
    return false;
}

// The edit areas: QPlainTextEdit and QTextEdit have the same members but no common base.
template <typename Area>
bool available(EditCommand c, Area* e) {
    const bool writable = !e->isReadOnly();
    switch (c) {
    case EditCommand::Undo: return writable && e->document()->isUndoAvailable();
    case EditCommand::Redo: return writable && e->document()->isRedoAvailable();
    case EditCommand::Cut: return writable && e->textCursor().hasSelection();
    case EditCommand::Copy: return e->textCursor().hasSelection();
    case EditCommand::Paste: return writable && e->canPaste();
    }
    return false;
}

template <typename Editor>
void run(EditCommand c, Editor* e) {
    switch (c) {
    case EditCommand::Undo: e->undo(); break;
    case EditCommand::Redo: e->redo(); break;
    case EditCommand::Cut: e->cut(); break;
    case EditCommand::Copy: e->copy(); break;
    case EditCommand::Paste: e->paste(); break;
    }
}

} // namespace

void watchEditTarget() {
    static bool watching = false;
    // Repeated calls connect once; without an application the flag stays unset, so a later call
    // can still connect.
    if (watching || !qApp) return;
    watching = true;
    // A control focused before the connection raised no signal heard here, so it is recorded now.
    if (QWidget* now = QApplication::focusWidget(); now && !isMenu(now)) lastFocus() = now;
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) {
        // The new widget is null when the focus leaves the application; the old one is then kept
        // for the commands to find.
        if (now && !isMenu(now)) lastFocus() = now;
    });
}

QWidget* editTarget() {
    QWidget* focus = QApplication::focusWidget();
    if (!focus || isMenu(focus)) focus = lastFocus();
    // A remembered control may still exist on a closed window or hidden page; it must not be
    // edited there.
    if (!focus || !focus->isVisible()) return nullptr;
    return textControl(focus);
}

bool editAvailable(EditCommand command) {
    QWidget* target = editTarget();
    if (!target || !target->isEnabled()) return false;
    if (auto* line = qobject_cast<QLineEdit*>(target)) return available(command, line);
    if (auto* plain = qobject_cast<QPlainTextEdit*>(target)) return available(command, plain);
    if (auto* rich = qobject_cast<QTextEdit*>(target)) return available(command, rich);
    return false;
}

void runEdit(EditCommand command) {
    // Asked again at the moment of running, since the selection, clipboard or focus may have
    // changed after a menu was greyed.
    if (!editAvailable(command)) return;
    QWidget* target = editTarget();
    if (auto* line = qobject_cast<QLineEdit*>(target))
        run(command, line);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(target))
        run(command, plain);
    else if (auto* rich = qobject_cast<QTextEdit*>(target))
        run(command, rich);
}

} // namespace rt::ui
