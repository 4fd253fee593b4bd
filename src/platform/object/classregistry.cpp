/*
 * Keeps class registrations in one vector, with a hash from each case-folded name to the positions
 * of its entries. Registration fills both; creation and ancestry go through lookup, which asks the
 * module lists afresh on every call when only available classes count. Loading or releasing a
 * module therefore changes the answers without touching the registry.
 */
#include "platform/object/classregistry.h"

#include "platform/error.h"
#include "platform/object/modulelist.h"

#include <QSet>
#include <QVariant>

namespace rt {

namespace {

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

ClassRegistry& ClassRegistry::instance() {
    // Never destroyed: the classes stay registered until the process ends, and its end does not
    // spend its time freeing each registration.
    static ClassRegistry* const registry = new ClassRegistry;
    return *registry;
}

void ClassRegistry::add(const QString& module, const QString& name, const QString& parentName,
                        Factory factory) {
    // Registrations come module by module: the key of the module before is mostly the one wanted.
    if (!m_lastModuleKey || module != m_lastModule) {
        m_lastModule = module;
        m_lastModuleKey = moduleName(module);
    }
    const QString key = *m_lastModuleKey;
    std::vector<size_t>& same = m_byName[name.toCaseFolded()];
    // A repeated registration overwrites its entry in place, so positions held in m_byName stay
    // valid and the order of registration is kept.
    for (size_t at : same) {
        Entry& entry = m_entries[at];
        if (entry.module == key && sameName(entry.name, name)) {
            entry = Entry{key, name, parentName, std::move(factory)};
            return;
        }
    }
    // The size before the append is the position of the new entry. Positions are stored rather
    // than pointers because a growing vector moves its entries.
    same.push_back(m_entries.size());
    m_entries.push_back(Entry{key, name, parentName, std::move(factory)});
}

// The result points into m_entries, so it must not be kept across a later add.
const ClassRegistry::Entry* ClassRegistry::lookup(const QString& name, bool availableOnly) const {
    const auto same = m_byName.constFind(name.toCaseFolded());
    if (same == m_byName.cend())
        return nullptr;
    // Positions run in order of registration: when two modules register one name and only the
    // second is loaded, an availableOnly lookup passes over the first and returns the second.
    for (size_t at : *same) {
        const Entry& entry = m_entries[at];
        if (sameName(entry.name, name) && (!availableOnly || isModuleAvailable(entry.module, true)))
            return &entry;
    }
    return nullptr;
}

bool ClassRegistry::exists(const QString& name) const {
    return lookup(name, true) != nullptr;
}

std::unique_ptr<QObject> ClassRegistry::create(const QString& name) const {
    const Entry* entry = lookup(name, true);
    if (!entry || !entry->factory)
        throw Error(errc::ClassNotFound,
                    QStringLiteral("Class definition %1 is not found.").arg(name.trimmed().toUpper()),
                    name);
    std::unique_ptr<QObject> object(entry->factory());
    if (object && object->objectName().isEmpty())
        object->setObjectName(entry->name);
    // property gives an invalid value when the object has no such property, declared or dynamic.
    // The name set is the registered spelling, not the one the caller asked with.
    if (object && !object->property("Class").isValid())
        object->setProperty("Class", entry->name);
    return object;
}

// An available registration is preferred at each step, but one of an unloaded module still serves,
// so ancestry does not depend on what is loaded unless names repeat.
QStringList ClassRegistry::ancestry(const QString& name) const {
    QStringList names{name};
    QSet<QString> seen{name.toUpper()};
    const Entry* entry = lookup(name, true);
    if (!entry)
        entry = lookup(name, false);
    // The names seen end a circular chain: with a under b and b under a, the result for a is a, b.
    // An unregistered parent is still appended before its failed lookup ends the loop.
    while (entry && !entry->parent.isEmpty() && !seen.contains(entry->parent.toUpper())) {
        names.append(entry->parent);
        seen.insert(entry->parent.toUpper());
        const QString parent = entry->parent;
        entry = lookup(parent, true);
        if (!entry)
            entry = lookup(parent, false);
    }
    return names;
}

bool ClassRegistry::isA(const QString& className, const QString& ancestorName) const {
    const QStringList names = ancestry(className);
    for (const QString& name : names) {
        if (sameName(name, ancestorName.trimmed()))
            return true;
    }
    return false;
}

QStringList ClassRegistry::classesOf(const QString& module) const {
    const QString key = moduleName(module);
    QStringList names;
    for (const Entry& entry : m_entries) {
        if (entry.module == key)
            names.append(entry.name);
    }
    return names;
}

bool ClassRegistry::hasModule(const QString& module) const {
    const QString key = moduleName(module);
    for (const Entry& entry : m_entries) {
        // Classes registered without a module have an empty key, which never counts as a module
        // here.
        if (!key.isEmpty() && entry.module == key)
            return true;
    }
    return false;
}

ClassRegistration::ClassRegistration(const char* module, const char* name, const char* parentName,
                                     ClassRegistry::Factory factory) {
    ClassRegistry::instance().add(QString::fromUtf8(module), QString::fromUtf8(name),
                                  QString::fromUtf8(parentName), std::move(factory));
}

} // namespace rt
