#include "platform/data/rowwriter.h"

#include "platform/data/connection.h"
#include "platform/data/database.h"

namespace rt {

namespace {

std::vector<int> indexesOf(const QList<FieldInfo>& fields, const QStringList& names) {
    std::vector<int> out;
    for (const QString& n : names) {
        const int i = fieldIndexOf(fields, n);
        if (i >= 0) out.push_back(i);
    }
    return out;
}

bool contains(const std::vector<int>& v, int i) {
    return std::find(v.begin(), v.end(), i) != v.end();
}

} // namespace

RowWriter::RowWriter(Database& db, Connection& conn, const UpdateTarget& target,
                     const QList<FieldInfo>& fields, const QString& alias, int workArea)
    : m_db(db), m_conn(conn), m_target(target), m_fields(fields), m_alias(alias), m_area(workArea),
      m_updatable(indexesOf(fields, target.updatableFields)), m_keys(indexesOf(fields, target.keyFields)) {}

void RowWriter::write(const CursorRow& row, bool force) {
    if (!row.buffer || !m_target.sendUpdates || m_target.table.isEmpty()) return;
    const RowBuffer& b = *row.buffer;
    if (row.deleted) {
        if (!b.added && !b.originalDeleted) remove(row, force);
        return;
    }
    checkRules(row);
    if (b.added)
        insert(row);
    else
        update(row, force);
}

void RowWriter::checkRules(const CursorRow& row) {
    const TableRules& rules = m_db.catalog().rules(m_target.table);
    const RowView view(m_fields, row.values);
    for (int i : m_updatable) {
        if (!row.buffer->added && !row.buffer->changed[size_t(i)]) continue;
        auto it = rules.fields.constFind(m_fields[i].name.toLower());
        if (it == rules.fields.constEnd() || it->rule.isEmpty()) continue;
        const DataFunctions::Rule* fn = DataFunctions::rule(m_db.name(), it->rule);
        if (!fn)
            throw located(Error(errc::FileNotFound,
                                QStringLiteral("Rule '%1' is not found.").arg(it->rule), it->rule));
        if (!(*fn)(view)) {
            const QString message = it->message.isEmpty()
                ? QStringLiteral("Field %1 validation rule is violated.").arg(m_fields[i].name)
                : it->message;
            throw located(Error(errc::FieldRule, message, m_fields[i].name));
        }
    }
    if (rules.recordRule.isEmpty()) return;
    const DataFunctions::Rule* fn = DataFunctions::rule(m_db.name(), rules.recordRule);
    if (!fn)
        throw located(Error(errc::FileNotFound,
                            QStringLiteral("Rule '%1' is not found.").arg(rules.recordRule),
                            rules.recordRule));
    if (!(*fn)(view)) {
        const QString message = rules.recordMessage.isEmpty()
            ? QStringLiteral("Record validation rule is violated.") : rules.recordMessage;
        throw located(Error(errc::RecordRule, message, m_target.table));
    }
}

void RowWriter::insert(const CursorRow& row) {
    QStringList names, marks;
    for (int i : m_updatable) {
        names << m_conn.quoted(m_fields[i].name);
        marks << QStringLiteral("?");
    }
    auto st = m_conn.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                 .arg(m_conn.quoted(m_target.table), names.join(QLatin1Char(',')),
                                      marks.join(QLatin1Char(','))));
    int position = 1;
    for (int i : m_updatable) st->bind(position++, row.values[size_t(i)]);
    try {
        st->execute();
    } catch (Error& e) {
        throw located(e);
    }
    runTrigger(row, TriggerKind::Insert);
}

void RowWriter::whereClause(const CursorRow& row, bool force, bool forDelete, QString& sql,
                            std::vector<Value>& binds) const {
    if (m_keys.empty())
        throw located(Error(errc::NoKeyColumns,
                            QStringLiteral("No key columns are specified for the update table %1.")
                                .arg(m_target.table), m_target.table));
    const std::vector<Value>& original = row.original();
    QStringList conditions;
    auto condition = [&](int i) {
        conditions << sameValue(m_conn, m_fields[i].name, original[size_t(i)], binds);
    };
    for (int i : m_keys) condition(i);
    if (!force && m_target.whereType != WhereType::KeyOnly) {
        for (int i : m_updatable) {
            if (contains(m_keys, i)) continue;
            const bool changed = !forDelete && row.buffer->changed[size_t(i)];
            if (m_target.whereType == WhereType::KeyAndUpdatable || changed) condition(i);
        }
    }
    sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
}

QString RowWriter::sameValue(const Connection& conn, const QString& field, const Value& v,
                             std::vector<Value>& binds) {
    if (v.isNull()) return conn.quoted(field) + QStringLiteral(" IS NULL");
    binds.push_back(v);
    return conn.quoted(field) + QStringLiteral(" = ?");
}

void RowWriter::update(const CursorRow& row, bool force) {
    QStringList sets;
    std::vector<Value> binds;
    for (int i : m_updatable) {
        if (!row.buffer->changed[size_t(i)]) continue;
        sets << m_conn.quoted(m_fields[i].name) + QStringLiteral(" = ?");
        binds.push_back(row.values[size_t(i)]);
    }
    if (sets.isEmpty()) return; // nothing this target receives was changed
    QString sql = QStringLiteral("UPDATE %1 SET %2")
                      .arg(m_conn.quoted(m_target.table), sets.join(QLatin1Char(',')));
    whereClause(row, force, false, sql, binds);
    executeOnRow(sql, binds, row, TriggerKind::Update);
}

void RowWriter::remove(const CursorRow& row, bool force) {
    QString sql = QStringLiteral("DELETE FROM %1").arg(m_conn.quoted(m_target.table));
    std::vector<Value> binds;
    whereClause(row, force, true, sql, binds);
    executeOnRow(sql, binds, row, TriggerKind::Delete);
}

// Runs an UPDATE or DELETE whose WHERE names the row as it was read: touching no row means that
// another user changed or removed it meanwhile.
void RowWriter::executeOnRow(const QString& sql, const std::vector<Value>& binds,
                             const CursorRow& row, TriggerKind kind) {
    auto st = m_conn.prepare(sql);
    for (size_t i = 0; i < binds.size(); ++i) st->bind(int(i) + 1, binds[i]);
    try {
        st->execute();
    } catch (Error& e) {
        throw located(e);
    }
    if (st->changes() == 0)
        throw located(Error(errc::UpdateConflict, QStringLiteral("Update conflict"), m_alias));
    runTrigger(row, kind);
}

void RowWriter::runTrigger(const CursorRow& row, TriggerKind kind) {
    const QString& name = m_db.catalog().rules(m_target.table).triggers[int(kind) - 1];
    if (name.isEmpty()) return;
    const DataFunctions::Trigger* fn = DataFunctions::trigger(m_db.name(), name);
    const RowView view(m_fields, kind == TriggerKind::Delete ? row.original() : row.values);
    if (!fn || !(*fn)(view, kind)) {
        static const char* const kinds[] = {"Insert", "Update", "Delete"};
        Error e(errc::TriggerFailed,
                QStringLiteral("Trigger failed in %1: %2 trigger").arg(m_target.table,
                                                                       QLatin1String(kinds[int(kind) - 1])),
                m_target.table);
        throw located(e.withTriggerKind(int(kind)));
    }
}

} // namespace rt
