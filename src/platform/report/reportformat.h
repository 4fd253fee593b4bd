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
// Without a picture: numbers with their own decimals (integers and numbers of unknown decimals
// as few as they need), text without trailing blanks, dates and date-times in the current date
// settings, logicals as .T./.F., null as an empty text.
#include "platform/value/value.h"

namespace rt {

QString formatReportValue(const Value& value, const QString& picture);
} // namespace rt
