/*
 * Starts, runs and ends the program around one application object. Init sets up the settings store
 * before the children that read it, Do logs in and stays in the event loop, and cleanup takes down
 * what both have set up. The window's old caption and shutdown handler and the state of the
 * development toolbars are kept in members on the way in, because cleanup restores them from
 * there. A failed remote connection leaves by the exception ProgramCancelled, not by a return
 * value.
 */
#include "core/app/capplication.h"

#include "core/data/appdataenvhost.h"

#include "core/app/cmessage.h"
#include "core/app/doform.h"
#include "core/app/errorlog.h"
#include "core/app/mainmenusystem.h"
#include "core/data/cselect.h"
#include "core/settings/csetup.h"
#include "core/settings/csystemsetting.h"
#include "core/strings/messages.h"
#include "core/strings/stringtables.h"
#include "platform/data/datasession.h"
#include "platform/data/remotelogin.h"
#include "platform/env/setcommand.h"
#include "platform/fs/paths.h"
#include "platform/fs/searchpath.h"
#include "platform/object/classregistry.h"
#include "platform/object/objectproperty.h"
#include "platform/object/procedureregistry.h"
#include "platform/profile/settingsfile.h"
#include "platform/ui/eventloop.h"
#include "platform/ui/form.h"
#include "platform/ui/keyboardbuffer.h"
#include "platform/ui/mainwindow.h"
#include "platform/ui/services.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHash>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>

CApplication* goApp = nullptr;

namespace {
// The remote view whose opening is the program's connection to its remote data.
const QString kRemoteView = QStringLiteral("RV_CONNECT");

const rt::ClassRegistration registration("core", "CApplication", "cchildcollection",
                                         [] { return new CApplication; });

// The message objects are of the class the application names.
const bool messageClassRegistered = [] {
    // The class name is looked up when the function is called, not now: goApp is still null during
    // static initialisation, and a later change of cMessageClass is seen.
    setMessageClassSource([] { return goApp ? goApp->cMessageClass : QString(); });
    return true;
}();

// The development environment's own toolbars, hidden while the program runs.
const char* const kDevToolbars[] = {
    "Form Designer",    "Standard",         "Layout",
    "Query Designer",   "View Designer",    "Color Palette",
    "Form Controls",    "Database Designer", "Report Designer",
    "Report Controls",  "Print Preview",    "Abfragedesigner",
    "Ansichtsdesigner", "Berichtsdesigner", "Bericht-Steuerelemente",
    "Datenbankdesigner", "Farbpalette",     "Formulardesigner",
    "Formular-Steuerelemente", "Seitenansicht",
};

// Null in a run without a main window, so test it before use, as the functions below do.
rt::ui::MainWindow* mainWindow() { return rt::ui::MainWindow::instance(); }

QToolBar* findToolbar(const QString& title) {
    if (!mainWindow()) return nullptr;
    for (QToolBar* bar : mainWindow()->findChildren<QToolBar*>())
        if (bar->windowTitle() == title) return bar;
    return nullptr;
}

// The hourglass for as long as the object lives.
struct Hourglass {
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QApplication::restoreOverrideCursor(); }
};
} // namespace

CApplication::CApplication(QObject* parent) : cchildcollection(parent) {}

CApplication::~CApplication() {
    // An application that cleaned up without its Destroy (its Init failed) unlocks the window.
    if (lisclean && mainWindow()) mainWindow()->setRedrawLocked(false);
    if (m_dataEnvHost && DataEnvHost::application() == m_dataEnvHost.get()) DataEnvHost::install(nullptr);
    if (goApp == this) goApp = nullptr;
}

int CApplication::loadchildren() {
    // The children are created in this order. The second names are the keys that oEnvironment(),
    // oToolbars(), oForms() and oPathTools() look up, so the two must change together. The
    // returned count must be above zero, or Init creates no child.
    aChildren = {{QStringLiteral("CGlobalEnvironment"), QStringLiteral("oEnvironment")},
                 {QStringLiteral("CToolbarCollection"), QStringLiteral("oToolbars")},
                 {QStringLiteral("CReferenceCollection"), QStringLiteral("oForms")},
                 {QStringLiteral("CPathTools"), QStringLiteral("oPathTools")}};
    return int(aChildren.size());
}

