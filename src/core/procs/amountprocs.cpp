/*
 * Turns amounts into English words and compares totals for the record operations. Both word
 * functions format the number as decimal digits and hand them to spellDigits, which takes groups
 * off the right end, spells each through spellGroup and spellBelowHundred and puts the words in
 * front of those already found. The total checks share sameAmount for the comparison and check for
 * the message and the return code. Apart from constant tables there is no shared state.
 */
#include "core/procs/amountprocs.h"

#include "platform/value/numberformat.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

const char* const kUnits[] = {"One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Ten"};
const char* const kTeens[] = {"Eleven",  "Twelve",    "Thirteen", "Fourteen", "Fifteen",
                              "Sixteen", "Seventeen", "Eighteen", "Nineteen", "Twenty"};
const char* const kTens[] = {"Twenty", "Thirty", "Forty", "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"};

// The parts of a number from the right, by group index: digits taken and the scale word after them.
struct Group {
    int digits;
    const char* scale;
};
const Group kGroups[] = {{2, nullptr}, {1, "Hundred"}, {3, "Thousand"}, {3, "Million"}, {3, "Billion"}};
const char* const kTrillion = "Trillion";

constexpr int kRefused = -6; // a refusal the user has been told of
constexpr int kTotalDecimals = 4; // amounts are compared to the ten-thousandth, as currency is held

// Expects 0 to 99 and adds nothing for 0. Ten is in kUnits and twenty in kTeens, so the tens table
// is reached from 21 on: 34 gives kTens[1], "Thirty", then kUnits[3], "Four".
void spellBelowHundred(int n, QStringList& words) {
    if (n <= 0) return;
    if (n <= 10) {
        words << QString::fromLatin1(kUnits[n - 1]);
    } else if (n <= 20) {
        words << QString::fromLatin1(kTeens[n - 11]);
    } else {
        words << QString::fromLatin1(kTens[n / 10 - 2]);
        if (n % 10 != 0) words << QString::fromLatin1(kUnits[n % 10 - 1]);
    }
}

// A part of up to three digits: below 100 as two digits, else hundreds digit, "Hundred", the rest.
QStringList spellGroup(int n) {
    QStringList words;
    // kUnits ends at ten, so n must stay within three digits, which the widths in kGroups ensure.
    if (n >= 100) words << QString::fromLatin1(kUnits[n / 100 - 1]) << QStringLiteral("Hundred");
    spellBelowHundred(n % 100, words);
    return words;
}

// The words of a text of decimal digits whose last digits stand at the group index `index`.
QStringList spellDigits(const QString& digits, int index) {
    QStringList words;
    QString rest = digits;
    // For "1234" from index 1 the groups are 34, 2 and 1, giving "One Thousand Two Hundred Thirty
    // Four".
    for (int i = index; i <= 5 && !rest.isEmpty(); ++i) {
        const Group& g = kGroups[i - 1];
        const int n = rest.right(g.digits).toInt();
        rest.chop(std::min<qsizetype>(g.digits, rest.size()));
        QStringList part = spellGroup(n);
        // A group of zeros adds no scale word, so 1000000 reads "One Million" without a stray
        // "Thousand".
        if (!part.isEmpty() && g.scale) part << QString::fromLatin1(g.scale);
        words = part + words;
    }
    while (rest.startsWith(QLatin1Char('0'))) rest.remove(0, 1);
    // Digits left after the billions count trillions and are spelled from the units again; without
    // the removal of leading zeros, a rest of zeros alone would still add "Trillion".
    if (!rest.isEmpty()) words = spellDigits(rest, 1) + QStringList{QString::fromLatin1(kTrillion)} + words;
    return words;
}

int check(bool passed, const char* message, const ShowTotalMessage& showMessage) {
    if (passed) return 0;
    showMessage(QString::fromUtf8(message), 64);
    return kRefused;
}

// Each side is rounded before comparing, so 0.1 + 0.2 equals 0.3 despite binary fractions.
bool sameAmount(double a, double b) {
    return rt::round(a, kTotalDecimals) == rt::round(b, kTotalDecimals);
}

} // namespace

QString GetWordStr(double tnAmt, int tnCommaIndex) {
    if (tnCommaIndex < 1 || tnCommaIndex > 5)
        throw std::out_of_range("GetWordStr: group index outside 1 to 5");
    const double whole = std::trunc(tnAmt);
    // Written as a negated test so that NaN also gives the empty text.
    if (!(whole > 0)) return QString();
    return spellDigits(rt::formatFixed(whole, 0), tnCommaIndex).join(QLatin1Char(' '));
}

QString FigureToWord(double tnAmount) {
    if (tnAmount == 0) return QStringLiteral("Zero");
    const double rounded = rt::round(tnAmount, 2);
    const QString cents = rt::formatFixed(std::fabs(rounded), 2); // "1234.56"
    const qsizetype point = cents.indexOf(QLatin1Char('.'));
    const QString words = spellDigits(cents.left(point), 1).join(QLatin1Char(' '));
    QString result = words.isEmpty() ? cents.mid(point + 1) + QStringLiteral("/100")
                                     : words + QStringLiteral(" And ") + cents.mid(point + 1) +
                                           QStringLiteral("/100");
    // The sign is taken after rounding, so -0.004 gives "00/100" without "Minus".
    return rounded < 0 ? QStringLiteral("Minus ") + result : result;
}

int TotalsEqual(double tnValue1, double tnValue2, const ShowTotalMessage& showMessage) {
    return check(sameAmount(tnValue1, tnValue2), total_not_equal, showMessage);
}

int TotalsBalanced(double tnValue1, double tnValue2, const ShowTotalMessage& showMessage) {
    return check(sameAmount(tnValue1, tnValue2), total_unbalanced, showMessage);
}

int TotalZero(double tnValue, const ShowTotalMessage& showMessage) {
    // The condition is reversed here: the check passes when the amount differs from zero, and
    // 0.00004 still counts as zero.
    return check(!sameAmount(tnValue, 0.0), total_zero, showMessage);
}
