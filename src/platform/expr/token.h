#pragma once
// rt::expr::Token: one token of a condition or formula text, as the lexer cuts it.
//
// A token keeps its text exactly as written and the blanks written before it, so that a tree
// built from the tokens prints back byte for byte. For literals the lexer also gives the content:
//
//   text "'O''Neil'"   kind String   value "O'Neil"
//   text "[smith]"     kind String   value "smith"
//   text "{^2026/12/27}" kind Date   value "^2026/12/27"
//   text "OWNER.CCITY" kind Name     value "OWNER.CCITY"
#include <QString>

namespace rt::expr {

enum class TokenKind {
    End,      // past the last token; its space is the text's trailing blanks
    Number,   // 500.00, 12, .5
    String,   // 'text', "text", [text]
    Date,     // {^2026/12/27}, {12/27/2026 03:04:05 PM}, {/}
    Logical,  // .T., .F.
    Name,     // a field, alias.field, a function or a keyword (AND, OR, NOT, BETWEEN, ...)
    Operator, // = == != <> < <= > >= + - * / ^ !
    LParen,
    RParen,
    Comma,
};

struct Token {
    TokenKind kind = TokenKind::End;
    QString text;   // as written
    QString space;  // the blanks, tabs and line ends written before it
    QString value;  // strings: the content with doubled delimiters made single; dates: between the braces
    int position = 0; // 1-based character position of the token in the text

    // Names and keywords are compared in capitals.
    bool isWord(const char* word) const {
        return kind == TokenKind::Name && text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool isOperator(const char* op) const {
        return kind == TokenKind::Operator && text == QLatin1String(op);
    }
};

} // namespace rt::expr
