#pragma once
// SourceJoin: the open cursors of a data session read together, as a query over several sources
// reads them: every combination of one visible row of each source (the first source varying
// slowest), kept when the condition holds for it. The condition is the program's condition text,
// parsed and checked against the fields the sources have (rt::expr), then evaluated on each
// combination; a name that is no field of a source, or a text that is no condition, is refused
// with the checker's error before any row is read.
//
//   SourceJoin join(session, {"v_tenant", "v_unit"});
//   join.setCondition("v_tenant.cunitid = v_unit.cid AND v_tenant.lselected");
//   join.forEach([&](const SourceJoin::Combination& c) { c.value("v_unit", "caddress"); });
//
// Aliases are matched without regard to case; a source that is not open is error 13.
#include "platform/expr/node.h"
#include "platform/expr/rowaccess.h"
#include "platform/expr/schema.h"
#include "platform/value/datesettings.h"
#include "platform/value/textcompare.h"

#include <QStringList>
#include <functional>
#include <memory>

namespace rt {
class Cursor;
class DataSession;
} // namespace rt

class SourceJoin {
public:
    // One combination of rows: a record number in each source.
    class Combination : public rt::expr::RowAccess {
    public:
        Combination(const SourceJoin& join, const QList<int>& recNos) : m_join(join), m_recNos(recNos) {}
        rt::Value value(const QString& table, const QString& field) const override;
        int recNo(int source) const { return m_recNos.at(source); }

    private:
        const SourceJoin& m_join;
        const QList<int>& m_recNos;
    };

    SourceJoin(rt::DataSession& session, const QStringList& aliases);
    ~SourceJoin();

    const QStringList& aliases() const { return m_aliases; }
    const rt::Cursor& source(int i) const { return *m_cursors.at(i); }
    const rt::expr::Schema& schema() const { return m_schema; }
    const rt::DateSettings& dates() const { return m_dates; }

    // An empty text or ".T." keeps every combination.
    void setCondition(const QString& text);
    void forEach(const std::function<void(const Combination&)>& visit) const;

private:
    int sourceOf(const QString& alias) const;
    void visitFrom(int source, QList<int>& recNos, const std::function<void(const Combination&)>& visit) const;

    QStringList m_aliases;
    QList<const rt::Cursor*> m_cursors;
    rt::expr::Schema m_schema;
    rt::DateSettings m_dates;
    rt::Exact m_exact;
    std::unique_ptr<rt::expr::Node> m_condition;
};
