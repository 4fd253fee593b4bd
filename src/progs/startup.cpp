/*
 * Takes the process from start to exit code. setup saves the current settings in the gcOld
 * globals, lets SetPath fix the folder, the search path and the module lists, then creates the
 * application object and gives it control. An error goes to ErrorProc, which shows and logs it and
 * asks the event loop to cancel; setup sees that as ProgramCancelled or as the loop's cancelled
 * flag. Whether an application object was kept decides who answers for the saved settings: without
 * one, setup puts them back itself.
 */
#include "progs/startup.h"

#include "core/app/capplication.h"
#include "core/app/errorlog.h"
#include "core/procs/utility.h"
#include "core/settings/cglobalenvironment.h"
#include "core/settings/csetup.h"
#include "core/strings/stringtables.h"
#include "platform/data/datasession.h"
#include "platform/env/setcommand.h"
#include "platform/error.h"
#include "platform/fs/paths.h"
#include "platform/fs/searchpath.h"
#include "platform/object/classregistry.h"
#include "platform/object/modulelist.h"
#include "platform/table/freetable.h"
#include "platform/ui/application.h"
#include "platform/ui/eventloop.h"
#include "platform/ui/mainwindow.h"
#include "platform/ui/services.h"

#include <QApplication>
#include <QFile>
#include <algorithm>
#include <memory>

namespace {

const QString kCatalogue = QStringLiteral("METADATA\\METADATA.DBF");

// False while ErrorProc is at work. An error raised in that time, for instance by an event that
// runs under the open message box, is dropped instead of opening a second box.
bool handlerActive = true;

// The handler is told the routine that raised the error and the line it did so at.
void installErrorProc() {
    rt::ui::Application::setErrorHandler([](const rt::Error& e) {
        ErrorProc(e.number(), e.message(), e.routine(), e.line());
    });
}

// The folder the shared procedure files would be in: the parent of the current folder, then
// \COMMFILE\PROCLIB.
QString sharedProceduresFolder() {
    QString folder = rt::fs::currentFolder();
    // With C:/apps/rent as the current folder this leaves C:/apps, so the result is
    // C:/apps\COMMFILE\PROCLIB. Without any slash lastIndexOf gives -1, and the max turns that
    // into an empty parent.
    folder = folder.left(std::max(0, int(folder.lastIndexOf(QLatin1Char('/')))));
    return folder + QStringLiteral("\\COMMFILE\\PROCLIB");
}

// A procedure file of the catalogue: its name as loaded, or nothing after "File Not FOUND.".
std::optional<QString> procedureFile(QString name, const QString& shared) {
    // One kind of separator is needed from here on: the search for the last backslash below would
    // miss a forward slash.
    name = name.replace(QLatin1Char('/'), QLatin1Char('\\')).trimmed();
    if (name.toUpper().endsWith(QLatin1String(".PRG"))) name.chop(4);
    if (rt::isBuiltInModule(name, rt::ModuleKind::ProcedureFile)) return name;
    // Keeps only the part after the last backslash, so PROGS\TOOLS is tried as TOOLS in the shared
    // folder. A name without a backslash gives -1 + 1 = 0 and is taken whole.
    const QString fallback = shared + QLatin1Char('\\') + name.mid(name.lastIndexOf(QLatin1Char('\\')) + 1);
    if (rt::isBuiltInModule(fallback, rt::ModuleKind::ProcedureFile)) return fallback;
    rt::ui::messageBox(fallback + QStringLiteral(" File Not FOUND."), 0, QString());
    return std::nullopt;
}

// Loads the modules the catalogue names, in its order.
void loadCatalogue(const QString& shared) {
    QStringList classLibs, procedures;
    {
        rt::FreeTable catalogue;
        catalogue.open(rt::fs::resolve(kCatalogue), rt::FreeTable::Access::Shared, true);
        // Record numbers start at 1. Deleted records still count in recordCount, so they are
        // passed over one by one.
        for (qint64 n = 1; n <= catalogue.recordCount(); ++n) {
            catalogue.go(n);
            if (catalogue.deleted()) continue;
            QString name = catalogue.value(QStringLiteral("name")).toString();
            name.chop(1); // the terminating NUL
            const QString type = catalogue.value(QStringLiteral("type")).toString().trimmed().toUpper();
            if (type == QLatin1String("V")) {
                classLibs << name;
            } else if (type == QLatin1String("P")) {
                if (name.toUpper().startsWith(QLatin1String("CUSTOM\\"))) {
                    if (rt::fs::isFile(name)) procedures << name;
                } else if (const auto loaded = procedureFile(name, shared)) {
                    procedures << *loaded;
                }
            }
        }
    }
    rt::env::set(QStringLiteral("CLASSLIB"), classLibs.join(QLatin1Char(',')));
    rt::env::set(QStringLiteral("PROCEDURE"), procedures.join(QLatin1Char(',')));
}

// Destroy runs while goSetup and the string tables still exist, so the application can use both as
// it shuts down. The pointer comes in by reference and is empty afterwards. With no application
// the rest is released all the same.
void releaseEverything(std::unique_ptr<CApplication>& app) {
    if (app) app->Destroy();
    app.reset();
    delete goSetup;
    goSetup = nullptr;
    gcOldTalk.reset();
    gcOldDir.reset();
    gcOldPath.reset();
    gcOldClassLib.reset();
    gcOldProcedure.reset();
    releaseStringTables();
}

} // namespace

