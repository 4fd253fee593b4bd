/*
 * Imposes the application-wide run-time settings and undoes them at the end, using the list
 * machinery of CEnvironment. The constructor fills m_settings and declares its properties; Init
 * first starts a child CSessionEnvironment, then lets the base class save and apply this list.
 * Settings that need special treatment, such as TALK, NULLDISPLAY and the help file, are handled
 * by hand around the loops in set() and reset(). The destructor runs in the opposite order: these
 * settings go back first, the session's after them.
 */
#include "core/settings/cglobalenvironment.h"

#include "core/app/capplication.h"
#include "core/app/cmessage.h"
#include "core/procs/utility.h"
#include "core/settings/csessionenvironment.h"
#include "core/strings/messages.h"
#include "core/strings/stringtables.h"
#include "platform/env/setcommand.h"
#include "platform/fs/paths.h"
#include "platform/object/classregistry.h"
#include "platform/ui/services.h"

// A value held here is taken by saveoldsettings() as the old one in place of the setting's present
// value. That lets a value found before this object was made be the one put back; an empty
// optional means the present value is read.
std::optional<QString> gcOldTalk, gcOldDir, gcOldPath, gcOldClassLib, gcOldProcedure;

namespace {
const rt::ClassRegistration registration("core", "CGlobalEnvironment", "CEnvironment",
                                         [] { return new CGlobalEnvironment; });

using Value = std::optional<QString>;

// The setting of a file that must exist to be applied.
bool helpFileUsable(const QString& file) { return !file.isEmpty() && rt::fs::isFile(file); }
} // namespace

