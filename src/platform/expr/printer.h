#pragma once
// rt::expr::Printer: writes a tree back as text.
//
// print() writes every token after the blanks it was written with: the text a tree was parsed
// from comes back byte for byte, whatever its spacing:
//   " ( 1 = 0 )"                                -> " ( 1 = 0 )"
//   "( BETWEEN(NRENT, 500.00, 900.00 )  )"      -> the same
//   "UPPER(ALLT(NAME))=UPPER([smith])"           -> the same
//
// A tree made with rt::expr::Builder has no blanks of its own: it is written with canonical().
//
// canonical() writes the same tokens with the spacing of one of the program's two written styles:
//   Style::Compact, the search conditions: no blanks, but one on each side of a keyword
//     UPPER(ALLT(NAME))=UPPER([smith]) AND RENT>500.0000     !LFLAG    ISNULL(NAME)
//   Style::Spaced, the filter strings: one blank on each side of every operator and keyword,
//     parentheses written "( ... )", a negation inside them "(! ... )", arguments after ", "
//     ( OWNER.CCITY LIKE 'Bos%' )    (! UPPER(OWNER.CCITY) LIKE 'BOS%' )
//   Style::Expression, the filter strings in the expression form: as Spaced, but a call that
//     makes up the whole content of a parenthesis closes with " )", and the parenthesis with
//     two blanks before its ")"
//     ( BETWEEN(NRENT, 500.00, 900.00 )  )    (! LIKE('BOS*', UPPER(OWNER.CCITY) )  )
// Tokens keep their own text (keywords, names and literals as written); a literal of several
// tokens (CONVERT(datetime, '...', 120)) keeps its inner spacing. Two tokens that would run
// together keep one blank between them ("a - -1" is "a- -1" in the compact style, never "a--1",
// which reads as a comment), so that the text of every style parses back to the same tree.
//
// textLiteral() writes a text as a literal the lexer reads back as that text: between the given
// opening delimiter (' " or [) and its closing one, with that closing delimiter doubled inside:
//   textLiteral("O'Neil") == "'O''Neil'"     textLiteral("a]b", '[') == "[a]]b]"
#include "platform/expr/node.h"

namespace rt::expr {

enum class Style { Compact, Spaced, Expression };

class Printer {
public:
    static QString print(const Node& node);
    static QString canonical(const Node& node, Style style);
    static QString textLiteral(const QString& text, QChar open = QLatin1Char('\''));
};

} // namespace rt::expr
