#pragma once
// Amount procedures of the shared procedure library: an amount written out in words, as on a
// cheque, and the total checks of the record operations.
//
//   FigureToWord(234.56) == "Two Hundred Thirty Four And 56/100"
//   FigureToWord(0.07)   == "07/100"
//   FigureToWord(2.995)  == "Three And 00/100"        // cents that round to 100 carry
//   GetWordStr(1e15, 1)  == "One Thousand Trillion"
//
// The total checks answer 0 when the check passes; otherwise they show their message with the
// information icon through the caller's message function and answer -6, the record operations'
// code for a refusal the user has already been told of.
#include <QString>

#include <functional>

// The amount in words: "Zero" for 0; otherwise the words of the whole part, " And ", and the cents
// as two digits over 100 (no words and no " And " below 1). The amount is first rounded to cents,
// halves away from zero, so cents that round to 100 raise the whole part. A negative amount is
// written as its size after the word "Minus".
QString FigureToWord(double tnAmount);

// A whole number in words joined by single blanks, largest part first; "" for a number that is not
// greater than 0. The group index names the place of the number's last digits: 1 units, 2 hundreds,
// 3 thousands, 4 millions, 5 billions (GetWordStr(7, 3) == "Seven Thousand"). A fraction is cut off.
// An index outside 1 to 5 throws std::out_of_range.
QString GetWordStr(double tnAmt, int tnCommaIndex = 1);

// The messages of the total checks.
inline constexpr const char* total_not_equal = "The totals are not equal.";
inline constexpr const char* total_unbalanced = "The totals do not balance.";
inline constexpr const char* total_zero = "The total is zero.";

// Shows a message to the user with a message-box style (64: information); the caller binds it to
// the program's message box with the application's title.
using ShowTotalMessage = std::function<void(const QString& message, int style)>;

// 0 when the two amounts are equal to the ten-thousandth, else total_not_equal and -6.
int TotalsEqual(double tnValue1, double tnValue2, const ShowTotalMessage& showMessage);
// 0 when the two amounts are equal to the ten-thousandth, else total_unbalanced and -6.
int TotalsBalanced(double tnValue1, double tnValue2, const ShowTotalMessage& showMessage);
// 0 unless the amount is zero to the ten-thousandth, when total_zero and -6.
int TotalZero(double tnValue, const ShowTotalMessage& showMessage);
