#pragma once
// Dates as texts under rt::DateSettings: the run time's date-to-text and text-to-date conversions.
//
// Writing: two digits for day and month, the year with four digits when the century is on and with
// its last two otherwise, in the order and with the separator of the settings. The empty date is
// written as blanks in place of the digits, so that it keeps the width of a date:
//   AMERICAN, century off:  2026-12-27 -> "12/27/26"     empty -> "  /  /  "
//   GERMAN,   century on:   2026-12-27 -> "27.12.2026"   empty -> "  .  .    "
//
// Reading: the text is cut into runs of digits; any other character separates them, so "12-27-26"
// reads under AMERICAN as well as "12/27/26". It must hold exactly three numbers, taken in the
// order of the settings. A year of one or two digits is completed by the century and rollover of
// the settings whether the century is shown or not; a year of three or four digits is taken as
// written. A blank text, a text that does not hold three numbers, or numbers that make no date
// (31 February) give the empty date (a null QDate).
//   AMERICAN, rollover 5:  "01/02/04" -> 2004-01-02   "01/02/05" -> 1905-01-02
//   "02/30/2026" -> empty date
#include "platform/value/datesettings.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace rt {

QString formatDate(const QDate& date, const DateSettings& settings);
QDate parseDate(const QString& text, const DateSettings& settings);

// The date text followed by a blank and the time (formatTime). The empty date-time is written as
// blanks in the same shape.
QString formatDateTime(const QDateTime& stamp, const DateSettings& settings);
// The time: "hh:mm:ss AM" / "PM" with 12 hours, "HH:mm:ss" with 24 hours, without ":ss" when
// seconds are off.
QString formatTime(const QTime& time, const DateSettings& settings);

// The date as the sortable key YYYYMMDD; eight blanks for the empty date.
QString formatDateKey(const QDate& date);

} // namespace rt
