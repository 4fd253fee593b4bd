/*
 * Tracks which built-in modules are loaded, in one list per kind, and decides from these lists
 * whether a registration is available. The lists hold names as given, while every comparison goes
 * through moduleName, so folder, extension and case do not matter. What counts as built in is
 * asked of the class and procedure registries, so a module must be registered before it can be
 * loaded.
 */
#include "platform/object/modulelist.h"

#include "platform/error.h"
#include "platform/object/classregistry.h"
#include "platform/object/procedureregistry.h"

#include <algorithm>

namespace rt {

QString moduleName(const QString& fileName) {
    QStringView name = QStringView(fileName).trimmed();
    // Either separator may come last. Without one the result is -1, and the mid below then starts
    // at 0 and keeps the whole name.
    const qsizetype slash = std::max(name.lastIndexOf(QLatin1Char('\\')), name.lastIndexOf(QLatin1Char('/')));
    name = name.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Only the last extension goes: "LIBS\a.b.vcx" becomes "A.B". A dot in first place is kept, so
    // ".vcx" does not become an empty name.
    if (dot > 0)
        name = name.left(dot);
    return name.toString().toUpper();
}

bool isBuiltInModule(const QString& fileName, ModuleKind kind) {
    const QString module = moduleName(fileName);
    if (module.isEmpty())
        return false;
    const bool classes = ClassRegistry::instance().hasModule(module);
    const bool procedures = ProcedureRegistry::instance().hasModule(module);
    switch (kind) {
    case ModuleKind::ClassLibrary: return classes;
    case ModuleKind::FunctionLibrary: return procedures;
    case ModuleKind::ProcedureFile: return classes || procedures;
    }
    return false;
}

bool ModuleList::load(const QString& fileName) {
    // Checked first, so loading a module again under another folder or spelling keeps the earlier
    // text and position.
    if (indexOf(fileName) >= 0)
        return true;
    if (!isBuiltInModule(fileName, m_kind))
        return false;
    m_names.append(fileName.trimmed());
    return true;
}

bool ModuleList::release(const QString& fileName) {
    const int at = indexOf(fileName);
    if (at < 0)
        return false;
    m_names.removeAt(at);
    return true;
}

bool ModuleList::isLoaded(const QString& fileName) const {
    return indexOf(fileName) >= 0;
}

QString ModuleList::text() const {
    return m_names.join(QLatin1Char(','));
}

// The new list is built aside and stored only after every name has passed, so a throw leaves
// m_names untouched. Of names for the same module the first stays: "A.VCX,,libs\a.vcx" gives just
// "A.VCX" if that module is built in.
void ModuleList::assign(const QString& text) {
    QStringList names;
    for (const QString& entry : text.split(QLatin1Char(','))) {
        const QString name = entry.trimmed();
        if (name.isEmpty())
            continue;
        if (!isBuiltInModule(name, m_kind))
            throw Error(errc::FileNotFound, QStringLiteral("File '%1' does not exist.").arg(name), name);
        bool twice = false;
        for (const QString& other : names)
            twice = twice || moduleName(other) == moduleName(name);
        if (!twice)
            names.append(name);
    }
    m_names = names;
}

int ModuleList::indexOf(const QString& fileName) const {
    const QString module = moduleName(fileName);
    for (int i = 0; i < m_names.size(); ++i) {
        if (moduleName(m_names.at(i)) == module)
            return i;
    }
    return -1;
}

ModuleList& loadedModules(ModuleKind kind) {
    static ModuleList classLibraries(ModuleKind::ClassLibrary);
    static ModuleList procedureFiles(ModuleKind::ProcedureFile);
    static ModuleList functionLibraries(ModuleKind::FunctionLibrary);
    switch (kind) {
    case ModuleKind::ClassLibrary: return classLibraries;
    case ModuleKind::ProcedureFile: return procedureFiles;
    case ModuleKind::FunctionLibrary: break;
    }
    return functionLibraries;
}

bool isModuleAvailable(const QString& module, bool asClass) {
    if (module.isEmpty())
        return true;
    // A loaded procedure file offers both its classes and its procedures, so it is asked before
    // the kind that depends on asClass.
    if (loadedModules(ModuleKind::ProcedureFile).isLoaded(module))
        return true;
    const ModuleKind other = asClass ? ModuleKind::ClassLibrary : ModuleKind::FunctionLibrary;
    return loadedModules(other).isLoaded(module);
}

} // namespace rt
