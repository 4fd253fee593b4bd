#pragma once
// rt::CursorRelation: a relation between two cursors of a data session: the child follows the
// parent's record pointer. After every move of the parent, the child seeks, in its current order,
// the value of the relational expression on the parent's current row; when the parent has no
// current row, or nothing matches, the child is at eof. The expression is written in the
// expression language (rt::expr) and checked against the parent's fields when the relation is
// made.
//
//   CursorRelation r(people, letters, "CID");  // letters ordered by its tag on cpersonid
//   people.skip();  r.follow();                // letters on the first letter of that person
#include "platform/data/cursor.h"
#include "platform/expr/node.h"

#include <memory>

namespace rt {

class CursorRelation {
public:
    // Error 26 when the child has no order; the expression's errors (10, 47, 9) as the checker
    // gives them.
    CursorRelation(Cursor& parent, Cursor& child, const QString& expression, bool exact);

    Cursor& parent() const { return *m_parent; }
    Cursor& child() const { return *m_child; }
    // Moves the child to the parent's current row; an error leaves the child at eof.
    void follow() const noexcept;

private:
    Cursor* m_parent;
    Cursor* m_child;
    std::shared_ptr<expr::Node> m_tree;
    bool m_exact;
};

} // namespace rt
