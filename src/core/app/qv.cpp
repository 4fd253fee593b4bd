/*
 * Configures the application object and ties its life to the main window: Init sets up help and
 * the icon, beforereadevents adds the background picture, and Destroy takes that picture away
 * again. Each override runs its base version first. The window may be absent, so each use of it is
 * guarded.
 */
#include "core/app/qv.h"

#include "core/app/picturefile.h"
#include "platform/error.h"
#include "platform/fs/paths.h"
#include "platform/object/classregistry.h"
#include "platform/object/modulelist.h"
#include "platform/ui/helpindex.h"
#include "platform/ui/helpshortcut.h"
#include "platform/ui/helpwindow.h"
#include "platform/ui/mainwindow.h"
#include "platform/ui/qthelpservice.h"

#include <QFileInfo>
#include <QIcon>

namespace {
const rt::ClassRegistration registration("core", "qv", "happlication", [] { return new qv; });

rt::ui::MainWindow* mainWindow() { return rt::ui::MainWindow::instance(); }
} // namespace

QString backgroundPictureFile() {
    return pictureFile(QStringLiteral("..\\graphics\\jexscreen.bmp"));
}

// These values replace the defaults of the base classes. cmodule holds only until dologin, which
// reads it from the string table.
qv::qv(QObject* parent) : happlication(parent) {
    cinifile = QStringLiteral("QV.ini");
    luseinifile = true;
    lallowsecurity = true;
    lmasteruser = true;
    ciconname = QStringLiteral("graphics\\DurozOru.ico");
    csplashimage = QStringLiteral("SplashImage");
    cmainmenuclass = QStringLiteral("QVMenu");
    cmodule = QStringLiteral("QV");
    cexeversion = QStringLiteral("2.32");
    cdbcversion = QStringLiteral("2.0");
    dbuilddate = QDate(2001, 2, 5);
    csecurityformclass = QStringLiteral("UserEntryForm");
    csecuritybarprompt = QStringLiteral("Security");
    // Letter case is free here, since the rights check capitalises each entry before comparing.
    asecurityforms = {QStringLiteral("SecuritySetupForm"), QStringLiteral("csecuritysetup"),
                      QStringLiteral("RepoSecu")};
    anorightsforms = {QStringLiteral("PasswordForm"), QStringLiteral("newpasswordform"),
                      QStringLiteral("ExitForm")};
}

qv::~qv() {
    // The current help is a plain pointer to the object m_help owns, so it must be reset before
    // that object goes. Help that someone else has installed since is left alone.
    if (m_help && rt::currentHelp() == m_help.get()) rt::setCurrentHelp(nullptr);
}

// The program's help file is the help folder's index; without it the help stays as it was.
void qv::switchHelpOn() {
    const QString index = rt::fs::resolve(QStringLiteral("HELP\\index.txt"));
    if (!rt::fs::isFile(index)) return;
    try {
        // If loading throws, the assignment never happens and m_help keeps its former value.
        m_help = std::make_unique<rt::QtHelpService>(rt::HelpIndex::load(QFileInfo(index).path()));
    } catch (const rt::Error&) {
        return; // a help folder that cannot be read leaves the help as it was
    }
    // Registered only after the load has succeeded, and m_help keeps the service alive for as long
    // as it is registered.
    rt::setCurrentHelp(m_help.get());
    if (mainWindow()) rt::installHelpShortcut(mainWindow(), *m_help);
}

bool qv::Init() {
    if (!happlication::Init()) return false;
    switchHelpOn();
    // An icon file that is not there leaves the window's icon unchanged.
    if (mainWindow() && !ciconname.isEmpty() && rt::fs::isFile(ciconname))
        mainWindow()->setWindowIcon(QIcon(rt::fs::resolve(ciconname)));
    // Redrawing is released only after the icon is set, as the last step of a successful start.
    if (mainWindow()) mainWindow()->setRedrawLocked(false);
    return true;
}

void qv::beforereadevents() {
    happlication::beforereadevents();
    const QString s8state = csysTarvodirwithpath + QStringLiteral("S8STATE.FXP");
    // The file's presence alone sets the flag, whatever the load below finds.
    if (rt::fs::isFile(s8state)) {
        lstateprogramexist = true;
        // Only a module built into the program can be loaded; the file itself is never run.
        rt::loadedModules(rt::ModuleKind::ProcedureFile).load(s8state);
    }
    if (mainWindow()) mainWindow()->setBackgroundPicture(backgroundPictureFile());
}

void qv::Destroy() {
    happlication::Destroy();
    if (mainWindow()) {
        // Unlocked here as well, so that the window can repaint once the picture is removed.
        mainWindow()->setRedrawLocked(false);
        mainWindow()->clearBackgroundPicture();
    }
}
