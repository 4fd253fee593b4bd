#include "platform/expr/filterterms.h"

#include "platform/error.h"
#include "platform/expr/checker.h"
#include "platform/expr/parser.h"
#include "platform/expr/printer.h"

namespace rt::expr {

namespace {

[[noreturn]] void refuse(const Node& node, const char* what) {
    const QString text = Printer::print(node).trimmed();
    throw Error(errc::SyntaxError,
                QStringLiteral("The filter condition \"%1\" is not %2.").arg(text, QString::fromLatin1(what)),
                text);
}

bool isCall(const Node& n, const char* name) {
    return n.kind() == NodeKind::Call && n.name().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// A field, or UPPER(field).
bool isFieldExpression(const Node& n) {
    if (n.kind() == NodeKind::Field) return true;
    return isCall(n, "UPPER") && n.childCount() == 1 && n.child(0).kind() == NodeKind::Field;
}

// A constant of the condition: a literal, or a number with a sign in front.
bool isLiteral(const Node& n) {
    if (n.kind() == NodeKind::Literal) return true;
    return (n.kind() == NodeKind::Negate || n.kind() == NodeKind::Plus) && n.childCount() == 1 &&
           n.child(0).kind() == NodeKind::Literal && n.child(0).value().isNumber();
}

bool isNumber(const Node& n, double value) {
    return n.kind() == NodeKind::Literal && n.value().isNumber() && n.value().toDouble() == value;
}

// The terms of a chain of ANDs, however the tree groups them.
void collectTerms(const Node& node, std::vector<const Node*>& terms) {
    if (node.kind() == NodeKind::Binary && node.op() == BinaryOp::And) {
        for (int i = 0; i < node.childCount(); ++i) collectTerms(node.child(i), terms);
        return;
    }
    terms.push_back(&node);
}

} // namespace

std::unique_ptr<Node> FilterTerms::parse(const QString& text, const Schema& schema,
                                         const DateSettings& dates) {
    if (text.trimmed().isEmpty()) return nullptr;
    std::unique_ptr<Node> tree = Parser::parse(text, dates);
    if (tree->kind() == NodeKind::Literal && tree->value().type() == Type::Logical &&
        tree->value().toBool())
        return nullptr;
    std::vector<const Node*> terms;
    collectTerms(*tree, terms);
    for (const Node* term : terms) verifyTerm(*term);
    Checker(schema).checkCondition(*tree);
    return tree;
}

void FilterTerms::verifyTerm(const Node& term) {
    if (term.kind() != NodeKind::Paren || term.childCount() != 1)
        refuse(term, "a term in parentheses");
    const Node& inner = term.child(0);
    // No row at all: the fixed condition 1 = 0.
    if (inner.kind() == NodeKind::Binary && inner.op() == BinaryOp::Equal && isNumber(inner.child(0), 1) &&
        isNumber(inner.child(1), 0))
        return;
    const Node& comparison = inner.kind() == NodeKind::Not && inner.childCount() == 1 ? inner.child(0) : inner;
    verifyComparison(comparison);
}

void FilterTerms::verifyComparison(const Node& n) {
    switch (n.kind()) {
    case NodeKind::Binary:
        switch (n.op()) {
        case BinaryOp::Equal:
        case BinaryOp::ExactEqual:
        case BinaryOp::NotEqual:
        case BinaryOp::Less:
        case BinaryOp::LessEqual:
        case BinaryOp::Greater:
        case BinaryOp::GreaterEqual:
            if (isFieldExpression(n.child(0)) && isLiteral(n.child(1))) return;
            refuse(n, "a field compared with a value");
        default:
            refuse(n, "a comparison of the filter's");
        }
    case NodeKind::Like:
        if (isFieldExpression(n.child(0)) && isLiteral(n.child(1))) return;
        refuse(n, "a field compared with a pattern");
    case NodeKind::IsNull:
        if (isFieldExpression(n.child(0))) return;
        refuse(n, "a field tested for null");
    case NodeKind::Between:
        if (isFieldExpression(n.child(0)) && isLiteral(n.child(1)) && isLiteral(n.child(2))) return;
        refuse(n, "a field between two values");
    case NodeKind::Call:
        if (isCall(n, "BETWEEN") && n.childCount() == 3 && isFieldExpression(n.child(0)) &&
            isLiteral(n.child(1)) && isLiteral(n.child(2)))
            return;
        if (isCall(n, "LIKE") && n.childCount() == 2 && isLiteral(n.child(0)) && isFieldExpression(n.child(1)))
            return;
        refuse(n, "a comparison of the filter's");
    default:
        refuse(n, "a comparison of the filter's");
    }
}

} // namespace rt::expr