QObject* CApplication::oEnvironment() const { return get(QStringLiteral("oEnvironment")); }
QObject* CApplication::oPathTools() const { return get(QStringLiteral("oPathTools")); }

CToolbarCollection* CApplication::oToolbars() const {
    return qobject_cast<CToolbarCollection*>(get(QStringLiteral("oToolbars")));
}

CReferenceCollection* CApplication::oForms() const {
    return qobject_cast<CReferenceCollection*>(get(QStringLiteral("oForms")));
}

bool CApplication::Init() {
    // Refuses the abstract class itself before anything global has been touched.
    if (IsAbstract(rt::className(this), QStringLiteral("CApplication"))) return false;
    // The data environments reach the application through its host from now on.
    m_dataEnvHost = std::make_unique<AppDataEnvHost>(*this);
    DataEnvHost::install(m_dataEnvHost.get());
    releasedevtoolbars();
    mainMenuSystem().clear();
    showsplash();
    rt::ui::services().setDefaultTitle(appName());
    if (mainWindow()) {
        coldmainwindcaption = mainWindow()->windowTitle();
        mainWindow()->setWindowTitle(getcaption());
    }
    // Besides naming the class, this call fills cinifile, which setSettingsFile below and
    // getsetting need, so it has to come first.
    const QString storeClass = getsystemsettingclass();
    if (QObject* store = CCollection::create(storeClass)) {
        // The store is not one of aChildren, so it gets its parent here and goes with the
        // application. Without a store getsetting answers with its default and setsetting with
        // false.
        store->setParent(this);
        store->setObjectName(QStringLiteral("oSystemSetting"));
        oSystemSetting = qobject_cast<CSystemSetting*>(store);
    }
    // What the dialogs remember for the next run (the folder last saved in) is kept with the
    // program's settings.
    rt::ui::services().setSettingsFile(cinifile);
    // The settings store comes first: the environment already reads it.
    const bool created = cchildcollection::Init();
    // Any text but YES, in whatever case, means remote data. This must be known before
    // connectremotedata, which returns early for local data.
    llocaldata = getsetting(QStringLiteral("Data Settings"), QStringLiteral("Use Local Data"),
                            QStringLiteral("YES")).toUpper() == QLatin1String("YES");
    cremotedatatype = getsetting(QStringLiteral("Data Settings"),
                                 QStringLiteral("Remote Database Type"), QStringLiteral("SQL"))
                          .toUpper();
    connectremotedata();
    // After a failed start cleanup restores the caption and the development toolbars. goSetup is
    // created later, in dologin, so no exit question comes up here.
    if (!created) cleanup();
    return created;
}

QString CApplication::getcaption() const {
    QString caption = appName();
    if (!rt::fs::findOnPath(QStringLiteral("DEBUG.TXT")).isEmpty()) caption += QStringLiteral(" - Debug");
    return caption;
}

// Uses the folder that is current at the time of the call. Init stores the result in cinifile, so
// a later change of folder does not alter the name in use.
QString CApplication::getinifile() const {
    return rt::fs::currentFolder() + QLatin1Char('/') +
           GetString(QStringLiteral("INIFILE"), QStringLiteral("appincl"));
}

// The closing backslash lets a section name follow directly, since getsetting and setsetting join
// key and section without a separator.
QString CApplication::getregistrykey() const {
    auto key = [](const char* k) { return GetString(QString::fromLatin1(k), QStringLiteral("appincl")); };
    return QStringLiteral("Software\\") + key("COMPANYNAME_LOC") + QLatin1Char('\\') +
           key("APPNAME_LOC") + QLatin1Char('\\') + key("VERSION_LOC") + QLatin1Char('\\');
}

QString CApplication::getsystemsettingclass() {
    // The registry store is chosen only on the Windows systems that have a registry, which this
    // one is not: the settings file is always used.
    cregistrykey.clear();
    cinifile = getinifile();
    return QStringLiteral("CINIFile");
}

