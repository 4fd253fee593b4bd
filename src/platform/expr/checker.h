#pragma once
// rt::expr::Checker: accepts a tree only when every name is a field of the schema, every call is
// one of the fixed functions (rt::expr::FunctionList) with its number of arguments, and every
// operator has operands of types it takes. It writes the type of each node into the tree and, for
// each field, the table and field it stands for; the SQL compiler relies on both.
//
// Types: comparisons take two texts, two numbers, two logicals, two dates or two date-times; a
// date constant compared with a date-time counts as that date at midnight. AND, OR, NOT take
// logicals; + takes two numbers or two texts (joined); - * / ^ take numbers; LIKE takes texts,
// its pattern a constant one (no field in it).
//
//   Schema s; s.addTable("", {{"NRENT", Type::Numeric}});
//   auto tree = Parser::parse("( NRENT BETWEEN 500.00 AND 900.00 )");
//   Checker(s).checkCondition(*tree);                  // fine; tree->type() == Type::Logical
//   Checker(s).checkCondition(*Parser::parse("NRENT = 'x'"))   -> rt::Error DataTypeMismatch
//   Checker(s).checkCondition(*Parser::parse("CRENT = 1"))     -> rt::Error FieldNotFound
//   Checker(s).checkCondition(*Parser::parse("SYS(2)"))        -> rt::Error SyntaxError
#include "platform/expr/node.h"
#include "platform/expr/schema.h"
#include "platform/expr/typeclass.h"

namespace rt::expr {

class Checker {
public:
    explicit Checker(const Schema& schema) : m_schema(schema) {}

    // Checks any expression and gives its type.
    Type check(Node& node) const;
    // Checks a condition: an expression whose value is logical.
    void checkCondition(Node& node) const;

private:
    Type checkCall(Node& node) const;
    Type checkBinary(Node& node) const;
    void comparable(Node& whole, const Node& left, const Node& right) const;
    void expectClass(const Node& whole, const Node& operand, TypeClass typeClass) const;

    const Schema& m_schema;
};

} // namespace rt::expr
