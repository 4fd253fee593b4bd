#pragma once
// rt::ui::SessionControlSources: the control sources of a data session: "alias.field" names a
// field of the cursor under that alias, a bare field name one of the selected cursor. Values
// are read from and written to the cursor's current row (a buffered cursor keeps the change
// pending until it is committed).
//
//   rt::DataSession session;  session.open(cursor, "v_person");
//   rt::ui::SessionControlSources sources(session);
//   rt::ui::attachControlSources(form, &sources);
//   sources.field("v_person.cname") -> BoundField{Character, 30, 0}
//
// An alias the session does not have gives rt::Error 13, a field the cursor does not have
// rt::Error 47 (read and write; field() answers nothing for both).
#include "platform/ui/controlsource.h"

namespace rt {
class Cursor;
class DataSession;
} // namespace rt

namespace rt::ui {

class SessionControlSources : public ControlSources {
public:
    explicit SessionControlSources(DataSession& session) : m_session(session) {}

    std::optional<BoundField> field(const QString& controlSource) const override;
    Value read(const QString& controlSource) const override;
    void write(const QString& controlSource, const Value& value) override;

private:
    // The cursor and field index the source names; throws as above.
    std::pair<Cursor*, int> locate(const QString& controlSource) const;

    DataSession& m_session;
};

} // namespace rt::ui