// DatabaseInUse is the one error that lets the run go on; other numbers are shown, logged and end
// it. Both ways out raise handlerActive again, otherwise every later error would go unseen.
void ErrorProc(int tnError, const QString& tcMessage, const QString& tcProgram, int tnLineNo) {
    if (!handlerActive) return;
    handlerActive = false;
    // The name comes from the string table, which may be what failed.
    QString title;
    try {
        title = appName();
    } catch (const rt::Error&) {
    }
    if (tnError == rt::errc::DatabaseInUse) {
        rt::ui::messageBox(QStringLiteral("Database is being using by someone else."), 16, title);
        handlerActive = true;
        return;
    }
    rt::ui::messageBox(fatalErrorText(tnError, tcMessage, tcProgram, tnLineNo), 16, title);
    try {
        appendErrorLog(tnError, tcMessage, tcProgram, tnLineNo);
    } catch (const rt::Error&) {
        // A log that cannot be written leaves the run to end all the same.
    }
    // The exit prompt is turned off before the cancel, which comes last so that the message and
    // the log row are done by then.
    if (goSetup) goSetup->lPromptOnExit = false;
    handlerActive = true;
    rt::ui::EventLoop::cancelProgram();
}

// Rewrites the catalogue from the project table's V and P records. With no project named, or no
// such file, it returns early and the existing catalogue stays.
void BuildMetaData() {
    const QString project = GetString(QStringLiteral("PJX_NAME"), QStringLiteral("appincl"));
    if (project.isEmpty() || !rt::fs::isFile(project)) return;
    struct Row {
        QString name, type;
    };
    QList<Row> rows;
    {
        rt::FreeTable pjx;
        pjx.open(rt::fs::resolve(project), rt::FreeTable::Access::Shared, true);
        for (qint64 n = 1; n <= pjx.recordCount(); ++n) {
            pjx.go(n);
            const QString type = pjx.value(QStringLiteral("type")).toString().trimmed().toUpper();
            if (pjx.deleted() || (type != QLatin1String("V") && type != QLatin1String("P"))) continue;
            // The name is copied untrimmed, terminator included, because loadCatalogue takes one
            // character off its end.
            rows.append({pjx.value(QStringLiteral("name")).toString(), type});
        }
    }
    // Puts P before V and keeps the project's order within each type, which becomes the load
    // order: V a, P b, V c, P d turns into b, d, a, c.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.type < b.type; });
    const QString file = rt::fs::resolve(kCatalogue);
    QFile::remove(file);
    // The memo texts live in a second file beside the table: METADATA.DBF less its last three
    // characters, plus FPT. Both go before the new table is created, but only after the project
    // has been read.
    QFile::remove(file.left(file.size() - 3) + QStringLiteral("FPT"));
    rt::FreeTable catalogue;
    catalogue.create(file, {{QStringLiteral("name"), 'M'}, {QStringLiteral("type"), 'C', 1}});
    for (const Row& row : std::as_const(rows))
        catalogue.append({{QStringLiteral("name"), rt::Value::memo(row.name)},
                          {QStringLiteral("type"), rt::Value(row.type)}});
    // SetPath tests for this file and opens it again straight afterwards, so it is closed here.
    catalogue.close();
}