// The list order is also the order in which settings are saved, applied and put back. The lambdas
// capture this object and run only when a setting is applied, so they see m_debug and the parent
// as they are then, not as they were during construction.
CGlobalEnvironment::CGlobalEnvironment(QObject* parent) : CEnvironment(parent) {
    auto onInDebug = [this] { return Value(m_debug ? QStringLiteral("ON") : QStringLiteral("OFF")); };
    m_settings = {
        plain("ASSERTS", "casserts", "OFF", QStringLiteral("ON")),
        {"BELL", "cbell", QVariant(), [this] { return Value(fromParent("SET BELL", "ON")); }},
        {"CLOCK", "cclock", QVariant(), [this] { return Value(fromParent("SET CLOCK", "STATUS")); }},
        plain("CONSOLE", "cconsole", "ON"),
        {"DEBUG", "cdebug", QVariant(), onInDebug},
        {"DEVELOPMENT", "cdevelopment", QVariant(), onInDebug},
        {"ESCAPE", "cescape", QVariant(), onInDebug},
        {"LOGERRORS", "clogerrors", QVariant(), onInDebug},
        // The run time here has no help file of its own to go back to: an empty wanted help file
        // leaves the help as it is.
        {"HELPTO", "chelpto", QVariant(), [] { return Value(); }},
        plain("LIBRARY", "clibrary", ""),
        plain("SCOREBOARD", "cscoreboard", "OFF"),
        plain("STATUS", "cstatus", "OFF"),
        plain("STATUSBAR", "cstatusbar", "ON", QStringLiteral("OFF")),
        plain("ALTERNATE", "calternate", "OFF"),
        plain("ALTERNATETO", "calternateto", ""),
        plain("APLABOUT", "caplabout", "OFF"),
        plain("APLABOUTPROMPT", "caplaboutprompt", ""),
        plain("BLINK", "cblink", "OFF"),
        plain("BRSTATUS", "cbrstatus", "OFF"),
        plain("CLEAR", "cclear", "ON"),
        plain("COMPATIBLE", "ccompatible", "OFF"),
        plain("CPCOMPILE", "ncpcompile", "1252"),
        plain("CPDIALOG", "ccpdialog", "OFF"),
        plain("CURSOR", "ccursor", "ON"),
        plain("DEVICE", "cdevice", "SCREEN"),
        plain("DOHISTORY", "cdohistory", "OFF"),
        plain("DOHISTORYTO", "cdohistoryto", ""),
        plain("ECHO", "cecho", "OFF"),
        plain("FDOW", "nfdow", "1"),
        plain("FWEEK", "nfweek", "1"),
        plain("FORMAT", "cformat", ""),
        plain("FULLPATH", "cfullpath", "ON"),
        plain("HEADINGS", "cheadings", "ON"),
        plain("HELP", "chelp", "ON"),
        plain("HELPFILTER", "chelpfilter", ""),
        plain("HOURS", "nhours", "12"),
        plain("INTENSITY", "cintensity", "ON"),
        plain("KEYCOMP", "ckeycomp", "WINDOW"),
        plain("MACDESKTOP", "cmacdesktop", "OFF"),
        plain("MACHELP", "cmachelp", ""),
        plain("MACHELPPROMPT", "cmachelpprompt", ""),
        plain("MACKEY", "cmackey", "SHIFT+F10"),
        plain("MARGIN", "nmargin", "0"),
        plain("NOTIFY", "cnotify", "OFF"),
        plain("ODOMETER", "nodometer", "100"),
        plain("OLEOBJECT", "coleobject", "ON"),
        plain("OPTIMIZE", "coptimize", "ON"),
        plain("PALETTE", "cpalette", "ON"),
        plain("PRINTER", "cprinter", "OFF"),
        plain("PRINTERTO", "cprinterto", "PRN"),
        plain("READBORDER", "creadborder", "OFF"),
        plain("REFRESH", "nrefresh", "0"),
        plain("SECONDS", "cseconds", "ON"),
        plain("SHADOWS", "cshadows", "ON"),
        plain("SPACE", "cspace", "ON"),
        plain("STICKY", "csticky", "ON"),
        plain("TEXTMERGE", "ctextmerge", "OFF"),
        plain("TEXTMERGEDELIMITERS", "ctextmergedelimiters", "<<,>>"),
        plain("TOPIC", "ctopic", ""),
        plain("TOPICID", "ctopicid", ""),
        plain("TYPEAHEAD", "ntypeahead", "25"),
        plain("UDFPARMS", "cudfparms", "VALUE"),
    };
    // Needs the complete list, since it stores names and indexes in the entries. A class default
    // that is not empty outranks the whenEmpty value: ASSERTS is set to "ON" as long as casserts
    // is untouched, and to "OFF" only once casserts has been emptied.
    declare(m_settings);
    // These two are not in the list, because set() applies them by hand after it; they therefore
    // need their properties made here.
    setProperty("ctalk", QString());
    setProperty("cnulldisplay", QString());
    // The saved values (coldtalk, coldclasslib, colddir, coldpath, coldprocedure, coldnulldisplay,
    // coldresource) stay invalid until they are saved.
}

CGlobalEnvironment::~CGlobalEnvironment() {
    // Has to be called from this destructor, while the reset() of this class can still be reached.
    // It does nothing if Init failed or Destroy has already run.
    Destroy();
    // The session's settings go back after the application's.
    delete oSessionEnvironment;
}

QString CGlobalEnvironment::fromParent(const QString& entry, const QString& defaultValue) const {
    // The parent is asked, not goApp, which does not exist yet while the parent is being made.
    if (IsA(parent(), QStringLiteral("CApplication")))
        return static_cast<const CApplication*>(parent())->getsetting(QStringLiteral("On Off Settings"),
                                                                       entry, defaultValue);
    return defaultValue;
}

bool CGlobalEnvironment::Init() {
    oSessionEnvironment = new CSessionEnvironment(this);
    oSessionEnvironment->setObjectName(QStringLiteral("oSessionEnvironment"));
    // On failure this object's own settings have been neither saved nor changed, and Destroy will
    // have nothing to undo.
    if (!oSessionEnvironment->Init()) return false;
    // Held in a named variable so that the message object lives until Init returns, through all
    // the saving and applying below; a temporary would be gone at once.
    const std::unique_ptr<QObject> message =
        makeMessage(GetString(QStringLiteral("INIT_ENVIRONMENT_LOC")));
    if (GetMessageClass().toUpper() == QLatin1String("CMESSAGE")) rt::ui::clearWaitWindow();
    return CEnvironment::Init();
}

