/*
 * Shows, reads and edits text against a mask, where an index into the text shown is also an index
 * into the mask. The editing methods leave the object alone: they take a MaskEdit and return a new
 * one, and a refused key returns the state passed in. typed treats the decimal point of a number
 * apart; for other characters it finds a position, asks accept what that position will hold, and
 * only then blanks a selection.
 */
#include "platform/ui/inputmask.h"

#include "platform/value/numberformat.h"

#include <cmath>

namespace rt::ui {

bool InputMask::isMaskChar(QChar c) {
    switch (c.unicode()) {
    case 'X': case '9': case '#': case 'A': case 'N': case '!': case 'L': case 'Y':
        return true;
    default:
        return false;
    }
}

bool InputMask::isEditable(int pos) const {
    return pos >= 0 && pos < size() && isMaskChar(m_mask[pos]);
}

int InputMask::nextEditable(int from) const {
    for (int i = std::max(from, 0); i < size(); ++i)
        if (isEditable(i)) return i;
    return -1;
}

// `before` itself is excluded: in "(999)", 4 gives 3, and 1 gives -1 because only the literal at 0
// is left.
int InputMask::previousEditable(int before) const {
    for (int i = std::min(before, size()) - 1; i >= 0; --i)
        if (isEditable(i)) return i;
    return -1;
}

// Returns the character in the form to be held: L and Y test the capital and return it, so 't'
// becomes 'T', while A and N keep the case typed.
std::optional<QChar> InputMask::accept(int pos, QChar c, bool numeric) const {
    if (!isEditable(pos)) return std::nullopt;
    const bool sign = c == QLatin1Char('+') || c == QLatin1Char('-');
    switch (m_mask[pos].unicode()) {
    case 'X': return c;
    case '!': return c.toUpper();
    case '9':
        if (c.isDigit() || (numeric && sign)) return c;
        return std::nullopt;
    case '#':
        if (c.isDigit() || sign || c == QLatin1Char(' ')) return c;
        return std::nullopt;
    case 'A':
        if (c.isLetter()) return c;
        return std::nullopt;
    case 'N':
        if (c.isLetterOrNumber()) return c;
        return std::nullopt;
    case 'L': {
        const QChar u = c.toUpper();
        if (u == 'T' || u == 'F' || u == 'Y' || u == 'N') return u;
        return std::nullopt;
    }
    case 'Y': {
        const QChar u = c.toUpper();
        if (u == 'Y' || u == 'N') return u;
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

QString InputMask::showText(const QString& value, bool literalsNotStored) const {
    QString shown(size(), QLatin1Char(' '));
    int next = 0; // the value's next character when literals are not stored
    for (int i = 0; i < size(); ++i) {
        if (!isEditable(i)) {
            shown[i] = m_mask[i];
            continue;
        }
        // Without stored literals `next` advances only on editable positions: under "(999)" the
        // value "12" fills positions 1 and 2, and 3 stays blank. With them the value is read by
        // position, so its character under a literal is passed over.
        const int from = literalsNotStored ? next++ : i;
        if (from < value.size()) shown[i] = value[from];
    }
    return shown;
}

QString InputMask::storeText(const QString& shown, bool literalsNotStored) const {
    if (!literalsNotStored) return shown;
    QString value;
    for (int i = 0; i < size() && i < shown.size(); ++i)
        if (isEditable(i)) value += shown[i];
    return value;
}

int InputMask::decimals() const {
    const int point = int(m_mask.indexOf(QLatin1Char('.')));
    if (point < 0) return 0;
    int n = 0;
    for (int i = point + 1; i < size(); ++i)
        if (isEditable(i)) ++n;
    return n;
}

QString InputMask::showNumber(double value) const {
    const int point = int(m_mask.indexOf(QLatin1Char('.')));
    const int wholeEnd = point < 0 ? size() : point;
    const QString digits = formatFixed(std::fabs(value), decimals());
    const int dot = int(digits.indexOf(QLatin1Char('.')));
    QString whole = dot < 0 ? digits : digits.left(dot);
    const QString fraction = dot < 0 ? QString() : digits.mid(dot + 1);
    // The sign follows the rounded value, so that -0.04 with one decimal is shown without a minus.
    const bool negative = value < 0 && rt::round(value, decimals()) != 0;
    if (negative) whole.prepend(QLatin1Char('-'));

    QString shown(size(), QLatin1Char(' '));
    int left = int(whole.size()); // whole digits still to place, taken from the right
    bool overflow = false;
    // Filled from the right: 1234 in "9,999,999" places 4, 3 and 2, then the comma because the 1
    // is still to come, then the 1; the next comma finds no digit left and stays blank.
    for (int i = wholeEnd - 1; i >= 0; --i) {
        const QChar m = m_mask[i];
        if (isEditable(i)) {
            if (left > 0) shown[i] = whole[--left];
        } else if (m == QLatin1Char(',')) {
            // A separator stands only between digits; before a sign it is left out.
            if (left > 0 && whole[left - 1] != QLatin1Char('-')) shown[i] = m;
        } else {
            shown[i] = m;
        }
    }
    // The minus needs a position as well: -1234 does not fit "9999".
    if (left > 0) overflow = true;
    if (point >= 0) {
        shown[point] = QLatin1Char('.');
        int next = 0;
        for (int i = point + 1; i < size(); ++i)
            shown[i] = isEditable(i) ? (next < fraction.size() ? fraction[next++] : QLatin1Char('0'))
                                     : m_mask[i];
    }
    // Literals and the point stay, so 12345 in "999.9" becomes "***.*".
    if (overflow)
        for (int i = 0; i < size(); ++i)
            if (isEditable(i)) shown[i] = QLatin1Char('*');
    return shown;
}

double InputMask::readNumber(const QString& shown) {
    QString kept;
    for (const QChar c : shown)
        if (c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('+'))
            kept += c;
    // A text that is no number once filtered, such as asterisks or "1-2", reads as 0.
    bool ok = false;
    const double n = kept.toDouble(&ok);
    return ok ? n : 0.0;
}

MaskEdit InputMask::blankSelection(const MaskEdit& edit) const {
    MaskEdit out = edit;
    const int end = std::min(edit.selectionStart + edit.selectionLength, int(out.text.size()));
    for (int i = edit.selectionStart; i < end; ++i)
        if (isEditable(i)) out.text[i] = QLatin1Char(' ');
    out.cursor = edit.selectionStart;
    out.selectionLength = 0;
    out.selectionStart = out.cursor;
    return out;
}

// Needs a mask with a point, which typed checks. In "9999.99" the text "12  .  " becomes "  12.  "
// and the cursor goes to 5, the first decimal.
MaskEdit InputMask::movedToDecimals(const MaskEdit& edit) const {
    const int point = int(m_mask.indexOf(QLatin1Char('.')));
    MaskEdit out = edit;
    // The digits typed before the point, right-aligned against it.
    QString typed;
    for (int i = 0; i < point; ++i)
        if (isEditable(i) && out.text[i] != QLatin1Char(' ')) typed += out.text[i];
    for (int i = point - 1; i >= 0; --i) {
        if (!isEditable(i)) continue;
        out.text[i] = typed.isEmpty() ? QLatin1Char(' ') : typed.back();
        if (!typed.isEmpty()) typed.chop(1);
    }
    const int first = nextEditable(point + 1);
    out.cursor = first < 0 ? size() : first;
    out.selectionStart = out.cursor;
    out.selectionLength = 0;
    return out;
}

MaskEdit InputMask::typed(const MaskEdit& edit, QChar c, bool numeric) const {
    MaskEdit start = edit;
    // A text of another length is first laid out on the mask, since the steps below index it by
    // mask position.
    if (start.text.size() != size()) start.text = showText(start.text);
    if (numeric && c == QLatin1Char('.') && m_mask.contains(QLatin1Char('.')))
        return movedToDecimals(edit.selectionLength > 0 ? blankSelection(start) : start);
    const int pos = nextEditable(edit.selectionLength > 0 ? edit.selectionStart : edit.cursor);
    if (pos < 0) return edit;
    // Asked before the selection is blanked, so a refused character leaves the selected text as it
    // was.
    const std::optional<QChar> held = accept(pos, c, numeric);
    if (!held) return edit;
    MaskEdit out = edit.selectionLength > 0 ? blankSelection(start) : start;
    out.text[pos] = *held;
    const int next = nextEditable(pos + 1);
    // After the last editable position the cursor rests one past it; a further character then
    // finds no position and is dropped.
    out.cursor = next < 0 ? pos + 1 : next;
    out.selectionStart = out.cursor;
    out.selectionLength = 0;
    return out;
}

MaskEdit InputMask::erased(const MaskEdit& edit, bool backward) const {
    MaskEdit start = edit;
    if (start.text.size() != size()) start.text = showText(start.text);
    if (edit.selectionLength > 0) return blankSelection(start);
    MaskEdit out = start;
    // Literals are skipped: in "(999) 999-9999", Backspace at 6 blanks position 3 and moves the
    // cursor there, while Delete leaves the cursor where it is.
    const int pos = backward ? previousEditable(edit.cursor) : nextEditable(edit.cursor);
    if (pos < 0) return edit;
    out.text[pos] = QLatin1Char(' ');
    out.cursor = backward ? pos : edit.cursor;
    out.selectionStart = out.cursor;
    return out;
}

} // namespace rt::ui
