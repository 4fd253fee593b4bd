// Key codes and modifier bits of KeyPress, from real key events on the offscreen platform.
#include "platform/ui/controleventadapter.h"
#include "platform/ui/keycodes.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using rt::ui::ControlEventHandler;
using rt::ui::RuntimeKey;

namespace {

// The line edit is its own event handler: it passes itself to the adapter as both widget and
// handler, so key events sent to the box come back through KeyPress. The base classes are built
// before the members, which makes this usable in the initialiser.
class KeyRecorder : public QLineEdit, public ControlEventHandler {
public:
    KeyRecorder() : events(this, this) {}
    // NoDefault keeps the line edit from acting on the key itself; the empty text checked at the
    // end of TypedSignsReportTheirCharacter depends on this answer.
    KeyHandling KeyPress(int code, int bits) override {
        keys.append({code, bits});
        return KeyHandling::NoDefault;
    }
    rt::ui::ControlEventAdapter events;
    QList<RuntimeKey> keys;
};

struct KeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int code;
    // Sum of 1 for Shift, 2 for Ctrl and 4 for Alt, so Ctrl+Shift+S expects 1 + 2 = 3. The keypad
    // modifier adds nothing.
    int bits;
};

// A code alone does not name a key: 19 is Left with bits 0 and Ctrl+S with bits 2, and 30 is both
// Ctrl+Page Down and Alt+A. The Ctrl+letter rows expect the letter's place in the alphabet, so D
// is 4 and Y is 25. Shift+Tab is sent as Key_Backtab because Qt reports it that way.
const KeyCase keyCases[] = {
    {"a", Qt::Key_A, Qt::NoModifier, 97, 0},
    {"z", Qt::Key_Z, Qt::NoModifier, 122, 0},
    {"0", Qt::Key_0, Qt::NoModifier, 48, 0},
    {"9", Qt::Key_9, Qt::NoModifier, 57, 0},
    {"+", Qt::Key_Plus, Qt::NoModifier, 43, 0},
    {"-", Qt::Key_Minus, Qt::NoModifier, 45, 0},
    {"Space", Qt::Key_Space, Qt::NoModifier, 32, 0},
    {"Enter", Qt::Key_Return, Qt::NoModifier, 13, 0},
    {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, 13, 0},
    {"Ctrl+Enter", Qt::Key_Return, Qt::ControlModifier, 10, 2},
    {"Esc", Qt::Key_Escape, Qt::NoModifier, 27, 0},
    {"Tab", Qt::Key_Tab, Qt::NoModifier, 9, 0},
    {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, 15, 1},
    {"Backspace", Qt::Key_Backspace, Qt::NoModifier, 127, 0},
    {"Left", Qt::Key_Left, Qt::NoModifier, 19, 0},
    {"Right", Qt::Key_Right, Qt::NoModifier, 4, 0},
    {"Up", Qt::Key_Up, Qt::NoModifier, 5, 0},
    {"Down", Qt::Key_Down, Qt::NoModifier, 24, 0},
    {"Shift+Down", Qt::Key_Down, Qt::ShiftModifier, 24, 1},
    {"Home", Qt::Key_Home, Qt::NoModifier, 1, 0},
    {"End", Qt::Key_End, Qt::NoModifier, 6, 0},
    {"Page Up", Qt::Key_PageUp, Qt::NoModifier, 18, 0},
    {"Page Down", Qt::Key_PageDown, Qt::NoModifier, 3, 0},
    {"Insert", Qt::Key_Insert, Qt::NoModifier, 22, 0},
    {"Delete", Qt::Key_Delete, Qt::NoModifier, 7, 0},
    {"Ctrl+Left", Qt::Key_Left, Qt::ControlModifier, 26, 2},
    {"Ctrl+Right", Qt::Key_Right, Qt::ControlModifier, 2, 2},
    {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier, 29, 2},
    {"Ctrl+End", Qt::Key_End, Qt::ControlModifier, 23, 2},
    {"Ctrl+Page Up", Qt::Key_PageUp, Qt::ControlModifier, 31, 2},
    {"Ctrl+Page Down", Qt::Key_PageDown, Qt::ControlModifier, 30, 2},
    {"Ctrl+S", Qt::Key_S, Qt::ControlModifier, 19, 2},
    {"Ctrl+D", Qt::Key_D, Qt::ControlModifier, 4, 2},
    {"Ctrl+N", Qt::Key_N, Qt::ControlModifier, 14, 2},
    {"Ctrl+Y", Qt::Key_Y, Qt::ControlModifier, 25, 2},
    {"Ctrl+E", Qt::Key_E, Qt::ControlModifier, 5, 2},
    {"Ctrl+Shift+S", Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, 19, 3},
    {"Alt+A", Qt::Key_A, Qt::AltModifier, 30, 4},
    {"Alt+X", Qt::Key_X, Qt::AltModifier, 45, 4},
    {"Alt+1", Qt::Key_1, Qt::AltModifier, 120, 4},
    {"Alt+0", Qt::Key_0, Qt::AltModifier, 129, 4},
    {"F1", Qt::Key_F1, Qt::NoModifier, 28, 0},
    {"F2", Qt::Key_F2, Qt::NoModifier, -1, 0},
    {"F10", Qt::Key_F10, Qt::NoModifier, -9, 0},
    {"F11", Qt::Key_F11, Qt::NoModifier, 133, 0},
    {"F12", Qt::Key_F12, Qt::NoModifier, 134, 0},
    {"Shift+F1", Qt::Key_F1, Qt::ShiftModifier, 84, 1},
    {"Shift+F10", Qt::Key_F10, Qt::ShiftModifier, 93, 1},
    {"Ctrl+F1", Qt::Key_F1, Qt::ControlModifier, 94, 2},
    {"Ctrl+F9", Qt::Key_F9, Qt::ControlModifier, 102, 2},
    {"Ctrl+F12", Qt::Key_F12, Qt::ControlModifier, 138, 2},
    {"Alt+F4", Qt::Key_F4, Qt::AltModifier, 107, 4},
    {"Alt+F12", Qt::Key_F12, Qt::AltModifier, 140, 4},
    {"Shift+F11", Qt::Key_F11, Qt::ShiftModifier, 135, 1},
};

} // namespace

