#pragma once
// rt::ReportVariables: the named values a report reads besides its rows (the callers' private
// variables such as pctitle), matched without regard to case.
//
//   rt::ReportVariables vars;
//   vars.set("pcTitle", "Cost of Motor Vehicle Crashes in Ohio in 2003");
//   vars.contains("PCTITLE") == true
#include "platform/value/value.h"

#include <QHash>

namespace rt {

class ReportVariables {
public:
    void set(const QString& name, const Value& value) { m_values.insert(name.toLower(), value); }
    bool contains(const QString& name) const { return m_values.contains(name.toLower()); }
    Value value(const QString& name) const { return m_values.value(name.toLower()); }

private:
    QHash<QString, Value> m_values;
};

} // namespace rt
