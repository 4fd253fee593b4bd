#pragma once
// rt::ClassRegistry: the classes the program creates by name, with their ancestry.
//
// Every class that is created by name (forms, data environments, cursors, toolbars, controls added
// at run time) registers once, under its name, with the name of its parent class, a factory and
// the module that provides it (see ModuleList). Names are matched without regard to case. A class
// can be created while its module is loaded; a class registered without a module always can.
// The ancestry is what the registrations say: a class's parent, that one's parent, and so on,
// ending at the first name that is not registered (a base class of the platform, such as "form").
//
// Registration runs from static initialisers, through a ClassRegistration object in the class's
// own source file; the registry itself is built on first use, so the order of initialisation does
// not matter:
//
//   static const rt::ClassRegistration reg("ccontrls", "ctextbox", "textbox",
//                                          [] { return new ctextbox; });
//
//   rt::loadedModules(rt::ModuleKind::ClassLibrary).load("LIBS\\CCONTRLS.VCX");
//   auto box = rt::ClassRegistry::instance().create("CTEXTBOX");  // a ctextbox named "ctextbox"
//   rt::ClassRegistry::instance().isA("ctextbox", "TEXTBOX")        // true
//   rt::ClassRegistry::instance().create("nosuch")  // throws rt::Error ClassNotFound (1733)
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace rt {

class ClassRegistry {
public:
    using Factory = std::function<QObject*()>;

    static ClassRegistry& instance();

    // Registers a class. Registering the same name again for the same module replaces the earlier
    // registration; another module may register a class of the same name.
    void add(const QString& module, const QString& name, const QString& parentName, Factory factory);

    // True when a class of that name can be created now.
    bool exists(const QString& name) const;
    // A new object of the class, with the class's name as its object name and as its "Class"
    // property unless the class gave itself those; empty when the factory refused to make one. Throws rt::Error ClassNotFound
    // when no available class has that name.
    std::unique_ptr<QObject> create(const QString& name) const;

    // The class's name and its ancestors' names, nearest first, as registered; only the name
    // itself for a class that is not registered.
    QStringList ancestry(const QString& name) const;
    // True when ancestorName is the class itself or one of its ancestors, without regard to case.
    bool isA(const QString& className, const QString& ancestorName) const;

    // The classes a module provides, in the order they were registered.
    QStringList classesOf(const QString& module) const;
    bool hasModule(const QString& module) const;

private:
    struct Entry {
        QString module; // as moduleName() gives it; empty for the program itself
        QString name;
        QString parent;
        Factory factory;
    };
    ClassRegistry() = default;
    // The first registration of a name, among the available ones only when availableOnly.
    const Entry* lookup(const QString& name, bool availableOnly) const;

    std::vector<Entry> m_entries;
    // The entries of each name, case-folded, in the order they were registered: the program
    // registers some hundred classes before main, and a search through all of them for every
    // registration and every lookup would cost the start-up its time.
    QHash<QString, std::vector<size_t>> m_byName;
    // The module of the last registration and its key; no key before the first.
    QString m_lastModule;
    std::optional<QString> m_lastModuleKey;
};

// Registers a class from a static initialiser (see ClassRegistry).
struct ClassRegistration {
    ClassRegistration(const char* module, const char* name, const char* parentName,
                      ClassRegistry::Factory factory);
};

} // namespace rt
