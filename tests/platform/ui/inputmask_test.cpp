// Input masks and format codes: what a mask shows and stores, and typing into a masked box.
#include "platform/env/setcommand.h"
#include "platform/ui/controleventadapter.h"
#include "platform/ui/inputmask.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using rt::ui::ControlEventAdapter;
using rt::ui::ControlEventHandler;
using rt::ui::InputMask;

namespace {

// literalsNotStored says that the value leaves out the mask's fixed characters, so they are put in
// for showing and taken out again for storing.
struct TextCase {
    const char* mask;
    const char* value;
    bool literalsNotStored;
    const char* shown;
};

// With literals not stored, 123456789 under XXXXX-XXXX gets its hyphen after the fifth character.
// The shorter 1234 fills four positions and the rest show as blanks, with the hyphen still in its
// place.
const TextCase textCases[] = {
    {"(999) 999-9999", "", false, "(   )    -    "},
    {"(999)999-9999", "(555)123-4567", false, "(555)123-4567"},
    {"XXXXX-XXXX", "123456789", true, "12345-6789"},
    {"XXXXX-XXXX", "1234", true, "1234 -    "},
    {"(999) 999-9999", "5551234567", true, "(555) 123-4567"},
    {"XXXXXXXX", "abc", false, "abc     "},
    {"999-99-9999", "123-45-6789", false, "123-45-6789"},
};

struct NumberCase {
    const char* mask;
    double value;
    const char* shown;
};

// Numbers fill the mask from the right, and a separator with no digit before it becomes a blank.
// 12345678 has eight digits for seven positions, so asterisks replace them while the commas stay.
// Halves round away from zero: 2.675 shows 2.68, although the nearest double lies just below it,
// and -12.25 shows -12.3.
const NumberCase numberCases[] = {
    {"9,999,999", 1234, "    1,234"},
    {"9,999,999", 1234567, "1,234,567"},
    {"9,999,999", 0, "        0"},
    {"9,999,999", 12345678, "*,***,***"},
    {"9999.9%", 12.54, "  12.5%"},
    {"9999.9%", 100, " 100.0%"},
    {"99.99", 0.5, " 0.50"},
    {"99.99", 2.675, " 2.68"},
    {"999999999.9", -12.25, "      -12.3"},
    {"99", 7, " 7"},
    {"999,999,999,999", -1000, "         -1,000"},
};

// Overrides no events, so the handler's own defaults apply and the tests see only what the adapter
// does with the keys.
class MaskedEdit : public QLineEdit, public ControlEventHandler {
public:
    MaskedEdit() : events(this, this) {}
    ControlEventAdapter events;
};

struct TypingCase {
    const char* mask;
    const char* format;
    bool numeric;
    // Must already hold the mask's literals and a blank for each open position.
    const char* start;  // shown text before typing
    int cursor;
    const char* typed;
    const char* shown;
};

// A refused character leaves the cursor where it is: 55a5x puts 555 into the first group. X takes
// a hyphen as text, so AB-12345 fills five positions with AB-12, steps over the mask's own hyphen
// and goes on with 345. Under 999 the minus sign is taken only in a numeric box. In 9999.9% the
// typed point moves 12 up against the mask's point, and 5 goes behind it.
const TypingCase typingCases[] = {
    {"(999) 999-9999", "", false, "(   )    -    ", 0, "5551234567", "(555) 123-4567"},
    {"(999) 999-9999", "", false, "(   )    -    ", 0, "55a5x", "(555)    -    "},
    {"XXXXX-XXXX", "", false, "     -    ", 0, "AB-12345", "AB-12-345 "},
    {"AAA", "", false, "   ", 0, "a1b2c", "abc"},
    {"NNN", "", false, "   ", 0, "a-1", "a1 "},
    {"!!!", "", false, "   ", 0, "abc", "ABC"},
    {"XXX", "!", false, "   ", 0, "abc", "ABC"},
    {"###", "", false, "   ", 0, "1 -x", "1 -"},
    {"999", "", false, "   ", 0, "-12", "12 "},
    {"999", "", true, "   ", 0, "-12", "-12"},
    {"YY", "", false, "  ", 0, "yxn", "YN"},
    {"LLL", "", false, "   ", 0, "tqf", "TF "},
    {"99", "", false, "  ", 0, "123", "12"},
    {"9999.9%", "", true, "    . %", 0, "12.5", "  12.5%"},
};

} // namespace

TEST(InputMask, ShowsAndStoresCharacterValues) {
    for (const TextCase& c : textCases) {
        const InputMask mask(c.mask);
        const QString shown = mask.showText(c.value, c.literalsNotStored);
        EXPECT_EQ(shown, c.shown) << c.mask << " / " << c.value;
        // Storing is compared only where it can give the value back. An empty value under (999)
        // 999-9999 shows parentheses and hyphen, which would be stored with it. Both sides are
        // trimmed because unfilled positions come back as blanks.
        if (QString(c.value).size() == mask.size() || c.literalsNotStored) {
            EXPECT_EQ(mask.storeText(shown, c.literalsNotStored).trimmed(), QString(c.value).trimmed())
                << c.mask;
        }
    }
}

TEST(InputMask, ShowsNumbersRightAlignedOnTheDigitPositions) {
    for (const NumberCase& c : numberCases)
        EXPECT_EQ(InputMask(c.mask).showNumber(c.value), c.shown) << c.mask << " / " << c.value;
}