QString CApplication::getsetting(const QString& tcSection, const QString& tcEntryName,
                                 const QString& tuDefault) const {
    if (!oSystemSetting) return tuDefault;
    // An empty cinifile goes to the store as false, not as an empty text. With the settings file
    // in use cregistrykey is empty, so the section name goes in unchanged.
    const rt::Value where = cinifile.isEmpty() ? rt::Value(false) : rt::Value(cinifile);
    return oSystemSetting->get(cregistrykey + tcSection, tcEntryName, tuDefault, where);
}

namespace {

// A settings file that cannot be written is told in a box that names the file and the reason,
// once for the writes of one action: a form's close stores its position and its size, and the
// program's end every toolbar's place; they fail alike. Values refused by their own text (a line
// break) are the caller's to tell.
void reportsettingsfailure(CApplication* app) {
    static bool shown = false;
    const QString failure = rt::profile::lastWriteFailure();
    if (failure.isEmpty() || shown) return;
    // Set before the box opens, so that a write failing while it is up opens no second one. The
    // zero timer clears it only when control is back in the event loop, after the whole action.
    shown = true;
    rt::ui::messageBox(failure, 48, appName());
    QTimer::singleShot(0, app, [] { shown = false; });
}

} // namespace

bool CApplication::setsetting(const QString& tcSection, const QString& tcEntryName,
                              const rt::Value& tuValue) {
    if (!oSystemSetting) return false;
    const rt::Value where = cinifile.isEmpty() ? rt::Value(false) : rt::Value(cinifile);
    // An earlier failure is cleared first, so that the reason reported below belongs to this
    // write. When a value is refused without a write failure, no box appears and only the false
    // result tells the caller.
    rt::profile::clearWriteFailure();
    const bool stored = oSystemSetting->set(cregistrykey + tcSection, tcEntryName, tuValue, where);
    if (!stored) reportsettingsfailure(this);
    return stored;
}

void CApplication::releasedevtoolbars() {
    // Each name gets a row, with false for a toolbar that is missing or already hidden, so
    // showdevtoolbars brings back just those hidden here. A second call in between would record
    // them as hidden and lose that.
    adevtoolbars.clear();
    for (const char* name : kDevToolbars) {
        QToolBar* bar = findToolbar(QString::fromLatin1(name));
        const bool visible = bar && bar->isVisible();
        if (visible) bar->hide();
        adevtoolbars.append({QString::fromLatin1(name), visible});
    }
}

void CApplication::showdevtoolbars() {
    for (const auto& [name, wasVisible] : std::as_const(adevtoolbars))
        if (wasVisible)
            if (QToolBar* bar = findToolbar(name)) bar->show();
}

void CApplication::showsplash() {
    // Nothing in the program sets lshowsplash: the splash picture is never shown.
    if (lshowsplash && mainWindow()) mainWindow()->setRedrawLocked(true);
}

void CApplication::releasesplash() {
    if (lshowsplash && mainWindow()) mainWindow()->setRedrawLocked(false);
}

void CApplication::showmenu() { rt::ProcedureRegistry::instance().call(cmainmenuclass); }

void CApplication::showtoolbar() {
    if (cmaintoolbarclass.isEmpty() || !oToolbars()) return;
    const std::unique_ptr<QObject> message = makeMessage(QStringLiteral("Building main toolbar ..."));
    // With one argument the new member is named "oMainToolbar". The get below finds it by its
    // class "MainToolbar" instead, since a search without a property tries both class and name.
    if (!oToolbars()->add(cmaintoolbarclass)) return;
    oMainToolbar = oToolbars()->get(cmaintoolbarclass);
    if (lallowsecurity && oMainToolbar) refreshmaintoolbar();
    if (auto* bar = qobject_cast<QWidget*>(oMainToolbar.data())) bar->show();
}

void CApplication::releasetoolbar() {
    if (oMainToolbar) delete oMainToolbar.data();
}

void CApplication::refreshmaintoolbar() {
    auto* bar = qobject_cast<QWidget*>(oMainToolbar.data());
    if (!bar) return;
    const QList<QAbstractButton*> buttons = bar->findChildren<QAbstractButton*>();
    for (auto it = buttons.crbegin(); it != buttons.crend(); ++it) {
        // The name is brought to the form the rights rows have, without outer blanks and in
        // capitals. A button with no cformname keeps its visibility.
        const QString form =
            rt::readProperty(*it, QStringLiteral("cformname")).toString().trimmed().toUpper();
        if (!form.isEmpty()) (*it)->setVisible(AllowedAccess(form, 1));
    }
    bar->update();
}