bool SetPath() {
    // Comes first because the names that follow, CUSTOM and the catalogue among them, are
    // relative.
    rt::env::set(QStringLiteral("DEFAULT"), rt::fs::programFolder());
    const QString shared = sharedProceduresFolder();
    QStringList path{QStringLiteral("..\\..\\COMMON30\\UTILS"), QStringLiteral("..\\..\\COMMON30\\INCLUDE")};
    if (rt::fs::isFolder(QStringLiteral("CUSTOM"))) path << QStringLiteral("CUSTOM");
    if (rt::fs::isFolder(shared)) path << shared;
    path << QStringLiteral("PROGS, FORMS, LIBS, MENUS, DATA, OTHER, REPORTS, INCLUDE, HELP, BITMAPS, METADATA");
    rt::env::set(QStringLiteral("PATH"), path.join(QLatin1Char(',')));
    // Must stand between the two steps around it: DEBUG.TXT is looked for on the path just set,
    // and a catalogue built here has to exist before the test below.
    if (fileOnPathExists(QStringLiteral("DEBUG.TXT"))) BuildMetaData();
    if (!rt::fs::isFile(kCatalogue)) {
        const QString text = QStringLiteral("Could not find METADATA\\METADATA.DBF. Cannot continue.");
        rt::ui::beep();
        rt::ui::messageBox(text, 48, appName());
        writeFatalMessage(text);
        return false;
    }
    loadCatalogue(shared);
    return true;
}

int setup() {
    installErrorProc();
    // A cancel left over from an earlier run in the same process would make isCancelled true below
    // and turn the exit code into 1.
    rt::ui::EventLoop::resetCancel();
    // Filled only when no main window exists yet. A window that was already there is used but is
    // not closed at the end.
    std::unique_ptr<rt::ui::MainWindow> ownWindow;
    if (!rt::ui::MainWindow::instance()) ownWindow = std::make_unique<rt::ui::MainWindow>();
    rt::ui::MainWindow::instance()->maximize();
    rt::DataSession::defaultSession().closeAll();
    gcOldTalk = rt::env::get(QStringLiteral("TALK"));
    rt::env::set(QStringLiteral("TALK"), QStringLiteral("OFF"));
    gcOldDir = rt::fs::currentFolder();
    gcOldPath = rt::fs::searchPath().text();
    gcOldClassLib = rt::loadedModules(rt::ModuleKind::ClassLibrary).text();
    gcOldProcedure = rt::loadedModules(rt::ModuleKind::ProcedureFile).text();
    const QString oldTitle = rt::ui::services().defaultTitle();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::unique_ptr<CApplication> app;
    bool started = false;   // the application object was made and its run began
    bool cancelled = false; // something ended the run before its exit
    try {
        if (SetPath()) {
            auto object = rt::ClassRegistry::instance().create(
                GetString(QStringLiteral("APPCLASS"), QStringLiteral("appincl")));
            // When the class is no CApplication, object keeps its ownership and deletes it, app
            // stays empty and the exit code is 1. release comes only after the cast has succeeded,
            // so there is one owner at any time.
            if (auto* created = qobject_cast<CApplication*>(object.get())) {
                object.release();
                app.reset(created);
                // goApp names the object only once it exists, after its Init.
                if (app->Init())
                    goApp = created;
                else
                    app.reset();
            }
            if (app) {
                gcOldTalk.reset();
                gcOldDir.reset();
                gcOldPath.reset();
                gcOldClassLib.reset();
                gcOldProcedure.reset();
                // Needs goApp, which is set by now; without it the procedure returns at once.
                SetCheckMastDocPath();
                started = true;
                app->Do();
            }
        }
    } catch (const rt::ui::ProgramCancelled&) {
        // ErrorProc, a failed connection or a start-up login that did not pass ended the run:
        // everything is released below.
        cancelled = true;
    } catch (const rt::Error& e) {
        // Catches what was thrown outside an event handler, for instance in SetPath or Init.
        ErrorProc(e.number(), e.message(), e.routine(), e.line());
    }
    // Whoever started the program (a script, a scheduled run) learns that it did not end
    // through its exit: it could not start, or an error cancelled it.
    const int status = started && !cancelled && !rt::ui::EventLoop::isCancelled() ? 0 : 1;
    QApplication::restoreOverrideCursor();
    if (!app) {
        // Nothing took the start-up's saved settings over: put them back here.
        if (gcOldDir) rt::fs::setCurrentFolder(*gcOldDir);
        if (gcOldPath) rt::fs::setSearchPath(rt::fs::SearchPath(*gcOldPath));
        if (gcOldClassLib) rt::loadedModules(rt::ModuleKind::ClassLibrary).assign(*gcOldClassLib);
        if (gcOldProcedure) rt::loadedModules(rt::ModuleKind::ProcedureFile).assign(*gcOldProcedure);
        if (gcOldTalk) rt::env::set(QStringLiteral("TALK"), *gcOldTalk);
    }
    releaseEverything(app);
    rt::ui::services().setDefaultTitle(oldTitle);
    // Taken out only after the application is gone, so an error that escapes an event handler
    // during the release still reaches ErrorProc.
    rt::ui::Application::setErrorHandler({});
    if (ownWindow) ownWindow->closeForGood();
    return status;
}

int qvmain() { return setup(); }
