#pragma once
// rt::ProcedureRegistry: the procedures the program calls by name.
//
// A procedure takes a list of values and answers a value (a procedure without a result answers
// the logical true, as the run time's procedures do). It registers once, under its name and the
// module that provides it (see ModuleList); names are matched without regard to case. A
// procedure can be called while its module is loaded as a procedure file or a function library;
// one registered without a module belongs to the running program and can always be called.
//
//   static const rt::ProcedureRegistration reg("utility", "xEmpty",
//       [](const QList<rt::Value>& args) { return rt::Value(rt::isEmpty(args.value(0))); });
//
//   rt::loadedModules(rt::ModuleKind::ProcedureFile).load("PROGS\\UTILITY");
//   rt::ProcedureRegistry::instance().call("XEMPTY", {rt::Value("")})  // .T.
//   rt::ProcedureRegistry::instance().call("nosuch", {})  // throws rt::Error FileNotFound (1)
//
// A procedure may be handed objects as well (a form passes itself): it registers as an
// ObjectProcedure and is called with the objects and then the values. Handing objects to a
// procedure that takes values alone is error 11, as the run time refuses an argument of the
// wrong type.
//
//   registry.add("qvproc", "savemakingstatements",
//       [](const QList<QObject*>& objects, const QList<rt::Value>& values) { ... });
//   registry.call("savemakingstatements", {form, form}, {rt::Value(false), rt::Value(false)});
#include "platform/value/value.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QObject;

namespace rt {

class ProcedureRegistry {
public:
    using Procedure = std::function<Value(const QList<Value>&)>;
    using ObjectProcedure = std::function<Value(const QList<QObject*>&, const QList<Value>&)>;

    static ProcedureRegistry& instance();

    // Registers a procedure. Registering the same name again for the same module replaces the
    // earlier registration.
    void add(const QString& module, const QString& name, Procedure procedure);
    void add(const QString& module, const QString& name, ObjectProcedure procedure);

    // True when a procedure of that name can be called now.
    bool exists(const QString& name) const;
    // Calls the procedure. Throws rt::Error FileNotFound, with the name as parameter, when no
    // available procedure has that name, as the run time does for a call it cannot find.
    Value call(const QString& name, const QList<Value>& arguments = {}) const;
    // Calls the procedure with objects before the values; the same error when it is not found.
    Value call(const QString& name, const QList<QObject*>& objects,
               const QList<Value>& arguments) const;

    // The procedures a module provides, in the order they were registered.
    QStringList proceduresOf(const QString& module) const;
    bool hasModule(const QString& module) const;

private:
    struct Entry {
        QString module; // as moduleName() gives it; empty for the program itself
        QString name;
        ObjectProcedure procedure;
    };
    ProcedureRegistry() = default;
    const Entry* lookup(const QString& name) const;

    std::vector<Entry> m_entries;
};

// Registers a procedure from a static initialiser (see ProcedureRegistry).
struct ProcedureRegistration {
    ProcedureRegistration(const char* module, const char* name, ProcedureRegistry::Procedure procedure);
};

} // namespace rt
