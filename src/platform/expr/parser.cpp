#include "platform/expr/parser.h"

#include "platform/error.h"
#include "platform/expr/dateliteral.h"
#include "platform/expr/lexer.h"

namespace rt::expr {

namespace {

constexpr int kMaxDepth = 64;
// Chains of operators ("1+1+1+...") make trees as high as they are long; every walk of a tree
// recurses that deep, so that a tree is kept to this height.
constexpr int kMaxHeight = 1000;

const char* const kKeywords[] = {"AND", "OR", "NOT", "BETWEEN", "LIKE", "IS", "NULL", "IN"};

bool isKeyword(const Token& t) {
    for (const char* k : kKeywords)
        if (t.isWord(k)) return true;
    return false;
}

struct ComparisonOp {
    const char* text;
    BinaryOp op;
};

const ComparisonOp kComparisons[] = {
    {"=", BinaryOp::Equal},        {"==", BinaryOp::ExactEqual}, {"!=", BinaryOp::NotEqual},
    {"<>", BinaryOp::NotEqual},    {"<", BinaryOp::Less},        {"<=", BinaryOp::LessEqual},
    {">", BinaryOp::Greater},      {">=", BinaryOp::GreaterEqual},
};

QString describe(const Token& t) {
    return t.kind == TokenKind::End ? QStringLiteral("the end of the text")
                                    : QStringLiteral("'%1'").arg(t.text);
}

} // namespace

std::unique_ptr<Node> Parser::parse(const QString& text, const DateSettings& dates) {
    Lexer lexer(text);
    const QList<Token>& tokens = lexer.tokens();
    if (tokens.size() == 1)
        throw Error(errc::SyntaxError, QStringLiteral("Syntax error: the expression is empty."));
    Parser parser(tokens, dates);
    NodePtr root = parser.parseOr();
    const Token& end = parser.peek();
    if (end.kind != TokenKind::End) parser.unexpected(end);
    root->addToken(end); // the trailing blanks
    return root;
}

Parser::Parser(const QList<Token>& tokens, const DateSettings& dates)
    : m_tokens(tokens), m_dates(dates) {}

const Token& Parser::peek(int ahead) const {
    const int i = std::min(m_index + ahead, int(m_tokens.size()) - 1);
    return m_tokens[i];
}

Token Parser::take() {
    Token t = peek();
    if (t.kind != TokenKind::End) ++m_index;
    return t;
}

Token Parser::expect(TokenKind kind, const char* what) {
    if (peek().kind != kind) unexpected(peek(), QString::fromLatin1(what));
    return take();
}

Token Parser::expectWord(const char* word) {
    if (!peek().isWord(word)) unexpected(peek(), QString::fromLatin1(word));
    return take();
}

void Parser::unexpected(const Token& t, const QString& expected) const {
    QString message = QStringLiteral("Syntax error: unexpected %1").arg(describe(t));
    if (t.kind != TokenKind::End) message += QStringLiteral(" at position %1").arg(t.position);
    if (!expected.isEmpty()) message += QStringLiteral(" where %1 is expected").arg(expected);
    throw Error(errc::SyntaxError, message + QLatin1Char('.'), t.text);
}

void Parser::enter() {
    if (++m_depth > kMaxDepth)
        throw Error(errc::SyntaxError,
                    QStringLiteral("Syntax error: the expression is nested too deeply at position %1.")
                        .arg(peek().position),
                    peek().text);
}

Parser::NodePtr Parser::binary(BinaryOp op, NodePtr left, NodePtr (Parser::*right)()) {
    auto node = std::make_unique<Node>(NodeKind::Binary);
    node->setOp(op);
    node->addChild(std::move(left));
    if (node->height() >= kMaxHeight)
        throw Error(errc::SyntaxError,
                    QStringLiteral("Syntax error: the expression is too long at position %1.").arg(peek().position),
                    peek().text);
    node->addToken(take());
    node->addChild((this->*right)());
    return node;
}

Parser::NodePtr Parser::parseOr() {
    NodePtr left = parseAnd();
    while (peek().isWord("OR")) left = binary(BinaryOp::Or, std::move(left), &Parser::parseAnd);
    return left;
}

Parser::NodePtr Parser::parseAnd() {
    NodePtr left = parseNot();
    while (peek().isWord("AND")) left = binary(BinaryOp::And, std::move(left), &Parser::parseNot);
    return left;
}

Parser::NodePtr Parser::parseNot() {
    if (!peek().isOperator("!") && !peek().isWord("NOT")) return parseComparison();
    enter();
    auto node = std::make_unique<Node>(NodeKind::Not);
    node->addToken(take());
    node->addChild(parseNot());
    --m_depth;
    return node;
}

Parser::NodePtr Parser::parseComparison() {
    NodePtr left = parseSum();
    const Token& t = peek();
    if (t.kind == TokenKind::Operator) {
        for (const ComparisonOp& c : kComparisons)
            if (t.text == QLatin1String(c.text)) return binary(c.op, std::move(left), &Parser::parseSum);
        return left;
    }
    if (t.isWord("BETWEEN")) {
        auto node = std::make_unique<Node>(NodeKind::Between);
        node->addChild(std::move(left));
        node->addToken(take());
        node->addChild(parseSum());
        node->addToken(expectWord("AND"));
        node->addChild(parseSum());
        return node;
    }
    if (t.isWord("LIKE")) {
        auto node = std::make_unique<Node>(NodeKind::Like);
        node->addChild(std::move(left));
        node->addToken(take());
        node->addChild(parseSum());
        return node;
    }
    if (t.isWord("IS")) {
        auto node = std::make_unique<Node>(NodeKind::IsNull);
        node->addChild(std::move(left));
        node->addToken(take());
        node->addToken(expectWord("NULL"));
        return node;
    }
    if (t.isWord("IN")) {
        auto node = std::make_unique<Node>(NodeKind::In);
        node->addChild(std::move(left));
        node->addToken(take());
        node->addToken(expect(TokenKind::LParen, "'('"));
        node->addChild(parseOr());
        while (peek().kind == TokenKind::Comma) {
            node->addToken(take());
            node->addChild(parseOr());
        }
        node->addToken(expect(TokenKind::RParen, "')'"));
        return node;
    }
    return left;
}

Parser::NodePtr Parser::parseSum() {
    NodePtr left = parseProduct();
    for (;;) {
        if (peek().isOperator("+")) left = binary(BinaryOp::Add, std::move(left), &Parser::parseProduct);
        else if (peek().isOperator("-")) left = binary(BinaryOp::Subtract, std::move(left), &Parser::parseProduct);
        else return left;
    }
}

Parser::NodePtr Parser::parseProduct() {
    NodePtr left = parseUnary();
    for (;;) {
        if (peek().isOperator("*")) left = binary(BinaryOp::Multiply, std::move(left), &Parser::parseUnary);
        else if (peek().isOperator("/")) left = binary(BinaryOp::Divide, std::move(left), &Parser::parseUnary);
        else return left;
    }
}

Parser::NodePtr Parser::parseUnary() {
    const bool minus = peek().isOperator("-");
    if (!minus && !peek().isOperator("+")) return parsePower();
    enter();
    auto node = std::make_unique<Node>(minus ? NodeKind::Negate : NodeKind::Plus);
    node->addToken(take());
    node->addChild(parseUnary());
    --m_depth;
    return node;
}

Parser::NodePtr Parser::parsePower() {
    NodePtr base = parsePrimary();
    if (!peek().isOperator("^")) return base;
    enter();
    NodePtr node = binary(BinaryOp::Power, std::move(base), &Parser::parseUnary);
    --m_depth;
    return node;
}

Parser::NodePtr Parser::parsePrimary() {
    const Token& t = peek();
    switch (t.kind) {
    case TokenKind::Number:
    case TokenKind::String:
    case TokenKind::Date:
    case TokenKind::Logical:
        return parseLiteral();
    case TokenKind::LParen: {
        enter();
        auto node = std::make_unique<Node>(NodeKind::Paren);
        node->addToken(take());
        node->addChild(parseOr());
        node->addToken(expect(TokenKind::RParen, "')'"));
        --m_depth;
        return node;
    }
    case TokenKind::Name: {
        const bool call = peek(1).kind == TokenKind::LParen;
        if (call) return parseCall();
        if (isKeyword(t)) unexpected(t, QStringLiteral("a value"));
        auto node = std::make_unique<Node>(NodeKind::Field);
        node->setName(t.text);
        node->addToken(take());
        return node;
    }
    default:
        unexpected(t, QStringLiteral("a value"));
    }
}

Parser::NodePtr Parser::parseCall() {
    const Token& name = peek();
    if (name.text.contains(QLatin1Char('.'))) unexpected(name, QStringLiteral("a function name"));
    if (name.isWord("CONVERT")) return parseConvert();
    if (isKeyword(name) && !name.isWord("BETWEEN") && !name.isWord("LIKE"))
        unexpected(name, QStringLiteral("a value"));
    enter();
    auto node = std::make_unique<Node>(NodeKind::Call);
    node->setName(name.text);
    node->addToken(take());
    node->addToken(take()); // (
    if (peek().kind != TokenKind::RParen) {
        node->addChild(parseOr());
        while (peek().kind == TokenKind::Comma) {
            node->addToken(take());
            node->addChild(parseOr());
        }
    }
    node->addToken(expect(TokenKind::RParen, "')'"));
    --m_depth;
    return node;
}

Parser::NodePtr Parser::parseConvert() {
    auto node = std::make_unique<Node>(NodeKind::Literal);
    node->addToken(take()); // CONVERT
    node->addToken(take()); // (
    node->addToken(expectWord("DATETIME"));
    node->addToken(expect(TokenKind::Comma, "','"));
    const Token text = expect(TokenKind::String, "a date text");
    node->addToken(text);
    node->addToken(expect(TokenKind::Comma, "','"));
    const Token style = expect(TokenKind::Number, "120");
    if (style.text != QLatin1String("120")) unexpected(style, QStringLiteral("120"));
    node->addToken(style);
    node->addToken(expect(TokenKind::RParen, "')'"));
    node->setValue(DateLiteral::readYearMonthDay(text.value));
    return node;
}

Parser::NodePtr Parser::parseLiteral() {
    const Token t = take();
    auto node = std::make_unique<Node>(NodeKind::Literal);
    node->addToken(t);
    switch (t.kind) {
    case TokenKind::Number: {
        const qsizetype dot = t.text.indexOf(QLatin1Char('.'));
        const int decimals = dot < 0 ? 0 : int(t.text.size() - dot - 1);
        node->setValue(Value(t.text.toDouble(), decimals));
        break;
    }
    case TokenKind::String: node->setValue(Value(t.value)); break;
    case TokenKind::Date: node->setValue(DateLiteral::read(t.value, m_dates)); break;
    default: node->setValue(Value(t.text.at(1).toUpper() == QLatin1Char('T'))); break;
    }
    return node;
}

} // namespace rt::expr
