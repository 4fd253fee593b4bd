#pragma once
// CApplication: the framework's application object, the one goApp of the run (abstract: the
// program's class qv, through happlication, is the one created).
//
// It owns the settings store and, as a child collection, the environment, the toolbar and form
// collections and the path tools; it runs the one event loop, shows the main menu and the main
// toolbar, and carries the members through which forms and dialogs hand values to one another.
//
// Life: Init (caption, settings store, children, data settings) -> Do (goSetup, menu, toolbar,
// event loop) -> cleanup (closes the forms, ends the loop; may be refused) -> Destroy (a cleanup
// not yet done, the remote connection). The start-up program creates it from the class the
// string table names, calls Destroy and deletes it at the end; the children go with it, the
// environment last putting the saved settings back.
//
//   goApp->getsetting("Data Settings", "Use Local Data", "YES")   // "YES" on a fresh install
//   goApp->cleanup()   // false: a form refused to close, the program goes on
//
// The main toolbar comes with its own part of the program: showtoolbar() finds no main-toolbar
// class until one is registered and the program then runs without it.
#include "core/app/ccollection.h"
#include "platform/value/value.h"

#include <QDate>
#include <QPointer>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

class CSystemSetting;
class AppDataEnvHost;

// The environment variable that makes the program end as soon as its event loop runs with the
// main menu built (for the start-up benchmark).
inline constexpr const char* kExitWhenReadyVariable = "QV_EXIT_WHEN_READY";

// A rights array: rows [name in upper case, allowed]. Before the first login it lists nothing.
using RightsArray = QList<std::pair<QString, bool>>;

class CApplication : public cchildcollection {
    Q_OBJECT
    Q_PROPERTY(QString cMessageClass MEMBER cMessageClass)
    Q_PROPERTY(bool lDisplayOnly MEMBER lDisplayOnly)
    Q_PROPERTY(bool l58useviewdata MEMBER l58useviewdata)
    Q_PROPERTY(QString cDisplayOnlyForm MEMBER cDisplayOnlyForm)
    Q_PROPERTY(bool lmodelform MEMBER lmodelform)
public:
    explicit CApplication(QObject* parent = nullptr);
    ~CApplication() override;

    bool Init() override;
    // The run time's "do" (a C++ keyword): the program's main loop.
    virtual void Do();
    virtual bool cleanup();
    virtual void Destroy();

    QString getsetting(const QString& tcSection, const QString& tcEntryName,
                       const QString& tuDefault = QString()) const;
    bool setsetting(const QString& tcSection, const QString& tcEntryName, const rt::Value& tuValue);

    QString getcaption() const;
    QString getinifile() const;
    QString getsystemsettingclass();
    QString getregistrykey() const;

    void showdevtoolbars();
    void releasedevtoolbars();
    void showsplash();
    void releasesplash();
    void showmenu();
    void showtoolbar();
    void releasetoolbar();
    void refreshmaintoolbar();
    void onshutdown();
    virtual void dologin();
    virtual void beforereadevents() {}
    void getpopupmenu(int tnBar);
    void getdatemenu(int tnBar);
    void textboxpopupmenu(int tnBar);
    // Remote data: nothing happens for local data. For remote data the remote database TARVO
    // of the folder "DBC Locations - Remote" / "TARVO" gives the connection template and the
    // remote view RV_CONNECT; the login comes from the credential provider that "Data
    // Settings" / "Remote Login" names (rt::CredentialProvider: "env:UIDVAR,PWDVAR" or
    // "file:PATH"), never from the settings file. Afterwards nconnhandle is the connection's
    // handle and cconnstring the connection string with an empty password clause. A login
    // another user's set-up keeps waiting ends the program with "Could not Login into the
    // system. Please retry after some time!", any other failure with "Error while connecting to
    // remote data". disconnectremotedata closes RV_CONNECT, the connection and the current
    // session's databases.
    virtual void connectremotedata();
    virtual void disconnectremotedata();
    int loadchildren() override;

    CSystemSetting* oSystemSetting = nullptr;
    QObject* oEnvironment() const;
    CToolbarCollection* oToolbars() const;
    CReferenceCollection* oForms() const;
    QObject* oPathTools() const;

