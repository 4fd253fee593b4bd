/*
 * Filters the events of one control and passes keys and mouse actions to its handler. A key goes
 * to the handler's KeyPress first, then to the default handling, and reaches the Qt widget only if
 * neither consumed it. Clicks are held back until the focus coordinator says the control has the
 * focus, and the coordinator in turn drives the When, Valid, GotFocus and LostFocus calls. The
 * change mode, switched by scopes, decides which event a changed value raises.
 */
#include "platform/ui/controleventadapter.h"

#include "platform/env/setcommand.h"
#include "platform/ui/focuscoordinator.h"
#include "platform/ui/keycodes.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

namespace rt::ui {

ControlEventAdapter::ControlEventAdapter(QWidget* control, ControlEventHandler* handler)
    : QObject(control), m_control(control), m_handler(handler) {
    // of() finds the adapter by this name among the widget's direct children, so a container is
    // not given the adapter of a control inside it.
    setObjectName(QStringLiteral("_rt_controlEvents"));
    // The result is dropped; the call is there so that the coordinator exists before the control
    // takes part in moves of the focus.
    FocusCoordinator::instance();
    control->installEventFilter(this);
}

ControlEventAdapter::~ControlEventAdapter() = default;

ControlEventAdapter* ControlEventAdapter::of(const QWidget* widget) {
    if (!widget) return nullptr;
    return widget->findChild<ControlEventAdapter*>(QStringLiteral("_rt_controlEvents"),
                                                  Qt::FindDirectChildrenOnly);
}

void ControlEventAdapter::watch(QWidget* part) { part->installEventFilter(this); }

void ControlEventAdapter::setFormat(const QString& format) {
    m_formatText = format;
    m_format = FormatCodes::parse(format);
}

bool ControlEventAdapter::hasRuntimeFocus() const {
    return FocusCoordinator::instance().focusedControl(m_control->window()) == m_control;
}

void ControlEventAdapter::valueChanged() {
    // Silent matches neither branch, so the change goes by without an event.
    if (m_changeMode == Interactive)
        m_handler->InteractiveChange();
    else if (m_changeMode == Programmatic)
        m_handler->ProgrammaticChange();
}

void ControlEventAdapter::click() {
    if (clicksAllowed()) m_handler->Click();
}

bool ControlEventAdapter::raiseWhen() { return m_handler->When(); }
bool ControlEventAdapter::raiseValid() { return m_handler->Valid(); }
void ControlEventAdapter::raiseLostFocus() {
    // The value is stored first, so that the program's LostFocus runs after the store.
    m_handler->storeValue();
    m_handler->LostFocus();
}

void ControlEventAdapter::raiseGotFocus() {
    m_handler->GotFocus();
    if (!selectOnEntry()) return;
    if (QLineEdit* edit = lineEdit()) {
        edit->selectAll();
        // A mouse press that follows the focus would put a cursor in place of the selection.
        QTimer::singleShot(0, edit, [edit] { if (edit->hasFocus()) edit->selectAll(); });
    }
}

ControlEventAdapter::ChangeScope::ChangeScope(ControlEventAdapter* adapter, int mode)
    : m_adapter(adapter), m_previous(adapter->m_changeMode) {
    adapter->m_changeMode = mode;
}

ControlEventAdapter::ChangeScope::~ChangeScope() {
    // Putting back the previous mode, not Interactive, lets scopes nest: a silent scope inside a
    // programmatic one returns to programmatic. The guarded pointer covers an adapter destroyed
    // while the scope lives.
    if (m_adapter) m_adapter->m_changeMode = m_previous;
}

ControlEventAdapter::ChangeScope ControlEventAdapter::programmatic() { return {this, Programmatic}; }
ControlEventAdapter::ChangeScope ControlEventAdapter::silent() { return {this, Silent}; }

QLineEdit* ControlEventAdapter::lineEdit() const {
    if (auto* edit = qobject_cast<QLineEdit*>(m_control)) return edit;
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(m_control))
        return spin->findChild<QLineEdit*>();
    return nullptr;
}

bool ControlEventAdapter::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        return keyPress(watched, static_cast<QKeyEvent*>(event));
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return mouseEvent(watched, event);
    case QEvent::ContextMenu:
        // The run time shows no menu of its own on a right click; RightClick decides.
        return true;
    default:
        return false;
    }
}

bool ControlEventAdapter::keyPress(QObject* watched, QKeyEvent* event) {
    const std::optional<RuntimeKey> key = runtimeKey(*event);
    // A key without a run-time code skips the default handling too and goes straight to Qt.
    if (!key) return false;
    if (m_handler->KeyPress(key->code, key->shiftAltCtrl) == ControlEventHandler::KeyHandling::NoDefault)
        return true;
    return defaultKey(watched, event);
}

