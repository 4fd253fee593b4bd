/*
 * Parses and checks a condition text once, in the constructor, so that each row costs only an
 * evaluation of the finished tree with the exact and date settings copied at that time.
 */
#include "platform/data/cursorfilter.h"

#include "platform/data/rowviewaccess.h"
#include "platform/expr/checker.h"
#include "platform/expr/evaluator.h"
#include "platform/expr/parser.h"

namespace rt {

CursorFilter::CursorFilter(const Cursor& cursor, const QString& condition,
                           const SessionSettings& settings)
    : m_text(condition), m_exact(settings.exact), m_dates(settings.dates()) {
    std::unique_ptr<expr::Node> tree = expr::Parser::parse(condition, m_dates);
    QList<expr::SchemaField> fields;
    for (const FieldInfo& f : cursor.fields()) fields.append({f.name, f.type});
    expr::Schema schema;
    schema.addTable(cursor.alias(), fields);
    expr::Checker(schema).checkCondition(*tree);
    m_tree = std::move(tree);
}

bool CursorFilter::matches(const RowView& row) const {
    return expr::Evaluator(m_exact ? Exact::On : Exact::Off, m_dates).matches(*m_tree, RowViewAccess(row));
}

RowPredicate CursorFilter::predicate() const {
    // The lambda keeps its own copy of the filter, so the predicate may outlive this object.
    return [filter = *this](const RowView& row) { return filter.matches(row); };
}

// Setting the filter does not move the pointer: the current row may be one the new filter refuses
// until the caller moves.
void CursorFilter::apply(Cursor& cursor, const QString& condition, const SessionSettings& settings) {
    const CursorFilter filter(cursor, condition, settings);
    cursor.setFilter(filter.predicate(), filter.text());
}

} // namespace rt
