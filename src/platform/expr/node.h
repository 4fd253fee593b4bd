#pragma once
// rt::expr::Node: one node of the tree of a condition or formula.
//
// A node has a kind, its children and its pieces: the tokens it was written with and the places
// of its children among them, in text order. Printing the pieces in order, each token after the
// blanks written before it, gives back the text the node was parsed from, byte for byte:
//
//   "( NRENT BETWEEN 500.00 AND 900.00 )"
//   Paren     pieces "(" [child] " )"
//   Between   pieces [child] " BETWEEN" [child] " AND" [child]
//   Field     "NRENT" (space " ")          Literal "500.00" (value 500, 2 decimals)
//
// The checker adds what it learns: the type of every node and, for a field, the table and the
// field's own name it stands for.
//
// Children of each kind: Not, Negate, Plus, Paren, IsNull: the operand. Binary: left, right.
// Between: operand, lower, higher. Like: operand, pattern. In: operand, then the listed values.
// Call: the arguments.
#include "platform/expr/token.h"
#include "platform/value/value.h"

#include <memory>
#include <vector>

namespace rt::expr {

enum class NodeKind { Literal, Field, Not, Negate, Plus, Binary, Between, Like, IsNull, In, Call, Paren };

enum class BinaryOp {
    Or, And,
    Equal,        // =   text by the exact setting: off, a text equals any text it begins with
    ExactEqual,   // ==  text equal as whole texts, trailing blanks aside
    NotEqual,     // != and <>: not =
    Less, LessEqual, Greater, GreaterEqual,
    Add, Subtract, Multiply, Divide, Power,
};

// One token of a node, or (child >= 0) the place of one of its children.
struct Piece {
    int child = -1;
    QString space;
    QString text;
};

class Node {
public:
    explicit Node(NodeKind kind) : m_kind(kind) {}
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    NodeKind kind() const { return m_kind; }
    BinaryOp op() const { return m_op; }
    void setOp(BinaryOp op) { m_op = op; }

    // Field: the name as written (alias.field or field). Call: the function name as written.
    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }

    // Literal: its value.
    const Value& value() const { return m_value; }
    void setValue(const Value& v) { m_value = v; }

    int childCount() const { return int(m_children.size()); }
    const Node& child(int i) const { return *m_children[size_t(i)]; }
    Node& child(int i) { return *m_children[size_t(i)]; }

    // The levels of nodes from this one down to its deepest leaf (1 for a leaf).
    int height() const { return m_height; }

    const std::vector<Piece>& pieces() const { return m_pieces; }
    void addToken(const Token& t) { m_pieces.push_back({-1, t.space, t.text}); }
    void addChild(std::unique_ptr<Node> child);

    // What the checker found: the type of the node's value (Type::Null before the check).
    Type type() const { return m_type; }
    void setType(Type t) { m_type = t; }
    // For a field: the alias of its table (empty for a table without alias) and its own name.
    const QString& table() const { return m_table; }
    const QString& field() const { return m_field; }
    void setResolved(const QString& table, const QString& field) { m_table = table; m_field = field; }

private:
    NodeKind m_kind;
    BinaryOp m_op = BinaryOp::Equal;
    QString m_name;
    Value m_value;
    std::vector<std::unique_ptr<Node>> m_children;
    std::vector<Piece> m_pieces;
    int m_height = 1;
    Type m_type = Type::Null;
    QString m_table;
    QString m_field;
};

} // namespace rt::expr
