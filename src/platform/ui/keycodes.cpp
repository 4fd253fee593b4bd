#include "platform/ui/keycodes.h"

#include <QKeyEvent>

namespace rt::ui {
namespace {

// Keys whose code does not depend on the modifiers held, or whose Ctrl form has a code of its
// own (0: the plain code stands).
struct NamedKey {
    Qt::Key key;
    int plain;
    int ctrl;
};

constexpr NamedKey namedKeys[] = {
    {Qt::Key_Return, 13, 10},   {Qt::Key_Enter, 13, 10},     {Qt::Key_Escape, 27, 0},
    {Qt::Key_Tab, 9, 0},        {Qt::Key_Backtab, 15, 0},    {Qt::Key_Backspace, 127, 0},
    {Qt::Key_Left, 19, 26},     {Qt::Key_Right, 4, 2},       {Qt::Key_Up, 5, 0},
    {Qt::Key_Down, 24, 0},      {Qt::Key_Home, 1, 29},       {Qt::Key_End, 6, 23},
    {Qt::Key_PageUp, 18, 31},   {Qt::Key_PageDown, 3, 30},   {Qt::Key_Insert, 22, 0},
    {Qt::Key_Delete, 7, 0},
};

// Alt with a letter: the keyboard's extended code of the letter's key.
constexpr int altLetterCodes[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

int functionKeyCode(int n, int bits) {
    if (n == 11 || n == 12) {
        const int base = n == 11 ? 133 : 134;
        if (bits & keybits::Alt) return base + 6;
        if (bits & keybits::Ctrl) return base + 4;
        if (bits & keybits::Shift) return base + 2;
        return base;
    }
    if (bits & keybits::Alt) return 103 + n;
    if (bits & keybits::Ctrl) return 93 + n;
    if (bits & keybits::Shift) return 83 + n;
    return n == 1 ? 28 : 1 - n;
}

} // namespace

int shiftAltCtrlBits(Qt::KeyboardModifiers modifiers) {
    int bits = 0;
    if (modifiers & Qt::ShiftModifier) bits |= keybits::Shift;
    if (modifiers & Qt::ControlModifier) bits |= keybits::Ctrl;
    if (modifiers & Qt::AltModifier) bits |= keybits::Alt;
    return bits;
}

std::optional<RuntimeKey> runtimeKey(QKeyCombination combination, const QString& text) {
    const int key = int(combination.key());
    const int bits = shiftAltCtrlBits(combination.keyboardModifiers());
    // Shift+Tab arrives as its own key with Shift held.
    for (const NamedKey& named : namedKeys)
        if (named.key == key)
            return RuntimeKey{(bits & keybits::Ctrl) && named.ctrl ? named.ctrl : named.plain, bits};
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return RuntimeKey{functionKeyCode(key - Qt::Key_F1 + 1, bits), bits};
    if (bits & keybits::Alt) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z) return RuntimeKey{altLetterCodes[key - Qt::Key_A], bits};
        if (key >= Qt::Key_1 && key <= Qt::Key_9) return RuntimeKey{120 + key - Qt::Key_1, bits};
        if (key == Qt::Key_0) return RuntimeKey{129, bits};
        if (key == Qt::Key_Minus) return RuntimeKey{130, bits};
        if (key == Qt::Key_Equal) return RuntimeKey{131, bits};
    }
    if ((bits & keybits::Ctrl) && key >= Qt::Key_A && key <= Qt::Key_Z)
        return RuntimeKey{key - Qt::Key_A + 1, bits};
    // A printable character reports its own code; the text tells the case and the shifted sign.
    if (text.size() == 1 && text[0].unicode() >= 32 && text[0].unicode() != 127)
        return RuntimeKey{int(text[0].unicode()), bits};
    if (key >= 32 && key < 127) {
        int code = key;
        if (key >= Qt::Key_A && key <= Qt::Key_Z && !(bits & keybits::Shift)) code += 'a' - 'A';
        return RuntimeKey{code, bits};
    }
    return std::nullopt;
}

std::optional<RuntimeKey> runtimeKey(const QKeyEvent& event) {
    return runtimeKey(event.keyCombination(), event.text());
}

} // namespace rt::ui
