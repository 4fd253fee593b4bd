// Every bar of the main menu that opens an administration form opens it, and the form closes
// again, without an error.
#include "loginfixture.h"

#include "admin/cdefaultsetupform.h"
#include "admin/changepasswordentryform.h"
#include "admin/userpreferenceform.h"
#include "forms/ctoolbar.h"
#include "forms/ctoolbarbutton.h"

namespace {

using namespace logintest;

// Holds a script ready, triggers a menu bar, and lets the script read the caption of the form that
// comes up and close it with that form's own button. The script has to be waiting first because
// the trigger runs the form's event loop; the checks after the trigger look at what the closed
// form left behind.
struct MenuForms : LoginFixture {};

TEST_F(MenuForms, EachAdministrationBarOpensItsForm) {
    const struct {
        const char* popup;
        int bar;
        const char* caption;
        std::function<void(CBaseForm*)> close;
    } bars[] = {
        {"file", 1, "Login Entry", [](CBaseForm* f) { dynamic_cast<PasswordForm*>(f)->cmdCancle->click(); }},
        {"file", 2, "Change Password",
         [](CBaseForm* f) { f->toolbar()->button("cmdExit")->clickcode(); }},
        {"systemsetup", 1, "Source Data Preferences",
         [](CBaseForm* f) { dynamic_cast<UserPreferenceForm*>(f)->cmdCancel->click(); }},
        {"systemsetup", 2, "Data Entry Options",
         [](CBaseForm* f) { dynamic_cast<cDefaultSetupForm*>(f)->cmdCancel->click(); }},
    };
    for (const auto& b : bars) {
        SCOPED_TRACE(b.caption);
        QString shown;
        // With no class named, whileOpen waits for a CBaseForm of any kind, so one script serves
        // every row of the table.
        whileOpen([&] {
            CBaseForm* f = CBaseForm::activeform();
            shown = f->caption();
            b.close(f);
        });
        EXPECT_NO_THROW(mainMenuSystem().bar(QString::fromLatin1(b.popup), b.bar)->trigger());
        // A bar that opens nothing leaves shown empty and fails here too.
        EXPECT_EQ(shown, b.caption);
        EXPECT_FALSE(CBaseForm::activeform());
        EXPECT_FALSE(goApp->lisclean);
        for (const QString& box : boxes()) EXPECT_FALSE(box.startsWith("System Error!")) << box.toStdString();
    }
}

} // namespace
