#pragma once
// rt::ui::ControlSources: what a bound control reads and writes through its control source.
//
// A control source names a field, "alias.field", or a bare field name for the field of that
// name in the selected cursor. The controls do not know where cursors live: they ask the
// ControlSources that serves them, which the data layer provides for each data session (a form
// attaches its session's to itself; a control finds the one of its nearest ancestor that has
// one, else the program's default). Tests attach a ScriptedControlSources.
//
//   rt::ui::attachControlSources(form, &sessionSources);
//   ControlSources* s = rt::ui::controlSourcesFor(textBox);       // the form's
//   s->field("v_person.cname")  -> BoundField{Character, 30, 0}
//   s->read("cname") / s->write("v_person.cname", rt::Value("Ada"))
//
// field() answers nothing for a control source that names no field of an open cursor (so it is
// not bound, or bound to something else, such as a variable); read() and write() throw
// rt::Error for such a source, as the run time does.
#include "platform/value/value.h"

#include <QString>
#include <optional>

class QObject;

namespace rt::ui {

struct BoundField {
    Type type = Type::Character;
    int width = 0;
    int decimals = 0;
    bool operator==(const BoundField&) const = default;
};

// A control source cut into its alias (empty when none was given) and its field.
struct ControlSourceName {
    QString alias;
    QString field;
    static ControlSourceName parse(const QString& controlSource);
};

class ControlSources {
public:
    virtual ~ControlSources() = default;
    virtual std::optional<BoundField> field(const QString& controlSource) const = 0;
    virtual Value read(const QString& controlSource) const = 0;
    virtual void write(const QString& controlSource, const Value& value) = 0;
};

// Makes `sources` serve the controls inside `owner` (nullptr removes it). Not owned.
void attachControlSources(QObject* owner, ControlSources* sources);
// From now on nothing serves the controls inside `owner`, not even the program's default: for
// an owner whose sources are going away while its controls still exist.
void sealControlSources(QObject* owner);
// The sources of the nearest ancestor of `control` (itself included) that has some attached,
// else the program's default; nullptr when there is neither or the ancestor is sealed.
ControlSources* controlSourcesFor(const QObject* control);
// The program's default (its default data session's); nullptr removes it. Not owned.
void setDefaultControlSources(ControlSources* sources);

// The field a control's source names, through the sources that serve the control; nothing when
// the source is empty, no sources serve the control or they know no such field.
std::optional<BoundField> boundField(const QObject* control, const QString& controlSource);

} // namespace rt::ui
