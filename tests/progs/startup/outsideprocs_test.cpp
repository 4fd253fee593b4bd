// The outside procedures of QVPROC, the screen lock and the search path the start-up sets.
#include "core/data/dataenvhost.h"
#include "core/procs/outsideprocs.h"
#include "core/procs/utility.h"
#include "platform/env/setcommand.h"
#include "platform/object/procedureregistry.h"
#include "platform/ui/form.h"
#include "support/appfixture.h"
#include "support/qt_print.h"

#include <QDir>
#include <QWidget>

namespace {

class WindowForm : public rt::ui::Form {
public:
    explicit WindowForm(bool consent) : consent(consent) { window.resize(200, 100); }
    bool initForm(const std::optional<QVariant>&) override { return true; }
    void showForm() override { window.show(); }
    bool queryUnload() override { return consent; }
    void releaseForm() override { window.hide(); }
    QWidget* formWindow() const override { return const_cast<QWidget*>(&window); }
    bool consent;
    QWidget window;
};

using OutsideProcs = AppFixture;

TEST_F(OutsideProcs, CloseAllFormsClosesUntilAFormRefuses) {
    WindowForm a(true), b(false), c(true);
    for (WindowForm* f : {&a, &b, &c}) f->showForm();
    EXPECT_FALSE(rt::ProcedureRegistry::instance().call("closeallforms").toBool());
    EXPECT_FALSE(a.window.isVisible());
    EXPECT_TRUE(b.window.isVisible());
    EXPECT_TRUE(c.window.isVisible());
    EXPECT_FALSE(rt::ui::Form::isOpen(&a));
    b.consent = true;
    EXPECT_TRUE(CloseAllForms());
    EXPECT_FALSE(c.window.isVisible());
}

TEST_F(OutsideProcs, CascadeFormsStepsTheWindowsFromTheMainWindowsCorner) {
    WindowForm a(true), b(true);
    a.showForm();
    b.showForm();
    CascadeForms();
    const QPoint corner = window->geometry().topLeft();
    EXPECT_EQ(a.window.pos(), corner + QPoint(24, 24));
    EXPECT_EQ(b.window.pos(), corner + QPoint(48, 48));
}

TEST_F(OutsideProcs, GetControlValueReadsTheControlValuesSection) {
    EXPECT_EQ(GetControlValue("FILTERNOTPOPUPS", ".F."), ".F.");
    goApp->setsetting("Control Values", "FILTERNOTPOPUPS", rt::Value(".T."));
    EXPECT_EQ(GetControlValue("FILTERNOTPOPUPS", ".F."), ".T.");
    goApp->dologin();
    EXPECT_TRUE(goApp->lFilterpopup);
}

TEST_F(OutsideProcs, LockScreenLocksTheActiveFormOrElseTheMainWindow) {
    LockScreen(true);
    EXPECT_TRUE(window->isRedrawLocked());
    LockScreen(false);
    EXPECT_FALSE(window->isRedrawLocked());
    WindowForm form(true);
    EXPECT_TRUE(FormIsObject());
    LockScreen(true);
    EXPECT_FALSE(form.window.updatesEnabled());
    EXPECT_FALSE(window->isRedrawLocked());
    LockScreen(false);
    EXPECT_TRUE(form.window.updatesEnabled());
}

TEST_F(OutsideProcs, TheSearchPathTakesCustomAndTheSharedFolderWhenTheyExist) {
    const QString standard = "PROGS, FORMS, LIBS, MENUS, DATA, OTHER, REPORTS, INCLUDE, HELP, BITMAPS, METADATA";
    EXPECT_EQ(rt::env::get("PATH"), "..\\..\\COMMON30\\UTILS,..\\..\\COMMON30\\INCLUDE," + standard);
    const QString parent = QFileInfo(tree->path()).path();
    QDir().mkpath(tree->file("CUSTOM"));
    QDir().mkpath(parent + "/COMMFILE/PROCLIB");
    ASSERT_TRUE(SetPath());
    EXPECT_EQ(rt::env::get("PATH"), "..\\..\\COMMON30\\UTILS,..\\..\\COMMON30\\INCLUDE,CUSTOM," + parent +
                                        "\\COMMFILE\\PROCLIB," + standard);
    EXPECT_EQ(rt::env::get("DEFAULT"), tree->path());
}

TEST_F(OutsideProcs, TheDataEnvironmentsReachTheApplicationThroughItsHost) {
    ASSERT_NE(DataEnvHost::application(), nullptr);
    EXPECT_EQ(DataEnvHost::application()->getsetting("Data Settings", "Use Local Data", "NO"), "YES");
    EXPECT_EQ(DataEnvHost::application()->getAppString("APPCLASS"), "qv");
    DataEnvHost::application()->setDatabaseNotFound(true);
    EXPECT_TRUE(goApp->ldatabasenotfound);
    app->Destroy();
    app.reset();
    EXPECT_EQ(DataEnvHost::application(), nullptr);
}

} // namespace
