#pragma once
// rt::expr::Parser: turns a condition or formula text into a tree (rt::expr::Node).
//
// The grammar, from the loosest binding to the tightest:
//   or          and { OR and }
//   and         not { AND not }
//   not         ( "!" | NOT ) not  |  comparison
//   comparison  sum [ ( = | == | != | <> | < | <= | > | >= ) sum
//                   | BETWEEN sum AND sum  |  LIKE sum  |  IS NULL  |  IN ( or { , or } ) ]
//   sum         product { ( + | - ) product }
//   product     unary { ( * | / ) unary }
//   unary       ( - | + ) unary  |  power
//   power       primary [ ^ unary ]
//   primary     number | text | date | .T. | .F. | field | alias.field | name ( [ or { , or } ] )
//               | ( or ) | CONVERT(datetime, 'yyyy/mm/dd[ time]', 120)
// "!" binds looser than a comparison, as the filter texts use it: "! UPPER(A) LIKE 'B%'" is the
// negation of the LIKE. Keywords are read in any case. BETWEEN( and LIKE( at the start of a
// value are the functions of those names. CONVERT(...) is the server's date constant and reads
// as a date literal.
//
//   auto tree = Parser::parse("( OWNER.CCITY LIKE 'Bos%' )");
//   Printer::print(*tree) == "( OWNER.CCITY LIKE 'Bos%' )"
//
// Dates in braces without "^" are read in the order of the given date settings. Text that does
// not follow the grammar, an empty text, nesting deeper than 64 levels and a tree higher than
// 1000 nodes (a chain of some 1000 operators) are refused with rt::Error SyntaxError naming the
// token and its position.
#include "platform/expr/node.h"
#include "platform/value/datesettings.h"

#include <QList>
#include <memory>

namespace rt::expr {

class Parser {
public:
    static std::unique_ptr<Node> parse(const QString& text, const DateSettings& dates = DateSettings());

private:
    Parser(const QList<Token>& tokens, const DateSettings& dates);

    using NodePtr = std::unique_ptr<Node>;
    NodePtr parseOr();
    NodePtr parseAnd();
    NodePtr parseNot();
    NodePtr parseComparison();
    NodePtr parseSum();
    NodePtr parseProduct();
    NodePtr parseUnary();
    NodePtr parsePower();
    NodePtr parsePrimary();
    NodePtr parseCall();
    NodePtr parseConvert();
    NodePtr parseLiteral();
    NodePtr binary(BinaryOp op, NodePtr left, NodePtr (Parser::*right)());

    const Token& peek(int ahead = 0) const;
    Token take();
    Token expect(TokenKind kind, const char* what);
    Token expectWord(const char* word);
    [[noreturn]] void unexpected(const Token& t, const QString& expected = QString()) const;
    void enter();

    const QList<Token>& m_tokens;
    DateSettings m_dates;
    int m_index = 0;
    int m_depth = 0;
};

} // namespace rt::expr
