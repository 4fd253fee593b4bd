#include "core/qv.h"

#include "platform/fs/paths.h"
#include "platform/object/classregistry.h"
#include "platform/object/modulelist.h"
#include "platform/ui/mainwindow.h"

#include <QIcon>

namespace {
const rt::ClassRegistration registration("core", "qv", "happlication", [] { return new qv; });

rt::ui::MainWindow* mainWindow() { return rt::ui::MainWindow::instance(); }
} // namespace

QString backgroundPictureFile() {
    // The picture classes name their files from the class library's folder, LIBS.
    return rt::fs::resolve(QStringLiteral("..\\graphics\\jexscreen.bmp"),
                           rt::fs::programFolder() + QStringLiteral("/LIBS"));
}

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
}

bool qv::Init() {
    if (!happlication::Init()) return false;
    // The help file DUROZORU.HLP has no engine on this platform: help stays as it is.
    if (mainWindow() && !ciconname.isEmpty() && rt::fs::isFile(ciconname))
        mainWindow()->setWindowIcon(QIcon(rt::fs::resolve(ciconname)));
    if (mainWindow()) mainWindow()->setRedrawLocked(false);
    return true;
}

void qv::beforereadevents() {
    happlication::beforereadevents();
    const QString s8state = csysTarvodirwithpath + QStringLiteral("S8STATE.FXP");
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
        mainWindow()->setRedrawLocked(false);
        mainWindow()->clearBackgroundPicture();
    }
}
