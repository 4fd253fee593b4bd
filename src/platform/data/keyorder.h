#pragma once
// The order of values in index tags, and the match of a sought key, for cursors' order and seek.
//
// Nulls come first; numbers of any numeric type compare by value; text compares character by
// character; dates, date-times and logicals (false first) by value; values of different kinds
// by their type code. A sought text matches a key that begins with it, or with `exact` only a
// key equal to it apart from trailing blanks:
//   compareKey("Smithson", "Smith", /*exact*/ false) == 0
//   compareKey("Smithson", "Smith", /*exact*/ true)  >  0
#include "platform/value/value.h"

namespace rt {

int compareValues(const Value& a, const Value& b);
// Compares a stored key value with a sought one under the seek rule above.
int compareKey(const Value& stored, const Value& sought, bool exact);

} // namespace rt
