#pragma once
// Text comparison of the program: the one place where "these two texts are equal" is decided.
//
// Two rules, chosen by the caller:
// - Exact::On, the exact rule: the texts are equal as whole texts, trailing blanks aside (the
//   shorter one counts as padded with blanks). "abc" = "abc  " is true, "abc" = "ab" is false.
// - Exact::Off, the inexact rule: a text equals any text that it begins with, and every text
//   equals the empty text. The left side is compared over the right side's length only; when the
//   left side is the shorter, it counts as padded with blanks, so whatever is equal under the
//   exact rule is equal under the inexact rule too.
//
//   textEquals("abc", "ab", Exact::Off)   == true   // "abc" begins with "ab"
//   textEquals("ab", "abc", Exact::Off)   == false  // the right side is compared in full
//   textEquals("abc", "", Exact::Off)     == true   // everything equals the empty text
//   textEquals("ab", "ab  ", Exact::Off)  == true   // trailing blanks of the right side
//   textEquals("abc", "ab", Exact::On)    == false
//   textEquals("ab  ", "ab", Exact::On)   == true
//
// Both rules compare characters as they are: case matters, and only the blank (U+0020) counts as
// padding. Callers that ignore case upper-case both sides first. Identity and security checks (user
// ids, passwords, rights names, record keys) always use Exact::On.
#include <QString>

namespace rt {

enum class Exact : bool { Off = false, On = true };

bool textEquals(const QString& left, const QString& right, Exact exact);

// The text without its leading and trailing blanks (blanks only: tabs and line ends stay), as the
// program trims names, cities and list elements.
QString trimBlanks(const QString& text);

} // namespace rt
