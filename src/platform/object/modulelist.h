#pragma once
// rt::ModuleList: the modules of the program that are loaded, of one kind (the run time's class
// libraries, procedure files or function libraries).
//
// A module is a named unit of the program: a class library or a procedure file that the
// catalogue names, or a function library. Its classes (ClassRegistry) and procedures
// (ProcedureRegistry) are registered under the module's name when the program starts, and become
// available only while the module is loaded:
//   - a class is available while its module is loaded as a class library or a procedure file;
//   - a procedure is available while its module is loaded as a procedure file or function library;
//   - a class or procedure registered without a module belongs to the running program itself and
//     is always available.
// A module is named by a file name as the catalogue writes it; what counts is the name without
// folder and extension, in any case: "LIBS\CCONTRLS.VCX", "ccontrls" and "progs/CControls.vcx"
// all name the module ccontrls. Only modules built into the program can be loaded; the list
// keeps each name as it was given, so that its text can be saved and put back.
//
//   rt::ModuleList& libs = rt::loadedModules(rt::ModuleKind::ClassLibrary);
//   libs.load("LIBS\\CCONTRLS.VCX");   // true: its classes can now be created
//   libs.load("LIBS\\NOSUCH.VCX");     // false: no such module; nothing changes
//   libs.text() == "LIBS\\CCONTRLS.VCX"
//   libs.assign("");                   // releases every class library
#include <QString>
#include <QStringList>

namespace rt {

enum class ModuleKind { ClassLibrary, ProcedureFile, FunctionLibrary };

// The module a file name names: the name without folder and extension, in upper case.
QString moduleName(const QString& fileName);

// True when the program has a built-in module of that name that can be loaded as that kind: a
// class library must provide classes, a function library procedures, a procedure file either.
bool isBuiltInModule(const QString& fileName, ModuleKind kind);

class ModuleList {
public:
    explicit ModuleList(ModuleKind kind) : m_kind(kind) {}

    ModuleKind kind() const { return m_kind; }

    // Adds a module to the loaded ones; true when it is loaded afterwards (also when it already
    // was). False, and nothing changes, when the name matches no built-in module of this kind.
    bool load(const QString& fileName);
    // Unloads a module; false when it was not loaded.
    bool release(const QString& fileName);
    void clear() { m_names.clear(); }
    bool isLoaded(const QString& fileName) const;

    // The names as they were loaded, in load order.
    const QStringList& names() const { return m_names; }
    // The names separated by commas.
    QString text() const;
    // Replaces the list in one step by the modules of a text separated by commas (an empty text
    // releases every module). When a name matches no built-in module, the list stays as it was
    // and rt::Error FileNotFound is thrown with that name as parameter.
    void assign(const QString& text);

private:
    int indexOf(const QString& fileName) const;

    ModuleKind m_kind;
    QStringList m_names;
};

// The program's loaded modules of a kind.
ModuleList& loadedModules(ModuleKind kind);

// True when a registration of that module is available to a class (asClass) or procedure lookup.
bool isModuleAvailable(const QString& module, bool asClass);

} // namespace rt
