/*
 * Builds expression nodes in code instead of parsing them from text. Each function gives its node
 * a kind and, where it has one, a name, operator or value, and adds tokens and children in the
 * order they stand in the written expression. Operands are moved into the new node, so the
 * caller's pointers are empty afterwards. No parentheses are added for precedence; a caller that
 * needs grouping wraps the operand with paren().
 */
#include "platform/expr/builder.h"

#include "platform/error.h"
#include "platform/expr/printer.h"
#include "platform/value/numberformat.h"

namespace rt::expr {

namespace {

Token word(const QString& text) {
    Token t;
    t.text = text;
    return t;
}

Builder::NodePtr literal(const QString& text, const Value& value) {
    auto node = std::make_unique<Node>(NodeKind::Literal);
    node->addToken(word(text));
    node->setValue(value);
    return node;
}

QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

struct OpText {
    const char* text;
    BinaryOp op;
};

// Two spellings may share one operator, as != and <> do. The comparison covers the whole text, so
// "<" does not match "<=" and the order of entries is free.
const OpText kOps[] = {
    {"=", BinaryOp::Equal},       {"==", BinaryOp::ExactEqual}, {"!=", BinaryOp::NotEqual},
    {"<>", BinaryOp::NotEqual},   {"<", BinaryOp::Less},        {"<=", BinaryOp::LessEqual},
    {">", BinaryOp::Greater},     {">=", BinaryOp::GreaterEqual}, {"+", BinaryOp::Add},
    {"-", BinaryOp::Subtract},    {"*", BinaryOp::Multiply},    {"/", BinaryOp::Divide},
    {"^", BinaryOp::Power},       {"AND", BinaryOp::And},       {"OR", BinaryOp::Or},
};

} // namespace

Builder::NodePtr Builder::field(const QString& name) {
    auto node = std::make_unique<Node>(NodeKind::Field);
    node->setName(name);
    node->addToken(word(name));
    return node;
}

Builder::NodePtr Builder::text(const QString& value, QChar open) {
    // A null string is replaced by an empty one before it becomes the node's value.
    return literal(Printer::textLiteral(value, open), Value(value.isNull() ? QStringLiteral("") : value));
}

Builder::NodePtr Builder::number(double value, int decimals) {
    // Text and value are made with the same number of decimals, so that the literal shown agrees
    // with the value held.
    return literal(formatFixed(value, decimals), Value(rt::round(value, decimals), decimals));
}

Builder::NodePtr Builder::date(const QDate& value) {
    // An invalid date has no year, month or day to write, so it becomes the empty date literal.
    if (!value.isValid()) return literal(QStringLiteral("{/}"), Value(QDate()));
    return literal(QStringLiteral("{^%1/%2/%3}").arg(value.year(), 4, 10, QLatin1Char('0'))
                       .arg(twoDigits(value.month()), twoDigits(value.day())),
                   Value(value));
}

Builder::NodePtr Builder::dateTime(const QDateTime& value) {
    const QDate d = value.date();
    const QTime t = value.time();
    // Hours 0 and 12 both leave remainder 0 and are written as 12: 0 gives 12 AM, 12 gives 12 PM
    // and 13 gives 01 PM.
    const int hour = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    // Each arg() fills the lowest places still open, so month and day must go in before the year.
    const QString text = QStringLiteral("{%1/%2/%3 %4:%5:%6 %7}")
                             .arg(twoDigits(d.month()), twoDigits(d.day()))
                             .arg(d.year(), 4, 10, QLatin1Char('0'))
                             .arg(twoDigits(hour), twoDigits(t.minute()), twoDigits(t.second()),
                                  t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
    // Milliseconds are dropped from the value because the text stops at whole seconds.
    return literal(text, Value(QDateTime(d, QTime(t.hour(), t.minute(), t.second()))));
}

Builder::NodePtr Builder::logical(bool value) {
    return literal(value ? QStringLiteral(".T.") : QStringLiteral(".F."), Value(value));
}

Builder::NodePtr Builder::call(const QString& name, std::vector<NodePtr> args) {
    auto node = std::make_unique<Node>(NodeKind::Call);
    node->setName(name);
    node->addToken(word(name));
    node->addToken(word(QStringLiteral("(")));
    for (size_t i = 0; i < args.size(); ++i) {
        // The comma goes before every argument but the first, so an empty list gives just the name
        // and its parentheses.
        if (i > 0) node->addToken(word(QStringLiteral(",")));
        node->addChild(std::move(args[i]));
    }
    node->addToken(word(QStringLiteral(")")));
    return node;
}

Builder::NodePtr Builder::binary(const QString& op, NodePtr left, NodePtr right) {
    for (const OpText& o : kOps) {
        if (op.compare(QLatin1String(o.text), Qt::CaseInsensitive) != 0) continue;
        auto node = std::make_unique<Node>(NodeKind::Binary);
        node->setOp(o.op);
        node->addChild(std::move(left));
        // The token keeps the caller's spelling: "and" stays in lower case while the operator is
        // BinaryOp::And.
        node->addToken(word(op));
        node->addChild(std::move(right));
        return node;
    }
    throw Error(errc::SyntaxError, QStringLiteral("'%1' is not an operator.").arg(op), op);
}

Builder::NodePtr Builder::between(NodePtr value, NodePtr low, NodePtr high) {
    auto node = std::make_unique<Node>(NodeKind::Between);
    node->addChild(std::move(value));
    node->addToken(word(QStringLiteral("BETWEEN")));
    node->addChild(std::move(low));
    // This AND is only a word of the BETWEEN form; no Binary node is made for it.
    node->addToken(word(QStringLiteral("AND")));
    node->addChild(std::move(high));
    return node;
}

Builder::NodePtr Builder::like(NodePtr value, NodePtr pattern) {
    auto node = std::make_unique<Node>(NodeKind::Like);
    node->addChild(std::move(value));
    node->addToken(word(QStringLiteral("LIKE")));
    node->addChild(std::move(pattern));
    return node;
}

Builder::NodePtr Builder::isNull(NodePtr value) {
    auto node = std::make_unique<Node>(NodeKind::IsNull);
    node->addChild(std::move(value));
    node->addToken(word(QStringLiteral("IS")));
    node->addToken(word(QStringLiteral("NULL")));
    return node;
}

Builder::NodePtr Builder::negation(NodePtr value) {
    auto node = std::make_unique<Node>(NodeKind::Not);
    node->addToken(word(QStringLiteral("!")));
    node->addChild(std::move(value));
    return node;
}

Builder::NodePtr Builder::paren(NodePtr value) {
    auto node = std::make_unique<Node>(NodeKind::Paren);
    node->addToken(word(QStringLiteral("(")));
    node->addChild(std::move(value));
    node->addToken(word(QStringLiteral(")")));
    return node;
}

} // namespace rt::expr
