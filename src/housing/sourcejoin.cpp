/*
 * Walks the sources as nested loops, one recursion level per cursor, and tests the condition once
 * a row of the last source is in place. The constructor fills the schema, aliases and cursors in
 * the same order, so one index serves aliases and cursors alike; setCondition checks its text
 * against that schema. The cursors are borrowed from the session and must stay open as long as the
 * join is read.
 */
#include "housing/sourcejoin.h"

#include "platform/data/datasession.h"
#include "platform/error.h"
#include "platform/expr/checker.h"
#include "platform/expr/evaluator.h"
#include "platform/expr/parser.h"
#include "platform/value/textcompare.h"

SourceJoin::SourceJoin(rt::DataSession& session, const QStringList& aliases) 
    : m_dates(session.settings().dates()), m_exact(session.settings().exact ? rt::Exact::On : rt::Exact::Off) {
    for (const QString& written : aliases) {
        const QString alias = rt::trimBlanks(written);
        const rt::Cursor* c = session.cursor(alias);
        if (!c) throw rt::Error(rt::errc::AliasNotFound, QStringLiteral("Alias '%1' is not found.").arg(alias), alias);
        QList<rt::expr::SchemaField> fields;
        for (const rt::FieldInfo& f : c->fields()) fields.append({f.name, f.type});
        m_schema.addTable(alias, fields);
        m_aliases << alias;
        m_cursors << c;
    }
}

SourceJoin::~SourceJoin() = default;

void SourceJoin::setCondition(const QString& text) {
    const QString condition = rt::trimBlanks(text);
    if (condition.isEmpty() || condition.compare(QStringLiteral(".T."), Qt::CaseInsensitive) == 0) {
        m_condition.reset();
        return;
    }
    std::unique_ptr<rt::expr::Node> tree = rt::expr::Parser::parse(condition, m_dates);
    rt::expr::Checker(m_schema).checkCondition(*tree);
    // Replaced only after parsing and checking succeed, so a refused text leaves the earlier
    // condition in force.
    m_condition = std::move(tree);
}

// An empty alias means the first source, so an unqualified field is looked up there alone.
int SourceJoin::sourceOf(const QString& alias) const {
    for (int i = 0; i < m_aliases.size(); ++i)
        if (alias.isEmpty() || m_aliases[i].compare(alias, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

rt::Value SourceJoin::Combination::value(const QString& table, const QString& field) const {
    const int source = m_join.sourceOf(table);
    const rt::Cursor* c = source < 0 ? nullptr : m_join.m_cursors.at(source);
    const int column = c ? c->fieldIndex(field) : -1;
    if (column < 0) throw rt::Error(rt::errc::FieldNotFound, QStringLiteral("Variable '%1' is not found.").arg(field), field);
    // Read by record number, so the cursor's current row does not move.
    return c->valueAt(m_recNos.at(source), column);
}

void SourceJoin::forEach(const std::function<void(const Combination&)>& visit) const {
    if (m_cursors.isEmpty()) return;
    QList<int> recNos(m_cursors.size(), 0);
    visitFrom(0, recNos, visit);
}

void SourceJoin::visitFrom(int source, QList<int>& recNos, const std::function<void(const Combination&)>& visit) const {
    for (int recNo : m_cursors.at(source)->visibleRecNos()) {
        recNos[source] = recNo;
        if (source + 1 < m_cursors.size()) {
            visitFrom(source + 1, recNos, visit);
            continue;
        }
        // With rows 1, 2 and 5, 7 the order is (1,5), (1,7), (2,5), (2,7). The combination refers
        // to the shared recNos, which the next step overwrites, so visit must not keep it.
        const Combination row(*this, recNos);
        if (!m_condition || rt::expr::Evaluator(m_exact, m_dates).matches(*m_condition, row)) visit(row);
    }
}