    QString cmainmenuclass = QStringLiteral("MainMenu");
    QString cmaintoolbarclass = QStringLiteral("MainToolbar");
    QString csplashimage;
    QString cMessageClass = QStringLiteral("CMessage");
    QString ciconname;
    QString cinifile;
    QString cregistrykey;
    bool luseinifile = false;
    bool lallowsecurity = true;
    QString csecurityformclass;
    QString csecuritybarprompt;
    QString cmastlettdirwithpath;
    QString csysTarvodirwithpath = QStringLiteral("..\\COMMFILE\\");
    QString coldmainwindcaption;
    std::function<void()> coldonshutdown;
    QPointer<QObject> oMainToolbar;
    bool lpasswordfail = true;
    bool lisclean = false;
    bool lshowsplash = false;
    bool ldebugmode = false;
    bool llocaldata = true;
    QString cremotedatatype;
    std::optional<int> nconnhandle;
    QString cconnstring = QStringLiteral("DRIVER=SQL Server;SERVER=;UID=;PWD=;DATABASE=");
    bool ldatabasenotfound = false;
    bool lFilterpopup = false;
    // The number the calculator handed back when it last closed; none when it closed without
    // a result (no "="), so that the field it was opened from stays as it was.
    std::optional<double> ncalcresult;
    QString cuserid;
    QList<std::pair<QString, bool>> adevtoolbars;

    // Hand-over from an opener to the form it opens.
    QString cKeyFieldName, cKeyFieldValue, cFilterString, chavingstring, corderstring;
    QString clistcursordbfname, cpadname;
    bool ltop = true, lbottom = true;
    bool lDisplayOnly = false, lopenforminnewmode = false, lnavigationflag = false;
    // Set when a household goes to the housing product's full 50058 program, which then works
    // on the view data handed over.
    bool l58useviewdata = false;
    // The display-only hand-over belongs to the form class it is set for (cDisplayOnlyForm):
    // only that class opens for display only, and only that class passes the rights check for
    // it. Set without a class it applies to no form.
    QString cDisplayOnlyForm;
    void setdisplayonly(const QString& tcFormClass) {
        lDisplayOnly = true;
        cDisplayOnlyForm = tcFormClass.trimmed();
    }
    bool isdisplayonlyfor(const QString& tcFormClass) const {
        return lDisplayOnly && !cDisplayOnlyForm.isEmpty() &&
               cDisplayOnlyForm.compare(tcFormClass.trimmed(), Qt::CaseInsensitive) == 0;
    }
    void cleardisplayonly() {
        lDisplayOnly = false;
        cDisplayOnlyForm.clear();
    }
    bool lcanceled = false, lsavemakingstatement = false, lmodelform = false;
    QVariant uparameter1, uparameter2;
    // Hand-over of the field selection and query builder dialogs (an empty list has no items).
    QStringList aAvailableFields, aSelectedFields, aDataFields, adatasources;
    QString cdate = QStringLiteral("AMERICAN");

    // Rights filled at login; the master user passes every check.
    bool lmasteruser = false;
    RightsArray aForms, abuttons, apad, abar;
    // The report flags of the last login, by the report's place in the module's report list.
    QList<bool> aReport;
    // Set by a named login that failed: the session then has no right at all (neither the
    // previous user's nor the master's) until a login succeeds; only the forms of
    // anorightsforms open, so that the user can log in again or leave.
    bool lnorights = false;
    QStringList anorightsforms;
    // The forms of the user administration besides csecurityformclass: they open for the
    // master user (or a supervisor) alone, whatever the rights catalogue lists.
    QStringList asecurityforms;
    // Failed login attempts of this run, over every opening of the login dialog; set when they
    // reached the login's limit, which ends the run.
    int nfailedlogins = 0;
    bool lloginlimitreached = false;
    // Takes every right away: the state of a failed named login.
    virtual void revokerights();

private:
    std::unique_ptr<AppDataEnvHost> m_dataEnvHost;
    // Asks every open form to close; false at the first refusal.
    bool closeOpenForms();
};

// The application object of the run; null before the start-up program creates it.
extern CApplication* goApp;
