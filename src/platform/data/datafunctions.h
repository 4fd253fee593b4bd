#pragma once
// rt::DataFunctions: the C++ functions a database's catalogue names as its field rules, record
// rules, triggers and stored procedures, registered by database and function name (both without
// regard to case). The catalogue holds only the names, so a database file never carries code; a
// name that nothing registered is reported when a commit needs it.
//
//   rt::DataFunctions::registerRule("BUGS", "ValidState",
//       [](const rt::RowView& r) { return !r.value("cstate").toString().trimmed().isEmpty(); });
//   rt::DataFunctions::registerTrigger("BUGS", "KeepProjects",
//       [](const rt::RowView& r, rt::TriggerKind k) { return k != rt::TriggerKind::Delete; });
#include "platform/data/rowview.h"

#include <functional>

namespace rt {

// The kinds of trigger, with the numbers the last-error record gives them.
enum class TriggerKind { Insert = 1, Update = 2, Delete = 3 };

class DataFunctions {
public:
    using Rule = std::function<bool(const RowView&)>;
    using Trigger = std::function<bool(const RowView&, TriggerKind)>;
    using Procedure = std::function<Value(const QList<Value>&)>;

    static void registerRule(const QString& database, const QString& name, Rule fn);
    static void registerTrigger(const QString& database, const QString& name, Trigger fn);
    static void registerProcedure(const QString& database, const QString& name, Procedure fn);

    // nullptr when nothing is registered under the name.
    static const Rule* rule(const QString& database, const QString& name);
    static const Trigger* trigger(const QString& database, const QString& name);
    static const Procedure* procedure(const QString& database, const QString& name);
};

} // namespace rt
