#pragma once
// Date procedures of the shared procedure library: null-safe dates, the year/month/day text that
// filter expressions use, the server's date expression and whole months between two dates.
//
//   COMMDateToYMDStr(QDate(2026, 3, 9)) == "2026/03/09"     COMMYMDStrToDate("2026/03/09") == that date
//   ConvertSQLDate(QDate(2026, 3, 9)) == "CONVERT(DateTime,'2026/03/09',120)"
//   GetMonthDiff(31 January, 1 February) == 1               GetMonthDiff(1 January, 31 January) == 0
//
// The conversions to and from YYYY/MM/DD work under year-month-day with four-digit years whatever
// the current date format is; the current settings are not touched.
#include "platform/value/value.h"

#include <QDate>
#include <QString>

// The date; the empty date for a null value. A value that is not null comes back as it is.
rt::Value NVLDate(const rt::Value& tdDate);

// A date gives NVLDate of it, a date-time its date part (the empty date for a null one); any other
// value gives one blank when it is null or empty, else the value unchanged.
rt::Value xDate(const rt::Value& tdValue);

// The server expression for the date: "CONVERT(DateTime,'" + YYYY/MM/DD + "',120)".
QString ConvertSQLDate(const QDate& tdDate);

// The date as YYYY/MM/DD; blanks in place of the digits for the empty date.
QString COMMDateToYMDStr(const QDate& tdDate);

// A YYYY/MM/DD text read back into a date; a text that is no valid date gives the empty date. A
// year written with two digits is completed by the current century and rollover.
QDate COMMYMDStrToDate(const QString& tcDateStr);

// Whole months from the earlier to the later date, days ignored; the same for (a, b) and (b, a).
int GetMonthDiff(const QDate& tdDt1, const QDate& tdDt2);
