#pragma once
// How each field type sits in a record's bytes, both ways.
//
//   C  Windows-1252 text, padded with blanks       N, F  ASCII number, right-aligned
//   L  'T' / 'F' (blank or '?' read as .F.)        D  "YYYYMMDD", blanks when empty
//   T  Julian day and milliseconds since midnight, two 32-bit little-endian integers; 0 when empty
//   I  32-bit little-endian integer                Y  64-bit ten-thousandths
//   B  64-bit little-endian IEEE double            M  the memo's first block (see memoBlock)
//
// Numbers are written rounded to the field's decimals by rt::formatFixed (halves away from zero on
// the decimal digits of the value: 2.675 to two decimals is 2.68). A number that does not fit its width, or an integer
// outside 32 bits, throws errc::NumericOverflow; a value of a type the field cannot hold throws
// errc::DataTypeMismatch.
#include "platform/table/tablefield.h"
#include "platform/value/value.h"

namespace rt::fieldcodec {

// Non-memo fields only.
Value decode(const TableField& f, const char* p);
void encode(const TableField& f, const Value& v, char* p);
void encodeBlank(const TableField& f, char* p);

// A memo field holds its block as a 32-bit little-endian integer (binary) or, in dBase III
// tables, as ten ASCII digits.
quint32 memoBlock(const char* p, int width, bool binary);
void setMemoBlock(char* p, quint32 block);
// Throws errc::DataTypeMismatch unless the value is text.
void checkMemoValue(const TableField& f, const Value& v);

} // namespace rt::fieldcodec
