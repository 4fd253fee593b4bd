#pragma once
// QueryRegistry: the query procedures that forms run by name (the filter forms' sqlfunction):
// C++ functions that take the query's parameters as a map and answer the cursor of the result.
// A procedure reads the cursors and databases of the data session it is handed (the form's own);
// it is never text to evaluate and never a procedure stored in a database.
//
//   static const QueryRegistration reg("BugsBySection", [](rt::DataSession& s, const rt::Parameters& p) {
//       ... return rt::Cursor::create(...);   // the rows of the section p["vp_section"]
//   });
//   QueryRegistry::instance().run("bugsbysection", session, params)   // names ignore case
//   QueryRegistry::instance().run("nosuch", ...)   -> rt::Error FileNotFound (1), as a missing procedure
#include "platform/data/datatypes.h"

#include <QHash>
#include <functional>
#include <memory>

namespace rt {
class Cursor;
class DataSession;
} // namespace rt

class QueryRegistry {
public:
    using Procedure =
        std::function<std::unique_ptr<rt::Cursor>(rt::DataSession& session, const rt::Parameters& params)>;

    static QueryRegistry& instance();

    void add(const QString& name, Procedure procedure);
    bool exists(const QString& name) const;
    // Runs the procedure; a procedure that answers no cursor is error 52 (no table is open).
    std::unique_ptr<rt::Cursor> run(const QString& name, rt::DataSession& session,
                                    const rt::Parameters& params) const;

private:
    QueryRegistry() = default;
    QHash<QString, Procedure> m_procedures; // by the name in lower case
};

// Registers a query procedure from a static initialiser.
struct QueryRegistration {
    QueryRegistration(const char* name, QueryRegistry::Procedure procedure);
};
