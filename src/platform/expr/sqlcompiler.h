#pragma once
// rt::expr::SqlCompiler: writes a checked tree (rt::expr::Checker) as SQL for SQLite or for the
// remote server (PostgreSQL). Every literal becomes a "?" parameter with its rt::Value; fields
// become quoted names as the schema spells them ("OWNER"."ccity"); nothing of the condition's
// text is copied into the SQL (on the server each "?" is written CAST(? AS type), its value's
// type). The SQL selects the rows on which rt::expr::Evaluator gives .T.:
//
// - text "a == b", and "a = b" with exact on: rtrim(a, ' ') = rtrim(b, ' ')
// - text "a = b" with exact off (a begins with b; a shorter a counts as padded with blanks):
//     CASE WHEN a IS NULL OR b IS NULL THEN NULL WHEN length(b) = 0 THEN TRUE
//          WHEN length(a) >= length(b) THEN substr(a, 1, length(b)) = b
//          ELSE substr(b, 1, length(a)) = a AND rtrim(substr(b, length(a) + 1), ' ') = '' END
// - "!=" and "<>": NOT (a = b). Ordering of texts: rtrim(a, ' ') < rtrim(b, ' ') by character
//   codes (COLLATE "C" on the server), combined with "=" as the evaluator does (a < b is
//   "less and not equal", a <= b "less or equal").
// - BETWEEN, IN, INLIST(), BETWEEN(): the comparisons above joined by AND or OR.
// - LIKE 'Bos%' and LIKE('Bos*', a): the pattern must be constant; it is translated and bound:
//   SQLite compares with GLOB (case kept, "*" "?" and "[" escaped), the server with
//   LIKE ... ESCAPE '\'. The text's trailing blanks are cut first.
// - UPPER, TRIM (rtrim), LTRIM, ALLTRIM (trim / btrim) of blanks only; AT() by instr / strpos,
//   0 for an empty needle; XEMPTY() by the type of its argument (the empty date is stored as ''
//   in SQLite and as NULL on the server); ISNULL() and IS NULL; DTOC() by strftime / to_char in
//   the order, separator and century of the date settings; ROUND() (on the server in numeric
//   arithmetic, halves away from zero); INT() truncates; IIF() is CASE.
// - "/" divides as real numbers; "^" is pow / power; "+" of texts is "||".
// - Chains of one level of operators are written flat, as SQL reads them left to right:
//   "1/2/2" is (CAST(? AS REAL) / ? / ?), "a OR b OR c" is (a OR b OR c), never a nesting per
//   operator. A condition whose SQL would still be deeper than SQLite's parser takes (its stack of
//   100 entries, expression trees 1000 high, with room left for the statement around it) is
//   refused with SyntaxError and a message that says so; no statement fails for its depth.
//
//   SqlCompiler(Dialect::SQLite).compile(tree)   for  ( NRENT BETWEEN 500.00 AND 900.00 )
//     -> {"((\"NRENT\" >= ?) AND (\"NRENT\" <= ?))", {500.00, 900.00}}
//
// Limits of SQLite against the evaluator, said here once: its upper() folds only ASCII letters,
// its round() rounds the binary value, and a division by zero gives NULL (the row is not
// selected) where the evaluator raises DivisionByZero; the server raises its own error.
#include "platform/expr/node.h"
#include "platform/expr/sqlfragment.h"
#include "platform/value/datesettings.h"
#include "platform/value/textcompare.h"

namespace rt::expr {

enum class Dialect { SQLite, PostgreSQL };

// What a piece of SQL adds to the parser's stack and to the expression tree's height.
struct Cost {
    int stack = 0;
    int height = 0;
};

class SqlCompiler {
public:
    explicit SqlCompiler(Dialect dialect, Exact exact = Exact::Off, const DateSettings& dates = DateSettings())
        : m_dialect(dialect), m_exact(exact), m_dates(dates) {}

    SqlFragment compile(const Node& node) const;

private:
    SqlFragment parameter(const Value& v) const;
    SqlFragment operand(const Node& node, bool asStamp) const;
    SqlFragment build(const Node& node, bool asStamp) const;
    SqlFragment chain(const Node& node) const;
    Cost cost(const Node& node) const;
    Cost compareCost(BinaryOp op, const Node& left) const;
    SqlFragment binary(const Node& node) const;
    SqlFragment call(const Node& node) const;
    SqlFragment compare(BinaryOp op, const Node& left, const Node& right) const;
    SqlFragment textCompare(BinaryOp op, const SqlFragment& a, const SqlFragment& b) const;
    SqlFragment like(const Node& value, const Node& pattern, QChar any, QChar one) const;
    SqlFragment anyEqual(const Node& node, int first) const;
    SqlFragment xempty(const Node& arg) const;
    SqlFragment dtoc(const Node& arg) const;

    Dialect m_dialect;
    Exact m_exact;
    DateSettings m_dates;
};

} // namespace rt::expr