// Needs no mask, as separators, blanks and signs such as $ and % are simply left out. The percent
// sign does not divide: 12.5% reads as 12.5. Blank text reads as 0.
TEST(InputMask, ReadsNumbersWithoutSeparatorsAndLiterals) {
    EXPECT_EQ(InputMask::readNumber("    1,234"), 1234);
    EXPECT_EQ(InputMask::readNumber("  12.5%"), 12.5);
    EXPECT_EQ(InputMask::readNumber("$ -1,000.25"), -1000.25);
    EXPECT_EQ(InputMask::readNumber("   "), 0);
}

TEST(InputMask, TypingFollowsTheMaskNotQtsRules) {
    for (const TypingCase& c : typingCases) {
        // A new box for each case, so that no mask, format or numeric setting carries over to the
        // next.
        MaskedEdit box;
        box.events.setInputMask(InputMask(c.mask));
        box.events.setFormat(c.format);
        box.events.setNumeric(c.numeric);
        box.setText(c.start);
        box.setCursorPosition(c.cursor);
        box.show();
        QTest::keyClicks(&box, c.typed);
        EXPECT_EQ(box.text(), c.shown) << c.mask << " typed " << c.typed;
    }
}

TEST(InputMask, TypingOverASelectionBlanksItFirst) {
    MaskedEdit box;
    box.events.setInputMask(InputMask("(999) 999-9999"));
    box.setText("(555) 123-4567");
    box.show();
    box.selectAll();
    QTest::keyClicks(&box, "8");
    EXPECT_EQ(box.text(), "(8  )    -    ");
    // The 8 went to position 1, the first open one after the parenthesis, and the cursor stands
    // behind it.
    EXPECT_EQ(box.cursorPosition(), 2);
}

TEST(InputMask, BackspaceAndDeleteBlankPositionsAndKeepTheLiterals) {
    MaskedEdit box;
    box.events.setInputMask(InputMask("999-99"));
    box.setText("123-45");
    box.show();
    box.setCursorPosition(4); // after the hyphen
    // Backspace steps over the hyphen at position 3 and blanks the digit at 2. The characters
    // behind it do not move up, as they would in a plain line edit.
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.text(), "12 -45");
    EXPECT_EQ(box.cursorPosition(), 2);
    // The cursor is now on the blank at position 2, and Delete does not reach past it to the
    // hyphen or the 4.
    QTest::keyClick(&box, Qt::Key_Delete);
    EXPECT_EQ(box.text(), "12 -45"); // already blank
    box.setCursorPosition(0);
    QTest::keyClick(&box, Qt::Key_Delete);
    EXPECT_EQ(box.text(), " 2 -45");
}

TEST(InputMask, PasteGoesThroughTheMask) {
    MaskedEdit box;
    box.events.setInputMask(InputMask("999-99-9999"));
    box.setText("   -  -    ");
    box.setCursorPosition(0);
    box.show();
    // The clipboard text has no hyphens and one letter too many: the x is dropped, and the nine
    // digits spread over the groups of three, two and four.
    QApplication::clipboard()->setText("12x3456789");
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.text(), "123-45-6789");
}

// Without a mask the format and the numeric setting still filter each key. The exclamation mark
// raises letters and lets the digit 1 through; the numeric box drops a and x but keeps the point.
TEST(FormatCodes, UpperCaseWithoutAMaskAndDigitsOnlyInANumericBox) {
    MaskedEdit upper;
    upper.events.setFormat("!");
    upper.show();
    QTest::keyClicks(&upper, "abc1");
    EXPECT_EQ(upper.text(), "ABC1");

    MaskedEdit number;
    number.events.setNumeric(true);
    number.show();
    QTest::keyClicks(&number, "1a2.5x");
    EXPECT_EQ(number.text(), "12.5");
}

TEST(FormatCodes, KSelectsTheWholeTextWhenTheMouseBringsTheFocus) {
    QWidget window;
    auto* first = new MaskedEdit;
    auto* second = new MaskedEdit;
    first->setParent(&window);
    second->setParent(&window);
    second->move(0, 40);
    second->events.setFormat("K");
    second->setText("whole text");
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    first->setFocus();
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(5, 5));
    // Lets anything the click has posted run before the selection is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(second->selectedText(), "whole text");

    // Without K a click only places the cursor.
    first->setText("plain text");
    QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(5, 5));
    QCoreApplication::processEvents();
    EXPECT_EQ(first->selectedText(), "");
}

TEST(FormatCodes, WithConfirmOffAFilledMaskMovesOnAndWithConfirmOnItStays) {
    // CONFIRM is a setting shared with other tests, so its value is kept here and put back at the
    // end.
    const QString before = rt::env::get("CONFIRM");
    QWidget window;
    auto* first = new MaskedEdit;
    auto* second = new MaskedEdit;
    first->setParent(&window);
    second->setParent(&window);
    second->move(0, 40);
    first->events.setInputMask(InputMask("99"));
    first->setText("  ");
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // With ON the focus must still be on first after the second digit; with OFF it has gone to
    // second. Each round therefore sets focus, text and cursor anew.
    for (const char* confirm : {"ON", "OFF"}) {
        rt::env::set("CONFIRM", confirm);
        first->setFocus();
        first->setText("  ");
        first->setCursorPosition(0);
        QTest::keyClicks(first, "1");
        EXPECT_EQ(QApplication::focusWidget(), first) << confirm; // not yet filled
        QTest::keyClicks(first, "2");
        EXPECT_EQ(first->text(), "12");
        EXPECT_EQ(QApplication::focusWidget(), QString(confirm) == "OFF" ? second : first) << confirm;
    }
    // The loop has no ASSERT that could return early, so this line is reached even after a failed
    // check. An empty earlier value is put back as ON.
    rt::env::set("CONFIRM", before.isEmpty() ? "ON" : before);
}
