#pragma once
// rt::ui::RuntimeKey: a key press as the run time's KeyPress event reports it: a key code and
// the modifier bits (1 Shift, 2 Ctrl, 4 Alt, added together).
//
// Printable characters report their character code, whatever the modifiers ("a" 97, "A" 65,
// "?" 63 with Shift); Ctrl with a letter reports the control code 1 to 26 (Ctrl+S 19, Ctrl+D 4);
// Alt with a letter or a digit reports the keyboard's extended code (Alt+A 30, Alt+1 120). The
// editing and moving keys have their own codes, and so do the function keys, which change code
// with Shift, Ctrl and Alt:
//
//   Enter 13, Esc 27, Tab 9, Shift+Tab 15, Backspace 127, Space 32
//   Left 19, Right 4, Up 5, Down 24, Home 1, End 6, Page Up 18, Page Down 3, Insert 22, Delete 7
//   Ctrl+Left 26, Ctrl+Right 2, Ctrl+Home 29, Ctrl+End 23, Ctrl+Page Up 31, Ctrl+Page Down 30
//   F1 28, F2..F10 -1..-9, F11 133, F12 134; Shift+F1..F10 84..93, Ctrl+F1..F10 94..103,
//   Alt+F1..F10 104..113; Shift/Ctrl/Alt+F11 135/137/139, +F12 136/138/140
//
//   runtimeKey(QKeyEvent(KeyPress, Qt::Key_S, Qt::ControlModifier)) == {19, 2}
//   runtimeKey(QKeyEvent(KeyPress, Qt::Key_Shift, Qt::ShiftModifier)) == std::nullopt
#include <QKeyCombination>
#include <optional>

class QKeyEvent;

namespace rt::ui {

namespace keybits {
inline constexpr int Shift = 1;
inline constexpr int Ctrl = 2;
inline constexpr int Alt = 4;
} // namespace keybits

struct RuntimeKey {
    int code = 0;
    int shiftAltCtrl = 0;
    bool operator==(const RuntimeKey&) const = default;
};

// The run time's code of a key event; nothing for a key the run time does not report on its
// own (a modifier alone, Caps Lock and the like).
std::optional<RuntimeKey> runtimeKey(const QKeyEvent& event);
// The same for a key given as a combination and, for printable keys, the text it types.
std::optional<RuntimeKey> runtimeKey(QKeyCombination key, const QString& text);

// The run time's modifier bits of Qt's modifiers.
int shiftAltCtrlBits(Qt::KeyboardModifiers modifiers);

} // namespace rt::ui
