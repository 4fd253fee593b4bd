/*
 * Holds bound fields in one flat list and resolves each source name by a linear search. field(),
 * read() and write() share that search: field() asks it to return null for an unknown name, while
 * the other two let its errors through.
 */
#include "platform/ui/scriptedcontrolsources.h"

#include "platform/error.h"

namespace rt::ui {

void ScriptedControlSources::addField(const QString& alias, const QString& field,
                                      const BoundField& shape, const Value& value) {
    m_fields.append({alias, field, shape, value});
}

const ScriptedControlSources::Field* ScriptedControlSources::find(const QString& controlSource,
                                                                  bool raise) const {
    const ControlSourceName name = ControlSourceName::parse(controlSource);
    // A bare "cname" after select("v_person") is looked up as v_person.cname. With nothing
    // selected the alias stays empty, which matches only fields added under an empty alias.
    const QString alias = name.alias.isEmpty() ? m_selected : name.alias;
    // Tells the two errors apart: a known alias without the field ends in FieldNotFound, not
    // AliasNotFound.
    bool aliasSeen = false;
    for (const Field& f : m_fields) {
        if (f.alias.compare(alias, Qt::CaseInsensitive) != 0) continue;
        aliasSeen = true;
        // The first match wins, so a second field added under the same alias and name is not
        // reached.
        if (f.name.compare(name.field, Qt::CaseInsensitive) == 0) return &f;
    }
    if (!raise) return nullptr;
    if (!aliasSeen)
        throw Error(errc::AliasNotFound, QStringLiteral("Alias '%1' is not found.").arg(alias), alias);
    throw Error(errc::FieldNotFound, QStringLiteral("Variable '%1' is not found.").arg(name.field),
                name.field);
}

std::optional<BoundField> ScriptedControlSources::field(const QString& controlSource) const {
    const Field* f = find(controlSource, false);
    if (!f) return std::nullopt;
    return f->shape;
}

Value ScriptedControlSources::read(const QString& controlSource) const {
    return find(controlSource, true)->value;
}

void ScriptedControlSources::write(const QString& controlSource, const Value& value) {
    const_cast<Field*>(find(controlSource, true))->value = value;
    // Counts only writes that found their field, since find() throws before this.
    ++m_writes;
}

} // namespace rt::ui
