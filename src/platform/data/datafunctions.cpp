/*
 * Keeps the registered C++ functions in process-wide hash tables, one for each kind of function,
 * and looks them up by a key joined from database and function name. Registration and lookup build
 * the key the same way, and registering a name again replaces the earlier function.
 */
#include "platform/data/datafunctions.h"

#include <QHash>

namespace rt {

namespace {

// "BUGS" and "ValidState" give "bugs!validstate", so case does not matter.
QString keyOf(const QString& database, const QString& name) {
    return database.toLower() + QLatin1Char('!') + name.toLower();
}

// Each function type has its own static table, so a rule and a trigger may share a name. It is
// made on first use, so registration works during static initialisation too.
template <typename Fn> QHash<QString, Fn>& table() {
    static QHash<QString, Fn> functions;
    return functions;
}

// The pointer leads into the hash, so use it before anything more of that kind is registered.
template <typename Fn> const Fn* find(const QString& database, const QString& name) {
    auto& t = table<Fn>();
    auto it = t.constFind(keyOf(database, name));
    return it == t.constEnd() ? nullptr : &it.value();
}

} // namespace

void DataFunctions::registerRule(const QString& database, const QString& name, Rule fn) {
    table<Rule>().insert(keyOf(database, name), std::move(fn));
}

void DataFunctions::registerTrigger(const QString& database, const QString& name, Trigger fn) {
    table<Trigger>().insert(keyOf(database, name), std::move(fn));
}

void DataFunctions::registerProcedure(const QString& database, const QString& name, Procedure fn) {
    table<Procedure>().insert(keyOf(database, name), std::move(fn));
}

const DataFunctions::Rule* DataFunctions::rule(const QString& database, const QString& name) {
    return find<Rule>(database, name);
}

const DataFunctions::Trigger* DataFunctions::trigger(const QString& database, const QString& name) {
    return find<Trigger>(database, name);
}

const DataFunctions::Procedure* DataFunctions::procedure(const QString& database,
                                                         const QString& name) {
    return find<Procedure>(database, name);
}

} // namespace rt