TEST(KeyCodes, KeyPressReportsTheRunTimesCodeAndModifierBits) {
    KeyRecorder box;
    box.show();
    for (const KeyCase& c : keyCases) {
        // One box serves the whole table, so the record of the case before must go or the count
        // below would be wrong.
        box.keys.clear();
        QTest::keyClick(&box, c.key, c.modifiers);
        // Ends the test on a wrong count, since keys[0] on an empty list would be out of range.
        ASSERT_EQ(box.keys.size(), 1) << c.name;
        EXPECT_EQ(box.keys[0].code, c.code) << c.name;
        EXPECT_EQ(box.keys[0].shiftAltCtrl, c.bits) << c.name;
    }
}

// The code follows the character typed, not the key: Key_A without modifiers gives 97 in the table
// above, while a typed capital A gives 65.
TEST(KeyCodes, TypedSignsReportTheirCharacter) {
    KeyRecorder box;
    box.show();
    QTest::keyClicks(&box, "?A1");
    ASSERT_EQ(box.keys.size(), 3);
    EXPECT_EQ(box.keys[0].code, 63);
    EXPECT_EQ(box.keys[1].code, 65);
    EXPECT_EQ(box.keys[2].code, 49);
    box.keys.clear();
    QTest::keyClick(&box, 'A', Qt::ShiftModifier);
    ASSERT_EQ(box.keys.size(), 1);
    // Compares code and bits together: the capital keeps its code 65 and Shift adds bit 1.
    EXPECT_EQ(box.keys[0], (RuntimeKey{65, 1}));
    EXPECT_EQ(box.text(), ""); // every key was swallowed
}

// A modifier pressed by itself must leave the list empty; Shift and Ctrl show up only as bits of
// another key.
TEST(KeyCodes, ModifiersAloneAreNoKeyPress) {
    KeyRecorder box;
    box.show();
    QTest::keyClick(&box, Qt::Key_Shift, Qt::ShiftModifier);
    QTest::keyClick(&box, Qt::Key_Control, Qt::ControlModifier);
    QTest::keyClick(&box, Qt::Key_CapsLock);
    EXPECT_TRUE(box.keys.isEmpty());
}
