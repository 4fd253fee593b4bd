#pragma once
// rt::Catalog: what a database knows about itself, kept in tables of its own file (rt_views,
// rt_connections, rt_fields, rt_tables, rt_procedures; rt_keys holds the key generator's
// counters).
//
// A field of a table may have a caption, the name the user sees for it (search lists offer the
// captioned fields only).
//
// A view is a SELECT with named parameters (?vp_cstate), the tables it reads (the first is the
// one its changes go to), its key fields, the fields it may update and the where-type that finds
// other users' changes. Field and record rules, triggers and default-value procedures are names
// of functions registered with rt::DataFunctions. Every name given to the catalogue is checked:
// a view's tables and fields must exist, and so must the table and field of a rule.
// A view's SQL is one SELECT that only reads: anything else is refused when the view is defined
// and again whenever it is run (the file's catalogue may have been written by anyone), with error
// 10 naming the view (rt::selectcheck).
//
//   catalog.defineView({"lv_Person", "SELECT cid, cname FROM person WHERE cstate = ?vp_cstate",
//                       {"person"}, {"cid"}, {"cid", "cname"}, rt::WhereType::KeyAndModified});
//   catalog.setFieldRule("person", "cname", "NameGiven", "A person needs a name.");
//   catalog.view("LV_PERSON")->keyFields == QStringList{"cid"}
#include "platform/data/datafunctions.h"

#include <QStringList>
#include <optional>

namespace rt {

class Connection;

struct ViewDefinition {
    QString name;
    QString sql;
    QStringList tables;          // the first receives the view's changes
    QStringList keyFields;
    QStringList updatableFields;
    WhereType whereType = WhereType::KeyAndModified;
    QString connection;          // empty: the database's own file
    bool sendUpdates = true;
};

struct ConnectionDefinition {
    QString name;
    QString dataSource;
    QString userId;               // the password is asked for when connecting, never stored
    QString database;
};

// A table's rules, triggers and field defaults (function names; empty when none).
struct TableRules {
    struct Field { QString rule, message, defaultProcedure, caption; };
    QString recordRule, recordMessage;
    QString triggers[3];          // insert, update, delete
    QHash<QString, Field> fields; // by field name in lower case
};

class Catalog {
public:
    explicit Catalog(Connection& connection);

    // Makes the catalogue's tables in a new database.
    static void create(Connection& connection);

    std::optional<ViewDefinition> view(const QString& name) const;
    QStringList viewNames() const;
    std::optional<ConnectionDefinition> connectionDefinition(const QString& name) const;
    const TableRules& rules(const QString& table) const;
    bool hasProcedure(const QString& name) const;
    // The caption of a table's field; empty when it has none.
    QString fieldCaption(const QString& table, const QString& field) const;

    void defineView(const ViewDefinition& v);
    void defineConnection(const ConnectionDefinition& c);
    void setFieldRule(const QString& table, const QString& field, const QString& rule,
                      const QString& message);
    void setFieldDefault(const QString& table, const QString& field, const QString& procedure);
    void setFieldCaption(const QString& table, const QString& field, const QString& caption);
    void setRecordRule(const QString& table, const QString& rule, const QString& message);
    void setTrigger(const QString& table, TriggerKind kind, const QString& procedure);
    void addProcedure(const QString& name);

    // Reads the catalogue again (after another process changed it).
    void reload();

private:
    QString checkedTable(const QString& table) const;
    void checkField(const QString& table, const QString& field) const;
    void ensureTableRow(const QString& table);
    bool hasCaptionColumn();

    Connection& m_conn;
    QHash<QString, ViewDefinition> m_views;
    QHash<QString, ConnectionDefinition> m_connections;
    QHash<QString, TableRules> m_rules;
    QStringList m_procedures;
};

} // namespace rt
