/*
 * Keeps the rt_ definition tables of a database in memory: views, connections, field and table
 * rules, and procedure names. create() makes the tables, reload() fills the maps from them, and
 * the lookups for definitions and rules answer from the maps without a query. Each define, set or
 * add method writes its row first and changes the map after that, so an error thrown by the
 * statement leaves memory as it was. Map keys are in lower case to match the NOCASE keys of the
 * tables.
 */
#include "platform/data/catalog.h"

#include "platform/data/connection.h"
#include "platform/data/selectcheck.h"

namespace rt {

namespace {

// Passed to st->value() to say how a result column is read, as text or as an integer.
const FieldInfo kText{QString(), Type::Memo};
const FieldInfo kInt{QString(), Type::Integer};

// "a, b,,c" -> a, b, c: each name once, made straight from the text.
QStringList splitList(const QString& s) {
    QStringList out;
    // Skipping empty parts makes an empty text an empty list, not a list of one empty name.
    for (const QStringView part : QStringView(s).split(QLatin1Char(','), Qt::SkipEmptyParts))
        out << part.trimmed().toString();
    return out;
}

// The order must match both the trigger kinds, less one, and the trigger columns selected in
// reload().
const char* const kTriggerColumn[3] = {"inserttrigger", "updatetrigger", "deletetrigger"};

} // namespace

// Keeps a reference, so the connection must outlive the catalogue.
Catalog::Catalog(Connection& connection) : m_conn(connection) { reload(); }

// Can be run again on a database that has the tables: existing ones are left untouched, so an
// rt_fields without a caption column does not gain one here.
void Catalog::create(Connection& c) {
    c.execute(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS rt_views (name TEXT PRIMARY KEY COLLATE NOCASE, "
        "sql TEXT NOT NULL, tables TEXT NOT NULL, keyfields TEXT, updatablefields TEXT, "
        "wheretype INTEGER NOT NULL DEFAULT 3, connection TEXT, sendupdates INTEGER DEFAULT 1)"));
    c.execute(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS rt_connections (name TEXT PRIMARY KEY COLLATE NOCASE, "
        "datasource TEXT, userid TEXT, database TEXT)"));
    // The two-column primary key is what the ON CONFLICT clauses of the field setters refer to;
    // without it those statements would not compile.
    c.execute(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS rt_fields (tablename TEXT COLLATE NOCASE, "
        "fieldname TEXT COLLATE NOCASE, rule TEXT, message TEXT, defaultproc TEXT, caption TEXT, "
        "PRIMARY KEY (tablename, fieldname))"));
    c.execute(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS rt_tables (tablename TEXT PRIMARY KEY COLLATE NOCASE, "
        "rule TEXT, message TEXT, inserttrigger TEXT, updatetrigger TEXT, deletetrigger TEXT)"));
    c.execute(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS rt_procedures (name TEXT PRIMARY KEY COLLATE NOCASE)"));
    c.execute(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS rt_keys (tablename TEXT PRIMARY KEY COLLATE NOCASE, "
        "lastkey INTEGER NOT NULL)"));
}

void Catalog::reload() {
    m_views.clear();
    m_connections.clear();
    m_rules.clear();
    m_procedures.clear();
    // The maps are already cleared, so such a database gives an empty catalogue. This one table
    // stands for the whole set, which create() makes together.
    if (m_conn.tableName(QStringLiteral("rt_views")).isEmpty()) return; // not a database of ours
    auto st = m_conn.prepare(QStringLiteral(
        "SELECT name, sql, tables, keyfields, updatablefields, wheretype, connection, sendupdates "
        "FROM rt_views"));
    while (st->next()) {
        // The numbers passed to value() are positions in the SELECT above, so the two must be
        // changed together.
        ViewDefinition v;
        v.name = st->value(0, kText).toString();
        v.sql = st->value(1, kText).toString();
        v.tables = splitList(st->value(2, kText).toString());
        v.keyFields = splitList(st->value(3, kText).toString());
        v.updatableFields = splitList(st->value(4, kText).toString());
        v.whereType = WhereType(st->value(5, kInt).toInt());
        v.connection = st->value(6, kText).toString();
        v.sendUpdates = st->value(7, kInt).toInt() != 0;
        // The key is lowered for lookup, while v.name keeps its spelling for viewNames().
        m_views.insert(v.name.toLower(), v);
    }
    st = m_conn.prepare(QStringLiteral("SELECT name, datasource, userid, database FROM rt_connections"));
    while (st->next()) {
        ConnectionDefinition c{st->value(0, kText).toString(), st->value(1, kText).toString(),
                               st->value(2, kText).toString(), st->value(3, kText).toString()};
        m_connections.insert(c.name.toLower(), c);
    }
    // A catalogue made before fields had captions has no caption column until one is set.
    const bool captions = hasCaptionColumn();
    // Naming a column the table lacks would make the statement fail, hence two texts. Caption
    // stands last so that the positions of the others are the same in both.
    st = m_conn.prepare(captions ? QStringLiteral("SELECT tablename, fieldname, rule, message, "
                                                  "defaultproc, caption FROM rt_fields")
                                 : QStringLiteral("SELECT tablename, fieldname, rule, message, "
                                                  "defaultproc FROM rt_fields"));
    while (st->next()) {
        TableRules::Field f{st->value(2, kText).toString(), st->value(3, kText).toString(),
                            st->value(4, kText).toString(),
                            captions ? st->value(5, kText).toString() : QString()};
        // The index operator creates the table's entry on its first field, and later fields join
        // it.
        m_rules[st->value(0, kText).toString().toLower()].fields.insert(
            st->value(1, kText).toString().toLower(), f);
    }
    st = m_conn.prepare(QStringLiteral(
        "SELECT tablename, rule, message, inserttrigger, updatetrigger, deletetrigger FROM rt_tables"));
    while (st->next()) {
        // Picks up the entry the field loop may have made, so field rules and the record rule of a
        // table end up together.
        TableRules& r = m_rules[st->value(0, kText).toString().toLower()];
        r.recordRule = st->value(1, kText).toString();
        r.recordMessage = st->value(2, kText).toString();
        // Trigger columns start at position 3: k = 1 reads position 4, the update trigger.
        for (int k = 0; k < 3; ++k) r.triggers[k] = st->value(3 + k, kText).toString();
    }
    st = m_conn.prepare(QStringLiteral("SELECT name FROM rt_procedures"));
    while (st->next()) m_procedures << st->value(0, kText).toString();
}

// Returns a copy, which a later defineView() or reload() does not change.
std::optional<ViewDefinition> Catalog::view(const QString& name) const {
    auto it = m_views.constFind(name.toLower());
    if (it == m_views.constEnd()) return std::nullopt;
    return it.value();
}

QStringList Catalog::viewNames() const {
    QStringList names;
    for (const ViewDefinition& v : m_views) names << v.name;
    names.sort(Qt::CaseInsensitive);
    return names;
}

std::optional<ConnectionDefinition> Catalog::connectionDefinition(const QString& name) const {
    auto it = m_connections.constFind(name.toLower());
    if (it == m_connections.constEnd()) return std::nullopt;
    return it.value();
}

// A table without rules gets a shared empty object, so the caller has no missing case to handle.
// Otherwise the reference points into m_rules, which reload() clears; do not hold it across that
// call.
const TableRules& Catalog::rules(const QString& table) const {
    static const TableRules none;
    auto it = m_rules.constFind(table.toLower());
    return it == m_rules.constEnd() ? none : it.value();
}

QString Catalog::fieldCaption(const QString& table, const QString& field) const {
    // An unknown table or field gives a default Field here, and so an empty caption.
    return rules(table).fields.value(field.toLower()).caption;
}

bool Catalog::hasCaptionColumn() {
    // Asks the database each time, because setFieldCaption() may add the column while the
    // catalogue is in use.
    return fieldIndexOf(m_conn.tableFields(QStringLiteral("rt_fields")), QStringLiteral("caption")) >= 0;
}

bool Catalog::hasProcedure(const QString& name) const {
    return m_procedures.contains(name, Qt::CaseInsensitive);
}

// The setters store the name returned here, not the caller's text, so the check and the name to
// use come from one call.
QString Catalog::checkedTable(const QString& table) const {
    const QString name = m_conn.tableName(table);
    if (name.isEmpty())
        throw Error(errc::FileNotFound, QStringLiteral("Table '%1' does not exist.").arg(table), table);
    return name;
}

void Catalog::checkField(const QString& table, const QString& field) const {
    if (fieldIndexOf(m_conn.tableFields(table), field) < 0)
        throw Error(errc::FieldNotFound,
                    QStringLiteral("Field '%1' is not found in '%2'.").arg(field, table), field);
}

void Catalog::defineView(const ViewDefinition& v) {
    // The first table is needed below, so an empty list must stop here.
    if (v.tables.isEmpty())
        throw Error(errc::FileNotFound, QStringLiteral("View '%1' names no table.").arg(v.name), v.name);
    // Without a connection name the view runs on this database and can be checked against it. With
    // one, its tables are not looked up here, and only the form of the SQL is tested.
    if (v.connection.isEmpty()) {
        // Key and updatable fields must belong to the first table: with tables "orders,
        // customers", a key field found only in customers is refused.
        const QString table = checkedTable(v.tables.first());
        // Called for its exception; the returned names are not needed.
        for (const QString& t : v.tables) checkedTable(t);
        for (const QString& f : v.keyFields + v.updatableFields) checkField(table, f);
        // The text must compile here, as one SELECT that only reads; its parameters are bound
        // when the view is opened.
        m_conn.prepareView(v.sql, v.name);
    } else if (!selectcheck::isOneSelect(v.sql)) {
        throw selectcheck::notOneSelect(v.name);
    }
    // Replaces the whole row, so defining a view again under the same name, in whatever case,
    // keeps nothing of the old definition.
    auto st = m_conn.prepare(QStringLiteral(
        "INSERT OR REPLACE INTO rt_views (name, sql, tables, keyfields, updatablefields, "
        "wheretype, connection, sendupdates) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    st->bind(1, Value(v.name));
    st->bind(2, Value(v.sql));
    // Commas are the form splitList() takes apart in reload(), so a list must be stored this way
    // to come back the same.
    st->bind(3, Value(v.tables.join(QLatin1Char(','))));
    st->bind(4, Value(v.keyFields.join(QLatin1Char(','))));
    st->bind(5, Value(v.updatableFields.join(QLatin1Char(','))));
    // Stored as the number that reload() casts back, so renumbering WhereType would change the
    // meaning of saved views.
    st->bind(6, Value(int(v.whereType)));
    st->bind(7, Value(v.connection));
    st->bind(8, Value(v.sendUpdates ? 1 : 0));
    st->execute();
    m_views.insert(v.name.toLower(), v);
}

// Stores the definition as given, replacing one of the same name; no connection is tried here.
void Catalog::defineConnection(const ConnectionDefinition& c) {
    auto st = m_conn.prepare(QStringLiteral(
        "INSERT OR REPLACE INTO rt_connections (name, datasource, userid, database) "
        "VALUES (?, ?, ?, ?)"));
    st->bind(1, Value(c.name));
    st->bind(2, Value(c.dataSource));
    st->bind(3, Value(c.userId));
    st->bind(4, Value(c.database));
    st->execute();
    m_connections.insert(c.name.toLower(), c);
}

void Catalog::setFieldRule(const QString& table, const QString& field, const QString& rule,
                           const QString& message) {
    const QString t = checkedTable(table);
    checkField(t, field);
    // The conflict clause changes only the rule and message. A REPLACE would delete the old row
    // and lose its default procedure and caption.
    auto st = m_conn.prepare(QStringLiteral(
        "INSERT INTO rt_fields (tablename, fieldname, rule, message) VALUES (?, ?, ?, ?) "
        "ON CONFLICT (tablename, fieldname) DO UPDATE SET rule = excluded.rule, "
        "message = excluded.message"));
    st->bind(1, Value(t));
    st->bind(2, Value(field));
    st->bind(3, Value(rule));
    st->bind(4, Value(message));
    st->execute();
    // Creates the entries if missing and sets only these two members, as the statement does.
    TableRules::Field& f = m_rules[t.toLower()].fields[field.toLower()];
    f.rule = rule;
    f.message = message;
}

// The procedure name is stored without looking it up in the procedure list.
void Catalog::setFieldDefault(const QString& table, const QString& field, const QString& procedure) {
    const QString t = checkedTable(table);
    checkField(t, field);
    auto st = m_conn.prepare(QStringLiteral(
        "INSERT INTO rt_fields (tablename, fieldname, defaultproc) VALUES (?, ?, ?) "
        "ON CONFLICT (tablename, fieldname) DO UPDATE SET defaultproc = excluded.defaultproc"));
    st->bind(1, Value(t));
    st->bind(2, Value(field));
    st->bind(3, Value(procedure));
    st->execute();
    m_rules[t.toLower()].fields[field.toLower()].defaultProcedure = procedure;
}

void Catalog::setFieldCaption(const QString& table, const QString& field, const QString& caption) {
    const QString t = checkedTable(table);
    checkField(t, field);
    // Must come before the statement below is prepared, since that names the column. Once the
    // column exists, this step is skipped.
    if (!hasCaptionColumn()) m_conn.execute(QStringLiteral("ALTER TABLE rt_fields ADD COLUMN caption TEXT"));
    auto st = m_conn.prepare(QStringLiteral(
        "INSERT INTO rt_fields (tablename, fieldname, caption) VALUES (?, ?, ?) "
        "ON CONFLICT (tablename, fieldname) DO UPDATE SET caption = excluded.caption"));
    st->bind(1, Value(t));
    st->bind(2, Value(field));
    st->bind(3, Value(caption));
    st->execute();
    m_rules[t.toLower()].fields[field.toLower()].caption = caption;
}

// Makes sure a row exists for the UPDATE statements of setRecordRule() and setTrigger(), which
// would otherwise change nothing and report no error. An existing row keeps its values. The caller
// passes a name from checkedTable().
void Catalog::ensureTableRow(const QString& table) {
    auto st = m_conn.prepare(QStringLiteral("INSERT OR IGNORE INTO rt_tables (tablename) VALUES (?)"));
    st->bind(1, Value(table));
    st->execute();
}

void Catalog::setRecordRule(const QString& table, const QString& rule, const QString& message) {
    const QString t = checkedTable(table);
    ensureTableRow(t);
    // Leaves the trigger columns alone, so a rule and triggers can be set in either order.
    auto st = m_conn.prepare(
        QStringLiteral("UPDATE rt_tables SET rule = ?, message = ? WHERE tablename = ?"));
    st->bind(1, Value(rule));
    st->bind(2, Value(message));
    st->bind(3, Value(t));
    st->execute();
    TableRules& r = m_rules[t.toLower()];
    r.recordRule = rule;
    r.recordMessage = message;
}

void Catalog::setTrigger(const QString& table, TriggerKind kind, const QString& procedure) {
    const QString t = checkedTable(table);
    ensureTableRow(t);
    // Kinds count from 1 and the arrays from 0: kind 2 gives k = 1, the update trigger. Values
    // outside 1 to 3 would index past the arrays.
    const int k = int(kind) - 1;
    // The column name comes from the fixed list above, never from the caller.
    auto st = m_conn.prepare(QStringLiteral("UPDATE rt_tables SET %1 = ? WHERE tablename = ?")
                                 .arg(QLatin1String(kTriggerColumn[k])));
    st->bind(1, Value(procedure));
    st->bind(2, Value(t));
    st->execute();
    m_rules[t.toLower()].triggers[k] = procedure;
}

void Catalog::addProcedure(const QString& name) {
    auto st = m_conn.prepare(QStringLiteral("INSERT OR IGNORE INTO rt_procedures (name) VALUES (?)"));
    st->bind(1, Value(name));
    st->execute();
    // The table ignores a repeated name in any case, and this test does the same for the list:
    // "RECALC" after "Recalc" leaves the first spelling in both.
    if (!hasProcedure(name)) m_procedures << name;
}

} // namespace rt