// CLASSLIB, DEFAULT, PATH and PROCEDURE are saved although set() does not assign them, so changes
// made to them while the program runs are undone too.
void CGlobalEnvironment::saveoldsettings() {
    CEnvironment::saveoldsettings();
    setProperty("coldtalk", gcOldTalk.value_or(rt::env::get(QStringLiteral("TALK"))));
    setProperty("coldclasslib", gcOldClassLib.value_or(rt::env::get(QStringLiteral("CLASSLIB"))));
    setProperty("colddir", gcOldDir.value_or(rt::env::get(QStringLiteral("DEFAULT"))));
    setProperty("coldpath", gcOldPath.value_or(rt::env::get(QStringLiteral("PATH"))));
    setProperty("coldprocedure", gcOldProcedure.value_or(rt::env::get(QStringLiteral("PROCEDURE"))));
    for (const Setting& s : std::as_const(m_settings)) save(s);
    setProperty("coldnulldisplay", rt::env::get(QStringLiteral("NULLDISPLAY")));
    setProperty("coldresource", rt::env::get(QStringLiteral("RESOURCE")));
}

void CGlobalEnvironment::set() {
    CEnvironment::set();
    // Must come before the loop: DEBUG, DEVELOPMENT, ESCAPE and LOGERRORS take "ON" or "OFF" from
    // it when their properties are empty.
    m_debug = fileOnPathExists(QStringLiteral("DEBUG.TXT"));
    for (const Setting& s : std::as_const(m_settings)) {
        if (s.name == QLatin1String("HELPTO")) {
            // A wanted file that is empty or does not exist leaves the present help file in place
            // instead of raising an error.
            if (const auto file = wantedText(s); file && helpFileUsable(*file))
                rt::env::set(s.name, *file);
            continue;
        }
        apply(s);
    }
    // A clock that is on shows in the status bar.
    if (rt::env::get(QStringLiteral("CLOCK")).trimmed().toUpper() == QLatin1String("ON"))
        rt::env::set(QStringLiteral("CLOCK"), QStringLiteral("STATUS"));
    rt::env::set(QStringLiteral("RESOURCE"), QStringLiteral("OFF"));
    // This temporary Setting has no stored key or index, so wantedText finds ctalk by its name; an
    // empty ctalk gives "OFF".
    rt::env::set(QStringLiteral("TALK"), wantedText({"TALK", "ctalk", {}, {}}).value_or(QStringLiteral("OFF")));
    // No fallback here: an empty text is itself the value applied.
    rt::env::set(QStringLiteral("NULLDISPLAY"), property("cnulldisplay").toString());
}

// The settings after the loop are written without the validity test that restore() makes. That
// holds because Destroy calls this only after a successful save in Init.
void CGlobalEnvironment::reset() {
    CEnvironment::reset();
    for (const Setting& s : std::as_const(m_settings)) {
        if (s.name == QLatin1String("HELPTO")) {
            // The old help file may have gone since it was saved, so it is tested again; if it is
            // unusable, the current help file stays. A value never saved reads as empty text and
            // is skipped as well.
            const QString old = property("coldhelpto").toString();
            if (helpFileUsable(old)) rt::env::set(s.name, old);
            continue;
        }
        restore(s);
    }
    const QString classLibs = property("coldclasslib").toString();
    // A list of up to 200 characters goes back whole; at 201 the setting is emptied instead, never
    // cut to a partial list.
    rt::env::set(QStringLiteral("CLASSLIB"), classLibs.size() <= 200 ? classLibs : QString());
    rt::env::set(QStringLiteral("DEFAULT"), property("colddir").toString());
    rt::env::set(QStringLiteral("PATH"), property("coldpath").toString());
    rt::env::set(QStringLiteral("PROCEDURE"), property("coldprocedure").toString());
    // Destroy switched TALK off before calling this, so it stays off while the settings above are
    // put back and regains its old value only here.
    rt::env::set(QStringLiteral("TALK"), property("coldtalk").toString());
    rt::env::set(QStringLiteral("NULLDISPLAY"), property("coldnulldisplay").toString());
}
