#pragma once
// What a condition's tree is, spacing aside: kinds, operators, names, literal values and token
// texts, as one text. Two trees of the same shape mean the same condition.
//   exprShape(*Parser::parse("a - -1")) == exprShape(*Parser::parse("a- -1"))
#include "platform/expr/node.h"

inline QString exprShape(const rt::expr::Node& n) {
    QString out = QString::number(int(n.kind())) + ":" + QString::number(int(n.op())) + ":" + n.name() + ":";
    if (n.kind() == rt::expr::NodeKind::Literal)
        out += QString::number(int(n.value().type())) + "=" + n.value().toString() + ":";
    for (const rt::expr::Piece& p : n.pieces())
        out += p.child >= 0 ? "{" + exprShape(n.child(p.child)) + "}" : p.text + " ";
    return out;
}