void CApplication::revokerights() {
    // Empty lists alone would look like the time before the first login; lnorights tells the two
    // apart. anorightsforms is kept, since it names the forms that must still open.
    lmasteruser = false;
    lnorights = true;
    aForms.clear();
    abuttons.clear();
    apad.clear();
    abar.clear();
    aReport.clear();
    cuserid.clear();
}

// Only queues Alt+F4 and returns, so the window is not closed inside its own shutdown handler.
void CApplication::onshutdown() { rt::ui::KeyboardBuffer::instance().push(Qt::ALT | Qt::Key_F4); }

void CApplication::dologin() {
    goSetup = new CSetup;
    goSetup->Init();
    if (!ldatabasenotfound) {
        const rt::Value value = rt::ProcedureRegistry::instance().call(
            QStringLiteral("GetControlValue"),
            {rt::Value(QStringLiteral("FILTERNOTPOPUPS")), rt::Value(QStringLiteral(".F."))});
        // Only the beginning is compared, so ".T." followed by blanks still counts as true.
        lFilterpopup = value.toString().startsWith(QLatin1String(".T."));
    }
}

void CApplication::getpopupmenu(int tnBar) {
    static const QHash<int, Qt::Key> keys = {{1, Qt::Key_Space}, {3, Qt::Key_Up}, {4, Qt::Key_Down}};
    if (keys.contains(tnBar)) rt::ui::KeyboardBuffer::instance().push(QKeyCombination(keys[tnBar]));
}

void CApplication::getdatemenu(int tnBar) {
    // The keys as the date box reads them: capital letters, the minus and the plus sign.
    static const QHash<int, QString> keys = {{1, "T"}, {3, "-"}, {4, "+"}, {6, "M"},
                                             {7, "H"}, {9, "Y"}, {10, "R"}};
    if (keys.contains(tnBar)) rt::ui::KeyboardBuffer::instance().pushText(keys[tnBar]);
}

void CApplication::textboxpopupmenu(int tnBar) {
    if (tnBar != 2) return;
    // Cleared first, so that a calculator closed without a result does not leave the number of an
    // earlier use behind.
    ncalcresult.reset();
    DoForm(QStringLiteral("cCalculator"));
}

void CApplication::connectremotedata() {
    rt::DataSession& session = rt::DataSession::current();
    CSelect guard(&session);
    if (session.areaOf(kRemoteView) > 0) session.close(kRemoteView);
    if (llocaldata) return;
    const QString folder = getsetting(QStringLiteral("DBC Locations - Remote"), QStringLiteral("TARVO"),
                                      QStringLiteral("..\\SQLDATA\\"));
    rt::RemoteLogin::Outcome r;
    try {
        // Where the login comes from; the settings file never holds it.
        const auto credentials = rt::CredentialProvider::fromSetting(
            getsetting(QStringLiteral("Data Settings"), QStringLiteral("Remote Login")));
        r = rt::RemoteLogin::connect(session, folder, *credentials);
    } catch (const rt::Error& e) {
        // An error thrown by the login source or by connect is treated like a refused connection,
        // so both end in the failure branch below.
        r.status = rt::RemoteLogin::Failed;
        r.error = e.message();
    }
    if (r.status == rt::RemoteLogin::NotLocked) {
        const QString text = QStringLiteral("Could not Login into the system. Please retry after some time!");
        ErrorMsg(text);
        writeFatalMessage(text);
        throw rt::ui::ProgramCancelled();
    }
    if (r.status != rt::RemoteLogin::Connected) {
        // Marks a failed attempt; disconnectremotedata acts only on handles above zero and leaves
        // this one alone.
        nconnhandle = -1;
        const QString text = QStringLiteral("Error while connecting to remote data");
        rt::ui::messageBox(text, 0);
        writeFatalMessage(text); // not the driver's words, which may name the login
        throw rt::ui::ProgramCancelled();
    }
    cconnstring = r.connectionString;
    nconnhandle = r.handle;
}

