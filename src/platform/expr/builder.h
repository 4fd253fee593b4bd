#pragma once
// rt::expr::Builder: makes trees in code, for the conditions the program writes from what the
// user chose. A built tree has no spacing of its own; Printer::canonical() writes it in one of
// the program's styles, and the text it gives parses back into the same tree.
//
//   using B = Builder;
//   auto c = B::paren(B::negation(B::like(B::call("UPPER", B::list(B::field("OWNER.CCITY"))),
//                                         B::text("BOS%"))));
//   Printer::canonical(*c, Style::Spaced) == "(! UPPER(OWNER.CCITY) LIKE 'BOS%' )"
//
// Literals are written so that they read back as the value given:
//   text("O'Neil") 'O''Neil'    text("smith", '[') [smith]    number(500, 2) 500.00
//   date(2026-12-27) {^2026/12/27}    date(empty) {/}    logical(true) .T.
//   dateTime(2026-12-27 15:04:05) {12/27/2026 03:04:05 PM}
// binary() takes the operator as it is written: = == != <> < <= > >= + - * / ^ AND OR.
#include "platform/expr/node.h"

#include <QDate>
#include <QDateTime>
#include <vector>

namespace rt::expr {

class Builder {
public:
    using NodePtr = std::unique_ptr<Node>;

    static NodePtr field(const QString& name);
    static NodePtr text(const QString& value, QChar open = QLatin1Char('\''));
    static NodePtr number(double value, int decimals);
    static NodePtr date(const QDate& value);
    static NodePtr dateTime(const QDateTime& value);
    static NodePtr logical(bool value);

    static NodePtr call(const QString& name, std::vector<NodePtr> args);
    static NodePtr binary(const QString& op, NodePtr left, NodePtr right);
    static NodePtr between(NodePtr value, NodePtr low, NodePtr high);
    static NodePtr like(NodePtr value, NodePtr pattern);
    static NodePtr isNull(NodePtr value);
    static NodePtr negation(NodePtr value); // "!"
    static NodePtr paren(NodePtr value);

    // The arguments of a call, written in place: list(a, b, c).
    template <typename... Args>
    static std::vector<NodePtr> list(Args... args) {
        std::vector<NodePtr> v;
        (v.push_back(std::move(args)), ...);
        return v;
    }
};

} // namespace rt::expr
