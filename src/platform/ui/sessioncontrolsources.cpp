/*
 * Resolves control source names against the cursors of a data session. Each call goes through
 * locate() again, so a bare name follows the area selected at that moment. The session is held by
 * reference and must outlive this object.
 */
#include "platform/ui/sessioncontrolsources.h"

#include "platform/data/datasession.h"
#include "platform/error.h"

namespace rt::ui {

std::pair<Cursor*, int> SessionControlSources::locate(const QString& controlSource) const {
    const ControlSourceName name = ControlSourceName::parse(controlSource);
    Cursor* cursor = name.alias.isEmpty() ? m_session.cursor(m_session.selectedArea())
                                          : m_session.cursor(name.alias);
    // For a bare name this means the selected area has no cursor, and the error then carries an
    // empty alias.
    if (!cursor)
        throw Error(errc::AliasNotFound, QStringLiteral("Alias '%1' is not found.").arg(name.alias),
                    name.alias);
    const int index = cursor->fieldIndex(name.field);
    // A negative index is how the cursor reports an unknown field; it must not reach the callers,
    // which use the index unchecked.
    if (index < 0)
        throw Error(errc::FieldNotFound,
                    QStringLiteral("Variable '%1' is not found.").arg(name.field), name.field);
    return {cursor, index};
}

std::optional<BoundField> SessionControlSources::field(const QString& controlSource) const {
    try {
        const auto [cursor, index] = locate(controlSource);
        const FieldInfo& f = cursor->fields().at(index);
        // Only type, width and decimals are passed on from the cursor's field description.
        return BoundField{f.type, f.width, f.decimals};
    } catch (const Error&) {
        // Both lookup errors become an empty answer; exceptions of other types still pass through.
        return std::nullopt;
    }
}

Value SessionControlSources::read(const QString& controlSource) const {
    const auto [cursor, index] = locate(controlSource);
    return cursor->value(index);
}

void SessionControlSources::write(const QString& controlSource, const Value& value) {
    const auto [cursor, index] = locate(controlSource);
    cursor->setValue(index, value);
}

} // namespace rt::ui
