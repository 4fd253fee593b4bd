/*
 * Queues keys pressed by the program and delivers them later from the event loop. push and
 * pushText only append; a zero timer then runs deliver, which offers each key to the interceptors
 * and, when none takes it, sends a press and a release to a widget. The target is looked up at
 * delivery, so a key goes to whatever has the focus by then, not when it was pushed.
 */
#include "platform/ui/keyboardbuffer.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

namespace rt::ui {

KeyboardBuffer& KeyboardBuffer::instance() {
    static KeyboardBuffer buffer;
    return buffer;
}

void KeyboardBuffer::push(QKeyCombination key) {
    m_pending.append(key);
    // One timer serves all keys pushed before it fires.
    if (!m_scheduled) {
        m_scheduled = true;
        QTimer::singleShot(0, this, [this] { deliver(); });
    }
}

// "a{ENTER}B" queues A, Return and Shift+B. An unknown name is dropped and reading goes on; a
// brace that is not closed ends it, with the earlier keys already queued.
void KeyboardBuffer::pushText(const QString& keys) {
    int i = 0;
    while (i < keys.size()) {
        if (keys[i] == QLatin1Char('{')) {
            const int end = keys.indexOf(QLatin1Char('}'), i);
            if (end < 0) break;
            const QKeyCombination key = parseKeyName(keys.mid(i + 1, end - i - 1));
            if (key.key() != Qt::Key_unknown) push(key);
            i = end + 1;
        } else {
            // A capital letter is typed with Shift, as the user would.
            QKeyCombination key = parseKeyName(QString(keys[i]));
            if (keys[i].isUpper()) key = QKeyCombination(Qt::ShiftModifier, key.key());
            if (key.key() != Qt::Key_unknown) push(key);
            ++i;
        }
    }
}

// A timer already started still fires and finds nothing. Keys may be cleared during delivery, so
// deliver tests for an empty queue besides counting.
void KeyboardBuffer::clear() { m_pending.clear(); }

int KeyboardBuffer::addInterceptor(Interceptor interceptor) {
    const int id = m_nextId++;
    m_interceptors.append({id, std::move(interceptor)});
    return id;
}

void KeyboardBuffer::removeInterceptor(int id) {
    m_interceptors.removeIf([id](const auto& entry) { return entry.first == id; });
}

void KeyboardBuffer::deliver() {
    // Reset before the keys are read, or a push made during delivery would start no timer.
    m_scheduled = false;
    // Only the keys queued now: one put back while they are read waits for the next turn of the
    // event loop (push schedules it), so a control that puts back the key it was given cannot
    // hold the program here.
    for (qsizetype n = m_pending.size(); n > 0 && !m_pending.isEmpty(); --n)
        deliverOne(m_pending.takeFirst());
}

void KeyboardBuffer::deliverOne(QKeyCombination key) {
    // Newest interceptor first: a menu built later stands in front of an older one.
    const auto interceptors = m_interceptors;
    // The loop runs over a copy, so an interceptor may add or remove entries while it is called.
    for (auto it = interceptors.crbegin(); it != interceptors.crend(); ++it)
        if (it->second(key)) return;
    QWidget* target = QApplication::focusWidget();
    if (!target) target = QApplication::activeWindow();
    if (!target) return;
    const int code = static_cast<int>(key.key());
    // Only printable ASCII without Ctrl or Alt carries text. The code of a letter key is its
    // capital, so without Shift it is lowered: Key_A gives "a".
    const QString text = (code >= 0x20 && code < 0x7f && !(key.keyboardModifiers() &
                                                            (Qt::ControlModifier | Qt::AltModifier)))
                             ? (key.keyboardModifiers() & Qt::ShiftModifier
                                    ? QString(QChar(code)).toUpper()
                                    : QString(QChar(code)).toLower())
                             : QString();
    QKeyEvent press(QEvent::KeyPress, code, key.keyboardModifiers(), text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, code, key.keyboardModifiers(), text);
    QApplication::sendEvent(target, &release);
}

QKeyCombination parseKeyName(const QString& name) {
    static const QHash<QString, Qt::Key> named = {
        {"SPACEBAR", Qt::Key_Space}, {"UPARROW", Qt::Key_Up},    {"DNARROW", Qt::Key_Down},
        {"DOWNARROW", Qt::Key_Down}, {"LEFTARROW", Qt::Key_Left}, {"RIGHTARROW", Qt::Key_Right},
        {"ENTER", Qt::Key_Return},   {"TAB", Qt::Key_Tab},        {"ESC", Qt::Key_Escape},
        {"HOME", Qt::Key_Home},      {"END", Qt::Key_End},        {"PGUP", Qt::Key_PageUp},
        {"PGDN", Qt::Key_PageDown},  {"DEL", Qt::Key_Delete},     {"BACKSPACE", Qt::Key_Backspace},
        {"INS", Qt::Key_Insert},
    };
    QStringList parts = name.trimmed().toUpper().split(QLatin1Char('+'));
    // "CTRL++" or a lone "+" name the plus key itself.
    if (name.trimmed().endsWith(QLatin1Char('+'))) {
        // "CTRL++" splits into "CTRL" and two empty parts; these give way to a single "+", leaving
        // CTRL as the modifier.
        parts.removeAll(QString());
        parts.append(QStringLiteral("+"));
    }
    Qt::KeyboardModifiers mods;
    // Every part but the last must be a modifier; one unknown part makes the whole name unknown.
    while (parts.size() > 1) {
        const QString mod = parts.takeFirst();
        if (mod == "ALT") mods |= Qt::AltModifier;
        else if (mod == "CTRL") mods |= Qt::ControlModifier;
        else if (mod == "SHIFT") mods |= Qt::ShiftModifier;
        else return QKeyCombination(Qt::Key_unknown);
    }
    const QString keyName = parts.value(0);
    if (named.contains(keyName)) return QKeyCombination(mods, named.value(keyName));
    // The length test leaves a lone "F" to the single characters below. "F5" gives Key_F1 + 4.
    if (keyName.size() > 1 && keyName[0] == QLatin1Char('F')) {
        bool ok = false;
        const int n = keyName.mid(1).toInt(&ok);
        if (ok && n >= 1 && n <= 12) return QKeyCombination(mods, Qt::Key(Qt::Key_F1 + n - 1));
    }
    if (keyName.size() == 1) {
        const QChar c = keyName[0];
        // For these characters Qt's key code equals the character code, in capitals for letters,
        // and the name was upper-cased above.
        if (c.isLetterOrNumber() || QStringLiteral("+-=*/.,;'[]\\`").contains(c))
            return QKeyCombination(mods, Qt::Key(c.unicode()));
    }
    return QKeyCombination(Qt::Key_unknown);
}

} // namespace rt::ui
