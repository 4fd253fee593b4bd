/*
 * Walks the tree bottom-up, writes a type into each node and throws rt::Error at the first node
 * whose operands do not fit. check() is the recursive core: it types the children, then sends
 * binary operators to checkBinary() and calls to checkCall(), which judge a node by the types
 * already stored in its children. checkCondition() runs the same walk and also demands a logical
 * result. The state kept is a reference to the schema, so that must outlive the checker. A tree
 * whose check threw may be left partly typed.
 */
#include "platform/expr/checker.h"

#include "platform/error.h"
#include "platform/expr/functionlist.h"
#include "platform/expr/printer.h"
#include "platform/expr/typeclass.h"

namespace rt::expr {

namespace {

// Prints the whole operation rather than the operand at fault, so the user sees the expression in
// which the types clash.
[[noreturn]] void mismatch(const Node& whole) {
    const QString text = Printer::print(whole).trimmed();
    throw Error(errc::DataTypeMismatch,
                QStringLiteral("Operator/operand type mismatch in '%1'.").arg(text), text);
}

// Searches the whole subtree, so a field deep inside a call is found too: UPPER('a%') holds none,
// UPPER(CNAME) does.
bool hasField(const Node& n) {
    if (n.kind() == NodeKind::Field) return true;
    for (int i = 0; i < n.childCount(); ++i)
        if (hasField(n.child(i))) return true;
    return false;
}

// A LIKE pattern is a constant: it is translated for the database before the query runs.
void constantPattern(const Node& pattern) {
    // Constant here means free of fields, not necessarily a single literal; joined texts or a call
    // on literals pass.
    if (!hasField(pattern)) return;
    const QString text = Printer::print(pattern).trimmed();
    throw Error(errc::SyntaxError, QStringLiteral("The pattern of LIKE must be a constant text: '%1'.").arg(text),
                text);
}

// Looks at the node itself and not through parentheses, so a date literal wrapped in a Paren node
// does not count.
bool isDateLiteral(const Node& n) {
    return n.kind() == NodeKind::Literal && classOf(n.type()) == TypeClass::Date;
}

} // namespace

// An expression such as NRENT + 1 passes check() but is refused here, because its type is numeric.
// The types stay written in the tree either way.
void Checker::checkCondition(Node& node) const {
    if (classOf(check(node)) != TypeClass::Logical) {
        const QString text = Printer::print(node).trimmed();
        throw Error(errc::DataTypeMismatch,
                    QStringLiteral("'%1' is not a condition: its value is not logical.").arg(text),
                    text);
    }
}

// Reads the type stored in the operand, so check() must have run on the operand first. `whole`
// serves only the error text.
void Checker::expectClass(const Node& whole, const Node& operand, TypeClass typeClass) const {
    if (classOf(operand.type()) != typeClass) mismatch(whole);
}

// Two operands of the same class are comparable, except when that class is None: two values
// without a class are refused although they are equal in class. A date that is not a literal, such
// as a field, does not pass against a date-time.
void Checker::comparable(Node& whole, const Node& left, const Node& right) const {
    const TypeClass l = classOf(left.type());
    const TypeClass r = classOf(right.type());
    if (l == r && l != TypeClass::None) return;
    // A date constant against a date-time: the date at midnight.
    if ((l == TypeClass::DateTime && isDateLiteral(right)) || (r == TypeClass::DateTime && isDateLiteral(left)))
        return;
    mismatch(whole);
}

Type Checker::check(Node& node) const {
    // Children come first because every rule below reads their stored types. For NRENT + 1 > 5 the
    // sum becomes Numeric before the comparison looks at it.
    for (int i = 0; i < node.childCount(); ++i) check(node.child(i));
    // Logical is the result of the cases below that only test their operands: Not, Between, Like,
    // IsNull and In leave it as it is.
    Type type = Type::Logical;
    switch (node.kind()) {
    case NodeKind::Literal: type = node.value().type(); break;
    case NodeKind::Field: {
        // The resolved table and field go into the node, so later users of the tree need not look
        // up the name again.
        const Schema::Match m = m_schema.resolve(node.name());
        node.setResolved(m.table, m.field);
        type = m.type;
        break;
    }
    case NodeKind::Not: expectClass(node, node.child(0), TypeClass::Logical); break;
    case NodeKind::Negate:
    case NodeKind::Plus:
        expectClass(node, node.child(0), TypeClass::Number);
        type = Type::Numeric;
        break;
    case NodeKind::Binary: type = checkBinary(node); break;
    case NodeKind::Between:
        // The value is tested against each bound separately; the bounds are not compared with each
        // other.
        comparable(node, node.child(0), node.child(1));
        comparable(node, node.child(0), node.child(2));
        break;
    case NodeKind::Like:
        expectClass(node, node.child(0), TypeClass::Text);
        expectClass(node, node.child(1), TypeClass::Text);
        constantPattern(node.child(1));
        break;
    case NodeKind::IsNull: break;
    case NodeKind::In:
        // Child 0 is the value looked for and the list starts at child 1.
        for (int i = 1; i < node.childCount(); ++i) comparable(node, node.child(0), node.child(i));
        break;
    case NodeKind::Call: type = checkCall(node); break;
    // Parentheses take over the type of their content, which keeps a nested condition logical.
    case NodeKind::Paren: type = node.child(0).type(); break;
    }
    node.setType(type);
    return type;
}

Type Checker::checkBinary(Node& node) const {
    const Node& l = node.child(0);
    const Node& r = node.child(1);
    switch (node.op()) {
    case BinaryOp::Or:
    case BinaryOp::And:
        expectClass(node, l, TypeClass::Logical);
        expectClass(node, r, TypeClass::Logical);
        return Type::Logical;
    case BinaryOp::Add:
        // Only text with text is a join. A mix such as 'a' + 1 falls through to the number rule
        // and is refused there.
        if (classOf(l.type()) == TypeClass::Text && classOf(r.type()) == TypeClass::Text)
            return Type::Character;
        [[fallthrough]];
    case BinaryOp::Subtract:
    case BinaryOp::Multiply:
    case BinaryOp::Divide:
    case BinaryOp::Power:
        expectClass(node, l, TypeClass::Number);
        expectClass(node, r, TypeClass::Number);
        return Type::Numeric;
    // The operators left over are the comparisons; whatever class they compare, the result is
    // logical.
    default:
        comparable(node, l, r);
        return Type::Logical;
    }
}

Type Checker::checkCall(Node& node) const {
    const FunctionInfo* f = FunctionList::find(node.name());
    if (!f)
        throw Error(errc::SyntaxError,
                    QStringLiteral("'%1' is not a function that conditions may call.").arg(node.name()),
                    node.name());
    const int n = node.childCount();
    // The count is checked before any argument is read, because the cases below index the
    // arguments directly.
    if (n < f->minArgs || n > f->maxArgs)
        throw Error(errc::SyntaxError,
                    QStringLiteral("%1() does not take %2 arguments.").arg(node.name()).arg(n),
                    node.name());
    auto arg = [&](int i) -> const Node& { return node.child(i); };
    switch (f->id) {
    case Function::Upper:
    case Function::Trim:
    case Function::LTrim:
    case Function::AllTrim:
        expectClass(node, arg(0), TypeClass::Text);
        return Type::Character;
    case Function::At:
        expectClass(node, arg(0), TypeClass::Text);
        expectClass(node, arg(1), TypeClass::Text);
        return Type::Numeric;
    case Function::Between:
        comparable(node, arg(0), arg(1));
        comparable(node, arg(0), arg(2));
        return Type::Logical;
    case Function::InList:
        // Every item is compared with the first argument, as for the IN operator.
        for (int i = 1; i < n; ++i) comparable(node, arg(0), arg(i));
        return Type::Logical;
    case Function::Like:
        expectClass(node, arg(0), TypeClass::Text);
        expectClass(node, arg(1), TypeClass::Text);
        // The function has its pattern first and the text second, the reverse of the LIKE
        // operator, where the pattern is child 1.
        constantPattern(arg(0));
        return Type::Logical;
    // These two take an argument of any type, so there is nothing to compare.
    case Function::XEmpty:
    case Function::IsNull:
        return Type::Logical;
    case Function::Dtoc: {
        const TypeClass c = classOf(arg(0).type());
        if (c != TypeClass::Date && c != TypeClass::DateTime) mismatch(node);
        return Type::Character;
    }
    case Function::Round:
        // Checks the number of places, then shares the check of the first argument and the numeric
        // result with Int.
        expectClass(node, arg(1), TypeClass::Number);
        [[fallthrough]];
    case Function::Int:
        expectClass(node, arg(0), TypeClass::Number);
        return Type::Numeric;
    case Function::Iif: {
        expectClass(node, arg(0), TypeClass::Logical);
        const TypeClass a = classOf(arg(1).type());
        // Both results must be of one class, since the type has to be known before the condition
        // is evaluated. IIF(.T., 1, 'x') is refused.
        if (a == TypeClass::None || a != classOf(arg(2).type())) mismatch(node);
        // Texts and numbers widen to the general type of their class, as the two results may
        // differ within it; other classes keep the type of the second argument.
        return a == TypeClass::Text ? Type::Character : a == TypeClass::Number ? Type::Numeric : arg(1).type();
    }
    }
    // Reached only by a function id without a case above, as each case returns or throws.
    return Type::Null;
}

} // namespace rt::expr
