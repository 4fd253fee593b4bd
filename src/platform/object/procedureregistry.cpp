/*
 * Keeps the named procedures in one list and calls them by name. Both kinds are stored as object
 * procedures, so call() has a single path: lookup() finds the entry, which then runs with the
 * objects and values. Whether a module is available is asked at each lookup, so a change in the
 * loaded modules takes effect without registering anything again.
 */
#include "platform/object/procedureregistry.h"

#include "platform/error.h"
#include "platform/object/modulelist.h"

namespace rt {

ProcedureRegistry& ProcedureRegistry::instance() {
    // Made on first use, so a static ProcedureRegistration in another source file can register
    // whatever the order of static initialisation.
    static ProcedureRegistry registry;
    return registry;
}

void ProcedureRegistry::add(const QString& module, const QString& name, Procedure procedure) {
    if (!procedure) {
        // An empty function is stored empty: wrapped in the lambda below it would test as
        // callable, and lookup() could no longer pass over it.
        add(module, name, ObjectProcedure());
        return;
    }
    add(module, name,
        [procedure = std::move(procedure), name](const QList<QObject*>& objects,
                                                 const QList<Value>& values) {
            if (!objects.isEmpty())
                throw Error(errc::InvalidArgument,
                            QStringLiteral("Function argument value, type, or count is invalid."),
                            name);
            return procedure(values);
        });
}

void ProcedureRegistry::add(const QString& module, const QString& name, ObjectProcedure procedure) {
    const QString key = moduleName(module);
    for (Entry& entry : m_entries) {
        if (entry.module == key && entry.name.compare(name, Qt::CaseInsensitive) == 0) {
            // Replaced where it stands, the entry keeps its place in proceduresOf() and in the
            // search order of lookup().
            entry = Entry{key, name, std::move(procedure)};
            return;
        }
    }
    m_entries.push_back(Entry{key, name, std::move(procedure)});
}

// The earliest registered match in an available module wins: with one name in modules A and B and
// only B loaded, B's entry is found. The pointer is into m_entries, so it must not be kept across
// an add().
const ProcedureRegistry::Entry* ProcedureRegistry::lookup(const QString& name) const {
    const QString wanted = name.trimmed();
    for (const Entry& entry : m_entries) {
        if (entry.name.compare(wanted, Qt::CaseInsensitive) == 0 && entry.procedure &&
            isModuleAvailable(entry.module, false))
            return &entry;
    }
    return nullptr;
}

bool ProcedureRegistry::exists(const QString& name) const {
    return lookup(name) != nullptr;
}

Value ProcedureRegistry::call(const QString& name, const QList<Value>& arguments) const {
    return call(name, {}, arguments);
}

Value ProcedureRegistry::call(const QString& name, const QList<QObject*>& objects,
                              const QList<Value>& arguments) const {
    const Entry* entry = lookup(name);
    if (!entry)
        throw Error(errc::FileNotFound,
                    QStringLiteral("File '%1.prg' does not exist.").arg(name.trimmed().toLower()),
                    name.trimmed());
    return entry->procedure(objects, arguments);
}

QStringList ProcedureRegistry::proceduresOf(const QString& module) const {
    const QString key = moduleName(module);
    QStringList names;
    for (const Entry& entry : m_entries) {
        if (entry.module == key)
            names.append(entry.name);
    }
    return names;
}

bool ProcedureRegistry::hasModule(const QString& module) const {
    const QString key = moduleName(module);
    if (key.isEmpty())
        return false;
    for (const Entry& entry : m_entries) {
        if (entry.module == key)
            return true;
    }
    return false;
}

ProcedureRegistration::ProcedureRegistration(const char* module, const char* name,
                                             ProcedureRegistry::Procedure procedure) {
    ProcedureRegistry::instance().add(QString::fromUtf8(module), QString::fromUtf8(name),
                                      std::move(procedure));
}

} // namespace rt
