#pragma once
// rt::ui::ScriptedControlSources: control sources over cursors of one row each, held in memory,
// for the tests of bound controls.
//
//   rt::ui::ScriptedControlSources s;
//   s.addField("v_person", "cname", {rt::Type::Character, 8, 0}, rt::Value("Ada"));
//   s.select("v_person");
//   s.read("cname") == rt::Value("Ada"); s.write("V_PERSON.CNAME", rt::Value("Bob"));
//   s.writes() == 1
// Aliases and fields are matched without regard to case. A source naming an alias that is not
// there throws rt::Error 13, one naming a field that is not there rt::Error 47.
#include "platform/ui/controlsource.h"

#include <QList>

namespace rt::ui {

class ScriptedControlSources : public ControlSources {
public:
    void addField(const QString& alias, const QString& field, const BoundField& shape,
                  const Value& value);
    // The alias that a bare field name refers to.
    void select(const QString& alias) { m_selected = alias; }

    std::optional<BoundField> field(const QString& controlSource) const override;
    Value read(const QString& controlSource) const override;
    void write(const QString& controlSource, const Value& value) override;

    int writes() const { return m_writes; }

private:
    struct Field {
        QString alias;
        QString name;
        BoundField shape;
        Value value;
    };
    const Field* find(const QString& controlSource, bool raise) const;

    QList<Field> m_fields;
    QString m_selected;
    int m_writes = 0;
};

} // namespace rt::ui
