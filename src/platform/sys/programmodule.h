#pragma once
// rt::programModuleEntry: a module of the program's own (a shared object that lands in the
// program's folder), loaded the first time a part of the program needs what it holds: the
// start-up then neither loads nor relocates the libraries only the module uses. The module hands
// what it holds over through one entry point, a function of no arguments.
//
// The module is looked for in the program's folder, then in the folder the build put it in (where
// the test programs, which live elsewhere, find it). It is never closed: what it made lives on in
// the run.
//
//   static const auto chart = moduleObject<const ChartRenderer>("libqvchart.so", "qv_chart_renderer");
//   if (!chart.object) throw Error(..., chart.failure);
#include <QString>

namespace rt {

struct ProgramModule {
    void* entry = nullptr; // the entry point; nullptr when the module or its entry is missing
    QString failure;       // why there is none
};

ProgramModule programModuleEntry(const char* file, const char* entry);

// What a module's entry point (a function of no arguments) hands over, or why nothing is.
template <class T>
struct ModuleObject {
    T* object = nullptr;
    QString failure;
};

template <class T>
ModuleObject<T> moduleObject(const char* file, const char* entry) {
    const ProgramModule module = programModuleEntry(file, entry);
    ModuleObject<T> loaded{nullptr, module.failure};
    if (module.entry) loaded.object = reinterpret_cast<T* (*)()>(module.entry)();
    if (module.entry && !loaded.object)
        loaded.failure = QStringLiteral("%1 handed nothing over").arg(QLatin1String(file));
    return loaded;
}

} // namespace rt
