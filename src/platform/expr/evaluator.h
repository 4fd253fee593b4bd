#pragma once
// rt::expr::Evaluator: the value of a tree on one row.
//
// Rules, the same the SQL compiler writes (rt::expr::SqlCompiler), so that a condition selects
// the same rows in a cursor and in the database:
// - Text "=" and "!=" / "<>" follow the exact setting given (rt::textEquals): off, a text equals
//   any text it begins with; "==" always compares whole texts. Trailing blanks never count.
//   Ordering compares the texts without trailing blanks by character codes, and under the
//   inexact rule a text that is equal is neither less nor greater: with exact off,
//   "abc" >= "ab" and "abc" <= "ab" are both true.
// - Nulls: a comparison or calculation with a null gives null; AND, OR and NOT follow the
//   three-valued rules (.F. AND null is .F., .T. OR null is .T.). matches() is true only for .T.
// - LIKE: "%" any run of characters, "_" one character; LIKE(pattern, text): "*" and "?".
//   Both compare case as it is and ignore the text's trailing blanks.
// - A date compared with a date-time counts as that date at midnight; the empty date comes
//   before every other date.
// - Division by zero is rt::Error DivisionByZero; a calculation without a finite result
//   (a root of a negative number) is rt::Error NumericOverflow.
//
//   ValueMap row; row.set("NRENT", 750.0);
//   Evaluator().matches(*Parser::parse("( NRENT BETWEEN 500.00 AND 900.00 )"), row) == true
//
// The tree need not be checked first: a type that does not fit is rt::Error DataTypeMismatch
// when it is met.
#include "platform/expr/node.h"
#include "platform/expr/rowaccess.h"
#include "platform/value/datesettings.h"
#include "platform/value/textcompare.h"

namespace rt::expr {

class Evaluator {
public:
    explicit Evaluator(Exact exact = Exact::Off, const DateSettings& dates = DateSettings())
        : m_exact(exact), m_dates(dates) {}

    Value evaluate(const Node& node, const RowAccess& row) const;
    bool matches(const Node& node, const RowAccess& row) const;

private:
    Value binary(const Node& node, const RowAccess& row) const;
    Value call(const Node& node, const RowAccess& row) const;
    Value compare(BinaryOp op, const Value& left, const Value& right, const Node& where) const;
    Value arithmetic(BinaryOp op, const Value& left, const Value& right, const Node& where) const;
    Value between(const Value& x, const Value& low, const Value& high, const Node& where) const;
    Value inList(const Node& node, int first, const RowAccess& row) const;

    Exact m_exact;
    DateSettings m_dates;
};

} // namespace rt::expr
