#pragma once
// rt::formatReportValue: the text a report field shows for a value and its picture.
//
// A number picture is made of '9' (a digit place), ',' (a thousands separator, shown only
// between digits), one '.' (the decimal point) and an optional leading '$' (the currency symbol
// in front). The number is rounded to the picture's decimals, halves away from zero; a number
// whose digits (and sign) need more places than the picture has shows as '*' in every place.
//
//   formatReportValue(Value(30821918.0), "$999,999,999")  == "$30,821,918"
//   formatReportValue(Value(45.67), "9999999.9")          == "45.7"
//   formatReportValue(Value(1234.0), "99")                == "**"
//
// With grow, a number too wide for its picture is shown with the places it needs (fitPicture)
// instead of asterisks:
//   formatReportValue(Value(12345678.9), "99,999.9", true)   == "12,345,678.9"
//
// Without a picture: numbers with their own decimals (integers and numbers of unknown decimals
// as few as they need), text without trailing blanks, dates and date-times in the current date
// settings, logicals as .T./.F., null as an empty text.
#include "platform/value/value.h"

namespace rt {

QString formatReportValue(const Value& value, const QString& picture, bool grow = false);

// The picture (or an input mask of the same digits) with as many more digit places before its
// decimal point as the number needs; a picture with thousands separators keeps grouping the
// places it gains, whatever stands before or after the digits stays. A number that fits gives
// the picture unchanged.
//   fitPicture("999,999.9", 12345678.9) == "99,999,999.9"     fitPicture("99.9%", 7) == "99.9%"
QString fitPicture(const QString& picture, double value);
} // namespace rt
