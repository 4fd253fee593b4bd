#pragma once
// The application object and the user's set-up for the form tests, without the start-up: a qv
// whose settings store is a settings file in a temporary folder (so that positions survive a
// "restart": a second FormsApp on the same file), the collections of open forms and toolbars,
// the main window with its menu bar, and the program's string tables from the run tree.
#include "core/app/mainmenusystem.h"
#include "core/app/qv.h"
#include "core/data/appdataenvhost.h"
#include "core/settings/cinifile.h"
#include "core/settings/csetup.h"
#include "platform/fs/paths.h"
#include "platform/object/modulelist.h"
#include "platform/ui/mainwindow.h"
#include "support/paths.h"

class FormsApp {
public:
    explicit FormsApp(const QString& iniFile) : m_folder(rt::fs::currentFolder()), host(app) {
        rt::fs::setCurrentFolder(testpaths::runDir());
        for (const char* lib : {"libs\\core.vcx", "libs\\ccontrls.vcx", "libs\\forms.vcx"})
            rt::loadedModules(rt::ModuleKind::ClassLibrary).load(QString::fromLatin1(lib));
        // The program's procedure files the forms need: the data environments and the housing
        // procedures with the field rules every entry form's save asks.
        for (const char* procs : {"progs\\cdataenv.prg", "progs\\hincprog.prg"})
            rt::loadedModules(rt::ModuleKind::ProcedureFile).load(QString::fromLatin1(procs));
        ini.Init(iniFile);
        app.cinifile = iniFile;
        app.oSystemSetting = &ini;
        app.add(QStringLiteral("oToolbars"), QStringLiteral("CToolbarCollection"));
        app.add(QStringLiteral("oForms"), QStringLiteral("CReferenceCollection"));
        goApp = &app;
        goSetup = &setup;
        DataEnvHost::install(&host);
        window.show();
        mainMenuSystem().definePopup(QStringLiteral("window"));
    }
    ~FormsApp() {
        mainMenuSystem().clear();
        DataEnvHost::install(nullptr);
        goSetup = nullptr;
        goApp = nullptr;
        app.oSystemSetting = nullptr;
        rt::fs::setCurrentFolder(m_folder);
    }
    FormsApp(const FormsApp&) = delete;
    FormsApp& operator=(const FormsApp&) = delete;

private:
    QString m_folder;

public:
    rt::ui::MainWindow window;
    qv app;
    CINIFile ini;
    CSetup setup;
    AppDataEnvHost host;
};
