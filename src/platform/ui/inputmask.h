#pragma once
// rt::ui::InputMask: the run time's input mask of a text box, with the editing it implies.
//
// Each character of the mask is one position of the text shown. Positions of these characters
// take what is typed, the others are literals that stand in the text as written:
//   X any character          9 a digit (for a number also a sign)     # a digit, a blank or a sign
//   A a letter               N a letter or a digit                    ! any character, in capitals
//   L one of T, F, Y, N      Y Y or N (both in capitals)
// For a number, "." marks the decimal point and "," a thousands separator shown only between
// digits; for a text they are literals like any other.
//
// A text keeps the literals in its value unless the format code R says they are only shown.
// A number is shown right-aligned on the digit positions, rounded to the decimals the mask has,
// and as asterisks when its whole part does not fit:
//   InputMask("(999) 999-9999").showText("")                  == "(   )    -    "
//   InputMask("XXXXX-XXXX").showText("123456789", true)       == "12345-6789"
//   InputMask("XXXXX-XXXX").storeText("12345-6789", true)     == "123456789"
//   InputMask("9,999,999").showNumber(1234)                   == "    1,234"
//   InputMask("9999.9%").showNumber(12.54)                    == "  12.5%"
//
// Editing happens in overwrite mode on a text that always has the mask's length: a typed
// character goes to the first position at or after the cursor that takes characters (replacing
// the selection, which is blanked first), and the cursor moves on to the next such position; a
// character the position refuses changes nothing. Backspace and Delete blank positions and keep
// the literals. For a number, typing "." puts the digits typed so far right before the point
// and moves on to the first decimal.
#include <QString>
#include <optional>

namespace rt::ui {

// The text of a masked box with its cursor and selection (start and length; length 0: none).
struct MaskEdit {
    QString text;
    int cursor = 0;
    int selectionStart = 0;
    int selectionLength = 0;
    bool operator==(const MaskEdit&) const = default;
};

class InputMask {
public:
    InputMask() = default;
    explicit InputMask(const QString& mask) : m_mask(mask) {}

    bool isEmpty() const { return m_mask.isEmpty(); }
    const QString& text() const { return m_mask; }
    int size() const { return int(m_mask.size()); }

    // True when the position takes typed characters.
    bool isEditable(int pos) const;
    // The first editable position at or after `from`; -1 when there is none.
    int nextEditable(int from) const;
    // The last editable position before `before`; -1 when there is none.
    int previousEditable(int before) const;
    // What the position holds when `c` is typed there; nothing when it refuses it.
    std::optional<QChar> accept(int pos, QChar c, bool numeric) const;

    // The text shown for a character value, and the value a shown text stands for.
    QString showText(const QString& value, bool literalsNotStored = false) const;
    QString storeText(const QString& shown, bool literalsNotStored = false) const;

    // Decimals the mask gives a number: the digit positions after its ".".
    int decimals() const;
    QString showNumber(double value) const;
    // The number a text shows: its digits, signs and point, separators and literals left out;
    // 0 for a text without digits.
    static double readNumber(const QString& shown);

    MaskEdit typed(const MaskEdit& edit, QChar c, bool numeric) const;
    MaskEdit erased(const MaskEdit& edit, bool backward) const;

private:
    static bool isMaskChar(QChar c);
    MaskEdit blankSelection(const MaskEdit& edit) const;
    MaskEdit movedToDecimals(const MaskEdit& edit) const;

    QString m_mask;
};

} // namespace rt::ui