void CApplication::disconnectremotedata() {
    // Local data leaves the handle empty and a failure leaves -1; neither has anything to
    // disconnect. The reset below makes a second call do nothing.
    if (!nconnhandle || *nconnhandle <= 0) return;
    rt::RemoteLogin::disconnect(rt::DataSession::current(), *nconnhandle);
    nconnhandle.reset();
}

void CApplication::Do() {
    const QString rollover = getsetting(QStringLiteral("Default Setup"),
                                        QStringLiteral("gnCenturnRollOver"), QStringLiteral("5"));
    rt::env::set(QStringLiteral("CENTURYTO"), QStringLiteral("19"));
    rt::env::set(QStringLiteral("ROLLOVER"), QString::number(leadingNumber(rollover)));
    rt::env::set(QStringLiteral("STRICTDATE"), QStringLiteral("0"));
    releasesplash();
    dologin();
    // The run goes on only while lpasswordfail is true, its starting value. When it is false the
    // caption is restored, the exit question is turned off for the later cleanup, and Do returns
    // without menu or event loop.
    if (!lpasswordfail) {
        if (mainWindow()) mainWindow()->setWindowTitle(coldmainwindcaption);
        if (goSetup) goSetup->lPromptOnExit = false;
        return;
    }
    showmenu();
    showtoolbar();
    if (mainWindow()) {
        // The new handler holds this object, so cleanup has to put the old one back before the
        // application is deleted.
        coldonshutdown = mainWindow()->shutdownHandler();
        mainWindow()->setShutdownHandler([this] { onshutdown(); });
    }
    beforereadevents();
    // Takes one cursor off Qt's stack, if there is one, and lays the arrow on top for the run; an
    // Hourglass goes above it and uncovers it again.
    QApplication::restoreOverrideCursor();
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const std::unique_ptr<QObject> ready = makeMessage(QStringLiteral("Ready"));
    if (qEnvironmentVariableIsSet(kExitWhenReadyVariable)) {
        // Measuring the start-up: end as soon as the loop runs, without the exit question.
        QTimer::singleShot(0, this, [this] {
            if (goSetup) goSetup->lPromptOnExit = false;
            cleanup();
        });
    }
    rt::ui::EventLoop::readEvents();
}

bool CApplication::closeOpenForms() {
    // Works on a copy of the list, because closing one form may close others; isOpen tests each
    // pointer before it is used. Forms closed before a refusal stay closed: if the second of three
    // refuses, the first is gone and the other two remain.
    const QList<rt::ui::Form*> forms = rt::ui::Form::openForms();
    for (rt::ui::Form* form : forms) {
        if (!rt::ui::Form::isOpen(form) || form->isToolbar()) continue;
        if (!form->queryUnload()) return false;
        form->release();
    }
    return true;
}

bool CApplication::cleanup() {
    // Both refusals, the user's and a form's, come before the window, the data and the toolbars
    // are touched, so the program can go on after false.
    if (goSetup && goSetup->lPromptOnExit &&
        !YesNo(QStringLiteral("Quiting Application. Continue..."), 36))
        return false;
    {
        const Hourglass hourglass;
        if (!closeOpenForms()) return false;
        if (mainWindow()) {
            // The run is ending: its toolbars and menus go one by one without the window being
            // redrawn for each, nor once more for the expose that comes on the way out; Destroy
            // unlocks the window again.
            mainWindow()->setRedrawLocked(true);
            mainWindow()->setWindowTitle(coldmainwindcaption);
            mainWindow()->setShutdownHandler(coldonshutdown);
        }
        rt::DataSession::defaultSession().closeAll();
        rt::ui::EventLoop::clearEvents();
        releasesplash();
        releasetoolbar();
        if (oToolbars()) remove(QStringLiteral("oToolbars"));
        showdevtoolbars();
        // Tells Destroy not to clean up again, and the destructor to unlock the window if Destroy
        // is not called.
        lisclean = true;
        mainMenuSystem().clear();
    }
    return true;
}

void CApplication::Destroy() {
    // From here there is no way back: whatever cleanup answers, the connection goes. It goes after
    // cleanup, which closes the tables first.
    if (!lisclean) cleanup();
    disconnectremotedata();
    if (mainWindow()) mainWindow()->setRedrawLocked(false);
    rt::ui::services().setSettingsFile(QString());
}
