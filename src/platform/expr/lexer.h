#pragma once
// rt::expr::Lexer: cuts a condition or formula text into tokens.
//
// What it reads:
//   numbers        500.00  12  .5            (no signs: a minus is an operator)
//   texts          'a''b'  "a""b"  [a]]b]    the delimiter doubled stands for itself
//   dates          {^2026/12/27}  {12/27/2026 03:04:05 PM}  {/}   (read by the parser)
//   logicals       .T.  .F.  (either case)
//   names          ccity  OWNER.CCITY  _pageno  (letters, digits, underscores; one alias dot)
//   operators      = == != <> < <= > >= + - * / ^ !  ( ) ,
//
// Everything else is refused with rt::Error SyntaxError naming the character and its position:
// ";" (a second statement), "&" (text substitution), "$", "#", "@", "?", "%" outside a text,
// comments ("--", "/*", "&&"), a text, date or bracket left open.
//
//   Lexer("( NRENT = 500.00 )").tokens()  ->  "(" "NRENT" "=" "500.00" ")" End
#include "platform/expr/token.h"

#include <QList>

namespace rt::expr {

class Lexer {
public:
    explicit Lexer(const QString& text);

    // All tokens, the last one of kind End carrying the trailing blanks.
    const QList<Token>& tokens() const { return m_tokens; }

private:
    Token next();
    Token readNumber();
    Token readName();
    Token readDelimited(QChar close, TokenKind kind, const char* what);
    Token readOperator();
    [[noreturn]] void fail(const QString& message, const QString& parameter) const;

    QString m_text;
    qsizetype m_pos = 0;
    qsizetype m_start = 0;
    QList<Token> m_tokens;
};

} // namespace rt::expr
