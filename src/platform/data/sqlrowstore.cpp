/*
 * Reads the rows of one table or view with a fixed SELECT and writes changed rows back through a
 * RowWriter. The table locks are taken on construction and held until destruction, so both the
 * database and the connection must outlive the store. fields() gives the column list that read(),
 * write() and reread() are then handed back, in the order of the SELECT.
 */
#include "platform/data/sqlrowstore.h"

#include "platform/data/database.h"

namespace rt {

SqlRowStore::SqlRowStore(Database& db, Connection& conn, const QString& selectSql,
                           const UpdateTarget& target, const QStringList& tables, Kind kind,
                           bool exclusive, const QString& view)
    : m_db(db), m_conn(conn), m_selectSql(selectSql), m_target(target), m_kind(kind), m_view(view) {
    try {
        for (const QString& t : tables) {
            db.lockTable(t, exclusive);
            m_lockedTables << t;
        }
    } catch (...) {
        // The destructor does not run when a constructor throws, so the locks already taken are
        // given back here. The table that failed is not in the list yet.
        for (const QString& t : std::as_const(m_lockedTables))
            m_db.unlockTable(t);
        throw;
    }
}

SqlRowStore::~SqlRowStore() {
    for (const QString& t : std::as_const(m_lockedTables))
        m_db.unlockTable(t);
}

std::unique_ptr<Statement> SqlRowStore::prepareSelect() {
    return m_kind == View ? m_conn.prepareView(m_selectSql, m_view) : m_conn.prepare(m_selectSql);
}

// The statement is prepared but not stepped, so no parameters are needed to learn the columns.
QList<FieldInfo> SqlRowStore::fields() {
    auto st = prepareSelect();
    QList<FieldInfo> out;
    for (int i = 0; i < st->columnCount(); ++i)
        out << st->column(i);
    return out;
}

std::vector<CursorRow> SqlRowStore::read(const Parameters& params, const QList<FieldInfo>& fields,
                                         RowArena& arena) {
    auto st = prepareSelect();
    // Each name the SELECT uses must be in params, or the read fails before its first row. Extra
    // entries in params are ignored.
    for (const QString& name : st->parameterNames()) {
        auto it = params.constFind(name);
        if (it == params.constEnd())
            throw Error(errc::VariableNotFound,
                        QStringLiteral("Variable '%1' is not found.").arg(name), name);
        st->bind(name, it.value());
    }
    // The number of rows is not known before the last is read: the rows grow as a vector does.
    std::vector<CursorRow> rows;
    while (st->next())
        st->readRow(fields, rows.emplace_back().values, arena);
    return rows;
}

void SqlRowStore::write(const std::vector<CursorRow*>& rows, const QList<FieldInfo>& fields,
                         bool force, const QString& alias, int workArea) {
    // Returns before a transaction is opened when the target takes no updates.
    if (!m_target.sendUpdates || m_target.table.isEmpty()) return;
    // Stands outside the try, so that a begin() that fails is not followed by a rollback of a
    // level it never opened.
    m_conn.begin();
    try {
        RowWriter writer(m_db, m_conn, m_target, fields, alias, workArea);
        for (CursorRow* r : rows)
            writer.write(*r, force);
        m_conn.commit();
    } catch (...) {
        // A failed row or a failed commit undoes the rows written before it, and the caller still
        // gets the first error.
        m_conn.rollback();
        throw;
    }
}

int SqlRowStore::transactionLevel() const {
    return m_conn.transactionLevel();
}

Value SqlRowStore::fieldDefault(const QString& field) {
    return m_kind == Table ? m_db.fieldDefault(m_target.table, field) : Value();
}

std::optional<std::vector<std::optional<Value>>>
SqlRowStore::reread(const CursorRow& row, const QList<FieldInfo>& fields) {
    // An empty entry means that the field was not read again. Without a target table, key fields
    // or a key among the fields, all entries are empty; nullopt means that no row with this key is
    // left.
    std::vector<std::optional<Value>> out(size_t(fields.size()));
    if (m_target.table.isEmpty() || m_target.keyFields.isEmpty()) return out;
    const QList<FieldInfo> tableFields = m_conn.tableFields(m_target.table);
    std::vector<int> columns;
    QStringList names, conditions;
    for (int i = 0; i < fields.size(); ++i) {
        // Fields the table does not have are passed over, and columns remembers where the others
        // belong: for cid, total, cname with no total in the table it is {0, 2}, and out[1] stays
        // empty.
        const int t = fieldIndexOf(tableFields, fields[i].name);
        if (t < 0) continue;
        columns.push_back(i);
        names << m_conn.quoted(tableFields[t].name);
    }
    std::vector<Value> binds;
    for (const QString& k : m_target.keyFields) {
        const int ki = fieldIndexOf(fields, k);
        if (ki < 0) return out;
        // The key is taken from the row's original values, because an edited key would not find
        // the row as it is stored.
        conditions << RowWriter::sameValue(m_conn, fields[ki].name, row.original()[size_t(ki)], binds);
    }
    if (columns.empty()) return out;
    auto st = m_conn.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                                 .arg(names.join(QLatin1Char(',')), m_conn.quoted(m_target.table),
                                      conditions.join(QStringLiteral(" AND "))));
    // binds counts from 0 and parameters from 1. The order of the values must match the order of
    // the conditions.
    for (size_t b = 0; b < binds.size(); ++b)
        st->bind(int(b) + 1, binds[b]);
    if (!st->next()) return std::nullopt;
    for (size_t c = 0; c < columns.size(); ++c)
        out[size_t(columns[c])] = st->value(int(c), fields[columns[c]]);
    return out;
}

void SqlRowStore::zap() {
    m_conn.execute(QStringLiteral("DELETE FROM %1").arg(m_conn.quoted(m_target.table)));
}

// The rows a commit deleted are gone from the table already; what is left is giving back space.
void SqlRowStore::pack() {
    // Inside a transaction this does nothing and reports no error.
    if (m_conn.transactionLevel() == 0) m_conn.compact();
}

void SqlRowStore::packMemo() {
    if (m_conn.transactionLevel() == 0) m_conn.compact();
}

void SqlRowStore::reindex() {
    m_conn.reindex(m_target.table);
}

} // namespace rt
