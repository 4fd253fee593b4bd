/*
 * Maps procedure names to functions: registrations fill the map and run() calls what it finds
 * there. Names are trimmed and put in lower case both when stored and when looked up, so "
 * BugsBySection " and "bugsbysection" meet.
 */
#include "core/data/queryregistry.h"

#include "platform/data/cursor.h"
#include "platform/error.h"

QueryRegistry& QueryRegistry::instance() {
    // Made on first use, so registrations in other source files can add to it whatever order the
    // static initialisers run in.
    static QueryRegistry registry;
    return registry;
}

void QueryRegistry::add(const QString& name, Procedure procedure) {
    // A second procedure under the same name replaces the first.
    m_procedures.insert(name.trimmed().toLower(), std::move(procedure));
}

bool QueryRegistry::exists(const QString& name) const {
    return m_procedures.contains(name.trimmed().toLower());
}

std::unique_ptr<rt::Cursor> QueryRegistry::run(const QString& name, rt::DataSession& session,
                                               const rt::Parameters& params) const {
    const auto it = m_procedures.constFind(name.trimmed().toLower());
    if (it == m_procedures.constEnd())
        throw rt::Error(rt::errc::FileNotFound,
                        QStringLiteral("File '%1.prg' does not exist.").arg(name.trimmed()), name.trimmed());
    std::unique_ptr<rt::Cursor> result = it.value()(session, params);
    if (!result)
        throw rt::Error(rt::errc::NoTableOpen,
                        QStringLiteral("The query %1 left no cursor.").arg(name.trimmed()), name.trimmed());
    return result;
}

QueryRegistration::QueryRegistration(const char* name, QueryRegistry::Procedure procedure) {
    QueryRegistry::instance().add(QString::fromLatin1(name), std::move(procedure));
}
