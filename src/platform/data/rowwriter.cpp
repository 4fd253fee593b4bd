/*
 * Turns the pending change of one cursor row into a single INSERT, UPDATE or DELETE on the update
 * table. write() picks the action from the row's buffer; inserts and updates pass the field and
 * record rules first, and a statement that succeeds is followed by the table's trigger. Statements
 * are kept under a shape string that determines their text, so rows changed alike can share one.
 * The WHERE clause tests original values, which is how another user's change is noticed. Failures
 * are thrown, and a change already sent is left for the caller to undo.
 */
#include "platform/data/rowwriter.h"

#include "platform/data/connection.h"
#include "platform/data/database.h"

namespace rt {

namespace {

// The result follows the order of the names, not of the fields, and a name the cursor lacks is
// left out. For updatable fields this order fixes the columns, marks and bound values of INSERT
// and SET alike.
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
      m_updatable(indexesOf(fields, target.updatableFields)), m_keys(indexesOf(fields, target.keyFields)) {
    // The rules are looked up by lower-case name; making the names here saves doing it for each
    // row.
    for (const FieldInfo& f : fields) m_ruleNames << f.name.toLower();
}

RowWriter::~RowWriter() = default;

const TableRules& RowWriter::rules() {
    // Read from the catalog on first need and then kept, so a later change to the catalog's rules
    // is not seen by this writer.
    if (!m_rules) m_rules = m_db.catalog().rules(m_target.table);
    return *m_rules;
}

const QString& RowWriter::quotedTable() {
    if (m_quotedTable.isEmpty()) m_quotedTable = m_conn.quoted(m_target.table);
    return m_quotedTable;
}

const QString& RowWriter::quotedField(int i) {
    // An empty entry stands for a name that has not been quoted yet.
    if (m_quotedFields.isEmpty()) m_quotedFields.resize(m_fields.size());
    if (m_quotedFields[i].isEmpty()) m_quotedFields[i] = m_conn.quoted(m_fields[i].name);
    return m_quotedFields[i];
}

Statement* RowWriter::cachedStatement(const std::string& shape) {
    const auto it = m_statements.find(shape);
    if (it == m_statements.end()) return nullptr;
    // Reset before it is handed out, so that the new row's values can be bound and the statement
    // run again.
    it->second->reset();
    return it->second.get();
}

Statement& RowWriter::prepareStatement(const std::string& shape, const QString& text) {
    std::unique_ptr<Statement>& st = m_statements[shape];
    st = m_conn.prepare(text);
    return *st;
}

void RowWriter::write(const CursorRow& row, bool force) {
    // No buffer means nothing is pending. A target that sends no updates or names no table makes
    // this a silent no-op, not an error.
    if (!row.buffer || !m_target.sendUpdates || m_target.table.isEmpty()) return;
    const RowBuffer& b = *row.buffer;
    if (row.deleted) {
        // A row added and deleted before being written never reached the table, and one that was
        // deleted originally has no new deletion to send.
        if (!b.added && !b.originalDeleted) remove(row, force);
        return;
    }
    // Rules run before this row's SQL, so a violation sends nothing for it. Deletions have
    // returned above and are not checked.
    checkRules(row);
    if (b.added)
        insert(row);
    else
        update(row, force);
}

void RowWriter::checkRules(const CursorRow& row) {
    const TableRules& rules = this->rules();
    const RowView view(m_fields, row.values);
    for (int i : m_updatable) {
        // An added row sends every updatable field, so all of them are checked; an existing row
        // has only its changed ones checked.
        if (!row.buffer->added && !row.buffer->changed[size_t(i)]) continue;
        auto it = rules.fields.constFind(m_ruleNames[i]);
        if (it == rules.fields.constEnd() || it->rule.isEmpty()) continue;
        const DataFunctions::Rule* fn = DataFunctions::rule(m_db.name(), it->rule);
        // A rule the catalog names but nobody registered for this database stops the write, rather
        // than letting the value through unchecked.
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
    // The record rule comes last and sees the whole row with its new values, whichever fields
    // changed.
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
    // The text depends only on the updatable fields, so one shape serves all inserts: with fields
    // a and b it ends in (a,b) VALUES (?,?).
    Statement& st = statement(std::string("I"), [&] {
        QStringList names, marks;
        for (int i : m_updatable) {
            names << quotedField(i);
            marks << QStringLiteral("?");
        }
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(quotedTable(), names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    });
    int position = 1;
    for (int i : m_updatable) st.bind(position++, row.values[size_t(i)]);
    try {
        st.execute();
    } catch (Error& e) {
        throw located(e);
    }
    runTrigger(row, TriggerKind::Insert);
}

std::vector<int> RowWriter::whereFields(const CursorRow& row, bool force, bool forDelete) const {
    // Without key fields the WHERE clause could come out empty or match unrelated rows, so neither
    // an update nor a delete goes ahead.
    if (m_keys.empty())
        throw located(Error(errc::NoKeyColumns,
                            QStringLiteral("No key columns are specified for the update table %1.")
                                .arg(m_target.table), m_target.table));
    std::vector<int> fields;
    fields.reserve(m_keys.size() + m_updatable.size());
    fields.assign(m_keys.begin(), m_keys.end());
    // A forced write tests the keys alone, so another user's edits to other fields are overwritten
    // instead of reported.
    if (!force && m_target.whereType != WhereType::KeyOnly) {
        for (int i : m_updatable) {
            if (contains(m_keys, i)) continue;
            // A deletion counts no field as changed, so beyond the keys it tests either all
            // updatable fields or none, depending on the where type.
            const bool changed = !forDelete && row.buffer->changed[size_t(i)];
            if (m_target.whereType == WhereType::KeyAndUpdatable || changed) fields.push_back(i);
        }
    }
    return fields;
}

void RowWriter::addWhere(const CursorRow& row, const std::vector<int>& fields, std::string& shape) const {
    // A null changes the text from a comparison to IS NULL, so it has to show in the shape;
    // otherwise a cached statement would have the wrong number of marks.
    for (int i : fields) shape += row.original()[size_t(i)].isNull() ? 'n' : 'v';
}

QString RowWriter::whereText(const CursorRow& row, const std::vector<int>& fields) {
    QStringList conditions;
    // In SQL a comparison with NULL is never true, so a null original needs IS NULL to find its
    // row.
    for (int i : fields)
        conditions << quotedField(i) +
                          (row.original()[size_t(i)].isNull() ? QStringLiteral(" IS NULL") : QStringLiteral(" = ?"));
    return QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
}

void RowWriter::bindWhere(Statement& st, int& position, const CursorRow& row,
                          const std::vector<int>& fields) const {
    for (int i : fields) {
        const Value& v = row.original()[size_t(i)];
        // Nulls have no mark in the text, so they take no position; this test must stay in step
        // with whereText().
        if (!v.isNull()) st.bind(position++, v);
    }
}

// Builds one condition and appends its value, if it has one, to binds. Conditions must be joined
// in the order of the calls, so that the marks and values line up.
QString RowWriter::sameValue(const Connection& conn, const QString& field, const Value& v,
                             std::vector<Value>& binds) {
    if (v.isNull()) return conn.quoted(field) + QStringLiteral(" IS NULL");
    binds.push_back(v);
    return conn.quoted(field) + QStringLiteral(" = ?");
}

void RowWriter::update(const CursorRow& row, bool force) {
    // The statement's text follows from which fields changed and which conditions test a null:
    // rows alike in both share one prepared statement.
    std::string shape;
    // Room for the letter, one mark per updatable field, and at most one per key and updatable
    // field in the WHERE part.
    shape.reserve(1 + 2 * m_updatable.size() + m_keys.size());
    shape += 'U';
    bool any = false;
    for (int i : m_updatable) {
        const bool changed = row.buffer->changed[size_t(i)];
        // With updatable fields a, b and c, key a, only b changed and the where type testing
        // changed fields, a null original b gives U-c-vn: SET b = ? WHERE a = ? AND b IS NULL.
        shape += changed ? 'c' : '-';
        any = any || changed;
    }
    // Leaving here also skips the trigger, and avoids an UPDATE with an empty SET list.
    if (!any) return; // nothing this target receives was changed
    const std::vector<int> where = whereFields(row, force, false);
    addWhere(row, where, shape);
    Statement& st = statement(shape, [&] {
        QStringList sets;
        for (int i : m_updatable)
            if (row.buffer->changed[size_t(i)]) sets << quotedField(i) + QStringLiteral(" = ?");
        return QStringLiteral("UPDATE %1 SET %2").arg(quotedTable(), sets.join(QLatin1Char(','))) +
               whereText(row, where);
    });
    // Marks are numbered through the whole text, SET before WHERE: with two changed fields the
    // WHERE values start at 3.
    int position = 1;
    for (int i : m_updatable)
        if (row.buffer->changed[size_t(i)]) st.bind(position++, row.values[size_t(i)]);
    bindWhere(st, position, row, where);
    executeOnRow(st, row, TriggerKind::Update);
}

void RowWriter::remove(const CursorRow& row, bool force) {
    std::string shape("D");
    const std::vector<int> where = whereFields(row, force, true);
    addWhere(row, where, shape);
    Statement& st = statement(shape, [&] {
        return QStringLiteral("DELETE FROM %1").arg(quotedTable()) + whereText(row, where);
    });
    int position = 1;
    bindWhere(st, position, row, where);
    executeOnRow(st, row, TriggerKind::Delete);
}

// Runs an UPDATE or DELETE whose WHERE names the row as it was read: touching no row means that
// another user changed or removed it meanwhile.
void RowWriter::executeOnRow(Statement& st, const CursorRow& row, TriggerKind kind) {
    try {
        st.execute();
    } catch (Error& e) {
        throw located(e);
    }
    // This holds for forced writes as well: a row whose key is no longer found is still a
    // conflict. The trigger is not run then.
    if (st.changes() == 0)
        throw located(Error(errc::UpdateConflict, QStringLiteral("Update conflict"), m_alias));
    runTrigger(row, kind);
}

void RowWriter::runTrigger(const CursorRow& row, TriggerKind kind) {
    // The kinds count from 1 in the order insert, update, delete, as the table of names below does
    // too.
    const QString& name = rules().triggers[int(kind) - 1];
    if (name.isEmpty()) return;
    const DataFunctions::Trigger* fn = DataFunctions::trigger(m_db.name(), name);
    // A delete trigger sees the row as it was read, without edits made before the deletion; the
    // others see the new values.
    const RowView view(m_fields, kind == TriggerKind::Delete ? row.original() : row.values);
    // A named trigger that is not registered fails just like one that returns false. The statement
    // has already run by now, so the caller must roll back to undo it.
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
