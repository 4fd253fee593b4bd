#pragma once
// rt::expr::DateLiteral: the value of a date constant of the expression texts.
//
// The text between the braces of {...}, or the text of CONVERT(datetime, '...', 120):
//   "^2026/12/27"                  the date, year/month/day whatever the date settings
//   "^2026/12/27 03:04:05 PM"      a date-time, year/month/day
//   "12/27/2026 03:04:05 PM"       a date-time, its date read in the order of the settings
//   "27.12.2026"                   a date read in the order of the settings (GERMAN here)
//   "/"  ""  "  /  /  "            the empty date: no digit at all
// The time is hh:mm or hh:mm:ss, on the 24-hour clock or followed by AM or PM.
//
// A text with digits that make no date ({02/30/2026}) or no time is refused with rt::Error
// SyntaxError: a constant the user meant cannot silently become the empty date.
#include "platform/value/datesettings.h"
#include "platform/value/value.h"

namespace rt::expr {

class DateLiteral {
public:
    // The content of {...}: "^" starts a year/month/day text, otherwise the settings' order holds.
    static Value read(const QString& content, const DateSettings& settings);
    // A year/month/day text with an optional time, as CONVERT(datetime, '...', 120) holds it.
    static Value readYearMonthDay(const QString& text);
};

} // namespace rt::expr
