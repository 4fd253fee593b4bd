#pragma once
// rt::expr::Schema: the fields a condition may name: those of the tables a query reads.
//
// Each table is known by its alias (the name a condition writes before the dot; it may be empty
// for a formula's own variables) and has fields with their types. Names are matched without
// regard to case; a match gives the names as the schema spells them, which are the names the
// compiled SQL uses.
//
//   Schema s;
//   s.addTable("OWNER", {{"ccity", Type::Character}, {"nrent", Type::Numeric}});
//   s.resolve("owner.CCITY")  -> {"OWNER", "ccity", Character}
//   s.resolve("nrent")        -> {"OWNER", "nrent", Numeric}
//   s.resolve("cstate")       -> rt::Error FieldNotFound
//
// A name without alias that two tables have is refused as ambiguous; an alias that names no
// table is refused with AliasNotFound.
#include "platform/value/value.h"

#include <QList>
#include <QString>

namespace rt::expr {

struct SchemaField {
    QString name;
    Type type = Type::Character;
};

class Schema {
public:
    struct Match {
        QString table;
        QString field;
        Type type = Type::Null;
    };

    void addTable(const QString& alias, const QList<SchemaField>& fields);
    Match resolve(const QString& name) const;

private:
    struct Table {
        QString alias;
        QList<SchemaField> fields;
    };
    QList<Table> m_tables;
};

} // namespace rt::expr
