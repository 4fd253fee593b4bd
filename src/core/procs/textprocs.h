#pragma once
// Text procedures of the shared procedure library: a masked value without its unfilled tail, the
// text form of any value, an address line, the heading of an ageing column and the index-tag test.
//
//   StrFix("(555) 12 -    ", "(999) 99 -9999") == "(555) 12"
//   ConvertToChar(rt::Value("it's")) == "\"it's\""     ConvertToChar(rt::Value(3.5)) == "         4"
//   CSZ("Springfield ", "IL", "627011234") == "Springfield, IL 62701-1234"
//   ARColHead(31) == "Over30 "
//   IsTag("cname", "v_person")   // true when v_person has an index tag CNAME
#include "platform/value/value.h"

#include <QString>
#include <QStringList>
#include <optional>

// The value without its unfilled tail: from the last position to the first, a blank under an "X" or
// "9" of the mask is cut, and so is a character equal to the mask's literal character above it; the
// first position that is not cut ends it. A value that differs from its mask in length comes back
// unchanged.
QString StrFix(const QString& lcValue, const QString& lcInputMask);

// The value as text: a text in single quotes, else double quotes, else square brackets, whichever
// it does not hold (the empty text when it holds all three); a number as the run time's default
// number text (ten characters, right-aligned, rounded to a whole number); a logical as ".T." or
// ".F."; a date as YYYYMMDD; a date-time as the date-time text of the current date settings; the
// empty text for a null and for any other type.
QString ConvertToChar(const rt::Value& tuParam);

// An address line: the city without surrounding blanks, ", " (a single blank when there is no city),
// the state as given, a blank and the zip code. A zip code of five characters stands as it is
// written; one of nine gets a dash after the fifth; any other (already dashed, foreign, partial) is
// written as given without its surrounding blanks, and no zip code gives nothing after the blank.
QString CSZ(const QString& tcCity, const QString& tcState, const QString& tcZip);

// The heading of an ageing column, seven characters: "Future " below 0 days, "Current" up to 30,
// "Over30 " up to 60, "Over60 " up to 90, "Over90 " above.
QString ARColHead(double tnNumDays);

// True when the tag name, trimmed, is one of the index tags of the cursor tcAlias (the selected
// one when no alias is given) in the current data session, in tag order; the names are compared
// in upper case and in full. Error 13 when no cursor has that alias, 52 when none is selected.
bool IsTag(const QString& tcTagName, const std::optional<QString>& tcAlias = std::nullopt);
