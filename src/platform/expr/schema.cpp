/*
 * Looks up the field a name refers to among the added tables, by alias when the name has a dot and
 * across all tables otherwise, and throws when there is no single answer.
 */
#include "platform/expr/schema.h"

#include "platform/error.h"

namespace rt::expr {

namespace {

// The pointer leads into the given list and holds only while that list is unchanged.
const SchemaField* findField(const QList<SchemaField>& fields, const QString& name) {
    for (const SchemaField& f : fields)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0) return &f;
    return nullptr;
}

[[noreturn]] void unknownField(const QString& name) {
    throw Error(errc::FieldNotFound,
                QStringLiteral("'%1' is not a field of the queried tables.").arg(name), name);
}

} // namespace

void Schema::addTable(const QString& alias, const QList<SchemaField>& fields) {
    m_tables.append({alias, fields});
}

Schema::Match Schema::resolve(const QString& name) const {
    // The first dot splits the name: "a.b.c" asks table "a" for field "b.c".
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        const QString alias = name.left(dot);
        for (const Table& t : m_tables) {
            // Tables without alias are skipped, so ".x" cannot reach them through its empty alias.
            if (t.alias.isEmpty() || t.alias.compare(alias, Qt::CaseInsensitive) != 0) continue;
            const SchemaField* f = findField(t.fields, name.mid(dot + 1));
            if (!f) unknownField(name);
            return {t.alias, f->name, f->type};
        }
        throw Error(errc::AliasNotFound,
                    QStringLiteral("'%1' in '%2' is not a queried table.").arg(alias, name), alias);
    }
    Match found;
    for (const Table& t : m_tables) {
        const SchemaField* f = findField(t.fields, name);
        if (!f) continue;
        // Type::Null marks "nothing found yet", so fields must be added with another type. The
        // search continues after a match to detect a second table.
        if (found.type != Type::Null)
            throw Error(errc::SyntaxError,
                        QStringLiteral("'%1' is ambiguous: it is a field of %2 and of %3.")
                            .arg(name, found.table, t.alias),
                        name);
        found = {t.alias, f->name, f->type};
    }
    if (found.type == Type::Null) unknownField(name);
    return found;
}

} // namespace rt::expr
