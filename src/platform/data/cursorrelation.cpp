/*
 * Keeps a child cursor on the row that matches its parent: an expression checked once against the
 * parent's fields is evaluated on the parent's current row, and the result is sought in the
 * child's order. Both cursors are held by plain pointer and must outlive the relation.
 */
#include "platform/data/cursorrelation.h"

#include "platform/data/rowviewaccess.h"
#include "platform/expr/checker.h"
#include "platform/expr/evaluator.h"
#include "platform/expr/parser.h"
#include "platform/expr/schema.h"

namespace rt {

namespace {

void toEof(Cursor& c) {
    c.goBottom();
    // With no visible row goBottom() already ends at eof, where a further skip(1) would be error
    // 4.
    if (!c.eof()) c.skip(1);
}

} // namespace

CursorRelation::CursorRelation(Cursor& parent, Cursor& child, const QString& expression, bool exact)
    : m_parent(&parent), m_child(&child), m_exact(exact) {
    if (child.order().isEmpty())
        throw Error(errc::NoOrderSet, QStringLiteral("Table has no index order set."),
                    child.alias());
    std::unique_ptr<expr::Node> tree = expr::Parser::parse(expression);
    QList<expr::SchemaField> fields;
    for (const FieldInfo& f : parent.fields())
        fields << expr::SchemaField{f.name, f.type};
    expr::Schema schema;
    schema.addTable(parent.alias(), fields);
    expr::Checker(schema).check(*tree);
    m_tree = std::move(tree);
}

void CursorRelation::follow() const noexcept {
    try {
        if (!m_parent->hasCurrentRow() || m_parent->eof()) {
            toEof(*m_child);
            return;
        }
        const RowView row = m_parent->row();
        const Value key =
            expr::Evaluator(m_exact ? Exact::On : Exact::Off).evaluate(*m_tree, RowViewAccess(row));
        // A key without a match also leaves the child at eof.
        m_child->seek({key});
    } catch (const Error&) {
        // Moving can fail too, for instance when row buffering cannot commit the child's row.
        try {
            toEof(*m_child);
        } catch (const Error&) {
            // A child that cannot move stays where it is.
        }
    }
}

} // namespace rt
