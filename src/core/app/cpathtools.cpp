/*
 * Forwards path, folder and clipboard operations by name to the functions of a library loaded on
 * demand. Init loads it through loadlib; after that each operation goes through tool, which turns
 * a thrown rt::Error into a retry, a rethrow or an empty result, as Error decides. lloaded,
 * clibrary and lerror carry the state between these steps, and a filled clibrary marks the library
 * as this helper's to release.
 */
#include "core/app/cpathtools.h"

#include "platform/error.h"
#include "platform/fs/filetools.h"
#include "platform/fs/paths.h"
#include "platform/object/classregistry.h"
#include "platform/object/modulelist.h"
#include "platform/object/procedureregistry.h"
#include "platform/ui/services.h"

namespace {

const rt::ClassRegistration registration("core", "CPathTools", "ccustom", [] { return new CPathTools; });

rt::ModuleList& libraries() {
    return rt::loadedModules(rt::ModuleKind::FunctionLibrary);
}

// A beep and a warning box with the application's title.
void warn(const QString& text) {
    rt::ui::beep();
    rt::ui::messageBox(text, 48);
}

// Pads on the left to five characters: "12" gets three spaces in front, while longer text stays
// whole.
QString padded(const QString& text) {
    return text.rightJustified(5, QLatin1Char(' '));
}

} // namespace

CPathTools::~CPathTools() {
    Destroy();
}

bool CPathTools::Init() {
    lloaded = false;
    return loadlib();
}

bool CPathTools::loadlib() {
    const QString library = rt::fs::fileToolsLibrary();
    // A library that is already loaded leaves clibrary untouched, so Destroy does not release what
    // somebody else loaded. lerror stays as it was too, which makes Error raise rather than retry
    // when the library was there all along.
    if (libraries().isLoaded(library)) {
        lloaded = true;
        return lloaded;
    }
    // The run time's folder comes before the program folder; a file that exists but fails to load
    // lets the search go on.
    for (const QString& folder : {rt::fs::runtimeHome(), rt::fs::programFolder()}) {
        const QString file = rt::fs::resolve(library, folder);
        if (rt::fs::isFile(file) && libraries().load(file)) {
            clibrary = file;
            lloaded = true;
            lerror = false;
            return lloaded;
        }
    }
    const rt::Value text = rt::ProcedureRegistry::instance().call(
        QStringLiteral("GetString"), {rt::Value(QStringLiteral("NOPATHTOOLS_LOC"))});
    warn(text.toString());
    return lloaded;
}

CPathTools::ErrorOutcome CPathTools::Error(int nerror, const QString& cmethod, int nline) {
    if (nerror == rt::errc::FileNotFound) {
        // Set before loadlib, which clears it only after a fresh load; if it is still set
        // afterwards, repeating the call would not help.
        lerror = true;
        loadlib();
        return lerror ? ErrorOutcome::Raise : ErrorOutcome::Retry;
    }
    rt::ui::beep();
    const QString text = QStringLiteral("An error has occurred:\rError Number: ") +
                         padded(QString::number(nerror)) + QStringLiteral("\r      Method: ") +
                         padded(cmethod.toUpper()) + QStringLiteral("\r Line Number: ") +
                         padded(QString::number(nline));
    rt::ui::messageBox(text, 48, QStringLiteral("CPathTools Error"));
    return ErrorOutcome::Resume;
}

void CPathTools::Destroy() {
    if (lloaded && !clibrary.isEmpty() && libraries().isLoaded(clibrary))
        libraries().release(clibrary);
    // Emptied so that a second call, such as the destructor's after an explicit Destroy, releases
    // nothing.
    clibrary.clear();
}

// Repeats the call until it succeeds or Error answers something other than Retry. The line number
// serves only the error box.
rt::Value CPathTools::tool(const char* function, const QList<rt::Value>& args, int line) {
    for (;;) {
        try {
            return rt::ProcedureRegistry::instance().call(QString::fromLatin1(function), args);
        } catch (const rt::Error& e) {
            switch (Error(e.number(), QString::fromLatin1(function), line)) {
            case ErrorOutcome::Retry: continue;
            case ErrorOutcome::Raise: throw;
            case ErrorOutcome::Resume: return rt::Value();
            }
        }
    }
}

// After a Resume the empty value goes through the same conversion as a real result.
int CPathTools::drivetype(const QString& drive) {
    return int(tool("drivetype", {rt::Value(drive)}, __LINE__).toInt());
}

QString CPathTools::justfname(const QString& path) {
    return tool("justfname", {rt::Value(path)}, __LINE__).toString();
}

QString CPathTools::juststem(const QString& path) {
    return tool("juststem", {rt::Value(path)}, __LINE__).toString();
}

QString CPathTools::justpath(const QString& path) {
    return tool("justpath", {rt::Value(path)}, __LINE__).toString();
}

QString CPathTools::justdrive(const QString& path) {
    return tool("justdrive", {rt::Value(path)}, __LINE__).toString();
}

QString CPathTools::justpathnodrive(const QString& path) {
    return tool("justpathnodrive", {rt::Value(path)}, __LINE__).toString();
}

QString CPathTools::addbs(const QString& path) {
    return tool("addbs", {rt::Value(path)}, __LINE__).toString();
}

bool CPathTools::isdir(const QString& path) {
    return tool("isdir", {rt::Value(path)}, __LINE__).toBool();
}

QString CPathTools::cleandir(const QString& path) {
    return tool("cleandir", {rt::Value(path)}, __LINE__).toString();
}

void CPathTools::cut() {
    tool("cut", {}, __LINE__);
}

void CPathTools::copy() {
    tool("copy", {}, __LINE__);
}

void CPathTools::paste() {
    tool("paste", {}, __LINE__);
}