bool ControlEventAdapter::defaultKey(QObject* watched, QKeyEvent* event) {
    const int key = event->key();
    // Shift is left out on purpose, since capitals and Shift+Enter count as plain typing here.
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && plain) {
        // Enter presses a command button; elsewhere it moves on as Tab does.
        if (auto* button = qobject_cast<QPushButton*>(watched)) {
            button->click();
            // Consumed, so the button does not see the same Enter again.
            return true;
        }
        if (m_enterMovesOn) {
            if (QWidget* next = FocusCoordinator::nextInTabOrder(m_control, true))
                next->setFocus(Qt::TabFocusReason);
            // Enter is consumed even when there is no next control. With m_enterMovesOn off it
            // runs on to the code below, where its text is not printable, and so reaches Qt.
            return true;
        }
    }
    QLineEdit* edit = lineEdit();
    if (!edit || edit->isReadOnly()) return false;
    if (!m_mask.isEmpty()) return maskedKey(edit, event);
    const QString text = event->text();
    const bool printable = plain && text.size() == 1 && text[0].isPrint();
    if (!printable) return false;
    if (m_numeric) {
        const QChar c = text[0];
        const bool fits = c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('-') ||
                          c == QLatin1Char('+') || c == QLatin1Char(' ');
        // Returning true swallows the character, so the box stays as it was.
        if (!fits) return true;
    }
    if (m_format.upperCase) {
        // insert() replaces the selection, as ordinary typing would.
        edit->insert(text.toUpper());
        return true;
    }
    return false;
}

bool ControlEventAdapter::maskedKey(QLineEdit* edit, QKeyEvent* event) {
    const auto state = [edit] {
        MaskEdit e{edit->text(), edit->cursorPosition(), edit->selectionStart(),
                   int(edit->selectedText().size())};
        // Qt gives -1 when nothing is selected; the mask gets an empty selection at the cursor
        // instead.
        if (e.selectionStart < 0) e.selectionStart = e.cursor;
        return e;
    };
    const auto apply = [edit](const MaskEdit& e) {
        // setText() leaves the cursor at the end, so the position has to be set after it.
        if (edit->text() != e.text) edit->setText(e.text);
        edit->setCursorPosition(e.cursor);
    };
    const QString text = event->text();
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
        apply(m_mask.erased(state(), event->key() == Qt::Key_Backspace));
        return true;
    }
    if (event->matches(QKeySequence::Paste)) {
        MaskEdit e = state();
        // The pasted text runs through the mask one character at a time, as if typed, but is
        // applied once at the end, so the edit does not pass through the steps between.
        for (const QChar c : QApplication::clipboard()->text()) e = m_mask.typed(e, c, m_numeric);
        apply(e);
        return true;
    }
    if (event->matches(QKeySequence::Cut)) {
        // The copy comes first, because erasing removes the selected text.
        edit->copy();
        apply(m_mask.erased(state(), false));
        return true;
    }
    if (plain && text.size() == 1 && text[0].isPrint()) {
        const QChar c = m_format.upperCase ? text[0].toUpper() : text[0];
        // Kept for comparison: a keystroke that changes nothing must not move the focus on, even
        // when the cursor already stands past the last editable position.
        const MaskEdit before = state();
        const MaskEdit after = m_mask.typed(before, c, m_numeric);
        apply(after);
        // With SET CONFIRM OFF, filling the last position moves on to the next control.
        const bool filledLast = after != before && m_mask.nextEditable(after.cursor) < 0;
        const bool confirmOff = rt::env::get(QStringLiteral("CONFIRM"))
                                    .compare(QLatin1String("OFF"), Qt::CaseInsensitive) == 0;
        if (filledLast && confirmOff)
            if (QWidget* next = FocusCoordinator::nextInTabOrder(m_control, true))
                next->setFocus(Qt::TabFocusReason);
        return true;
    }
    // Arrow keys, Home and the like change no text, so Qt handles them.
    return false;
}

bool ControlEventAdapter::clicksAllowed() const {
    // A control that takes the focus hears clicks only once it has it: one whose When refused
    // the focus was not clicked as far as the program knows.
    if (!(m_control->focusPolicy() & Qt::ClickFocus)) return true;
    return hasRuntimeFocus();
}

bool ControlEventAdapter::mouseEvent(QObject* watched, QEvent* event) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    const bool dbl = event->type() == QEvent::MouseButtonDblClick;
    if (mouse->button() == Qt::RightButton) {
        // Only the release raises RightClick; the double-click event of the right button is passed
        // over.
        if (!dbl && clicksAllowed()) m_handler->RightClick();
        return false;
    }
    if (mouse->button() != Qt::LeftButton || !clicksAllowed()) return false;
    if (dbl)
        m_handler->DblClick();
    else if (!qobject_cast<QAbstractButton*>(watched))
        m_handler->Click(); // buttons click through their clicked signal
    // The mouse event still goes on to the widget, which places its cursor or presses its button
    // as usual.
    return false;
}

} // namespace rt::ui
