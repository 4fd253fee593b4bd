#pragma once
// The program's application object made the way the start-up makes it, on a copy of the run
// tree, with the UI test doubles and a main window: for tests of what runs inside the program.
// The object goes (Destroy, then its children) when the fixture ends, and the modules, folder
// and search path are back as they were.
#include "core/app/capplication.h"
#include "core/settings/csetup.h"
#include "core/strings/stringtables.h"
#include "platform/object/classregistry.h"
#include "platform/object/modulelist.h"
#include "platform/ui/mainwindow.h"
#include "platform/ui/scriptedui.h"
#include "progs/startup.h"
#include "support/runtreecopy.h"

#include <gtest/gtest.h>
#include <memory>

struct AppFixture : ::testing::Test {
    std::unique_ptr<RunTreeCopy> tree = std::make_unique<RunTreeCopy>();
    rt::ui::ScriptedUi ui;
    std::unique_ptr<rt::ui::MainWindow> window = std::make_unique<rt::ui::MainWindow>();
    std::unique_ptr<CApplication> app;

    // Settings the test adds to QV.ini before the object is made.
    virtual QByteArray extraSettings() const { return {}; }

    void SetUp() override {
        if (!extraSettings().isEmpty()) tree->write("QV.ini", "\n" + extraSettings());
        ASSERT_TRUE(SetPath());
        auto object = rt::ClassRegistry::instance().create("qv");
        app.reset(qobject_cast<CApplication*>(object.release()));
        ASSERT_TRUE(app);
        ASSERT_TRUE(app->Init());
        goApp = app.get();
        app->dologin();
        ui.messageBox.forget();
        ui.beeper.forget();
    }
    void TearDown() override {
        if (app) app->Destroy();
        app.reset();
        delete goSetup;
        goSetup = nullptr;
        releaseStringTables();
        rt::loadedModules(rt::ModuleKind::ClassLibrary).clear();
        rt::loadedModules(rt::ModuleKind::ProcedureFile).clear();
        window.reset();
    }
};
