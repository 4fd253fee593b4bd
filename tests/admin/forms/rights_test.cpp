// The rights a real login loads, at work: the menu's bars, the main toolbar, the forms DoForm
// opens and the buttons of a form's toolbar; and rights strings that are broken give no right.
#include "loginfixture.h"

#include "forms/ctoolbar.h"
#include "forms/ctoolbarbutton.h"
#include "forms/maintoolbar.h"

namespace {

using namespace logintest;

struct Rights : LoginFixture {
    void SetUp() override {
        LoginFixture::SetUp();
        setPassword("ANALYST", "analyst pw");
        setPassword("SUPERVISOR", "supe pw");
    }
};

TEST_F(Rights, AMenuBarWhoseFormTheUserMayNotOpenIsRefused) {
    loginAs("analyst", "analyst pw");
    forgetShown();
    mainMenuSystem().bar(QStringLiteral("systemsetup"), 1)->trigger(); // User Preferences
    EXPECT_EQ(boxes(), QStringList{"Security restriction !"});
    EXPECT_FALSE(CBaseForm::activeform());
}

TEST_F(Rights, TheMainToolbarRefusesAWizardTheLoggedInUserHasNoRightTo) {
    setRights("mformint", "0111011001"); // no Velkar
    goApp->showtoolbar();
    auto* bar = qobject_cast<MainToolbar*>(goApp->oMainToolbar.data());
    ASSERT_TRUE(bar);
    loginAs("analyst", "analyst pw");
    ASSERT_FALSE(AllowedAccess("VelkarForm", 1));
    // Its buttons name no form, so the login hides none of them; the click is refused.
    EXPECT_FALSE(bar->button("cmdVelkar")->isHidden());
    forgetShown();
    bar->button("cmdVelkar")->click();
    EXPECT_EQ(boxes(), QStringList{"Security restriction !"});
}

TEST_F(Rights, TheUserAdministrationOpensForTheMasterUserAloneListedOrNot) {
    const struct {
        const char* form;
        bool listed;
    } forms[] = {{"UserEntryForm", true}, {"SecuritySetupForm", false}, {"RepoSecu", false}};
    setRights("mformint", "1111111111"); // the analyst's row even grants UserEntryForm
    loginAs("analyst", "analyst pw");
    for (const auto& f : forms) {
        SCOPED_TRACE(f.form);
        EXPECT_FALSE(AllowedAccess(f.form, 1));
        goApp->lDisplayOnly = true; // a display-only hand-over does not open it either
        EXPECT_FALSE(AllowedAccess(f.form, 1));
        goApp->lDisplayOnly = false;
    }
    forgetShown();
    EXPECT_EQ(DoForm("UserEntryForm"), QVariant(false)); // refused: the form did not run
    EXPECT_EQ(boxes(), QStringList{"Security restriction !"});
    loginAs("supervisor", "supe pw");
    for (const auto& f : forms) EXPECT_TRUE(AllowedAccess(f.form, 1)) << f.form;
}

TEST_F(Rights, AButtonTheUserHasNoRightToIsNotOnTheFormsToolbar) {
    setRights("mbtnint", "1011111111111"); // ChangePasswordEntryForm,cmdSave refused
    loginAs("analyst", "analyst pw");
    QStringList members;
    whileOpen([&] {
        CBaseForm* form = CBaseForm::activeform();
        members = form->toolbar()->membernames();
        form->release();
    });
    DoForm("ChangePasswordEntryForm");
    EXPECT_EQ(members, (QStringList{"cmdDiscard", "Separator4", "cmdExit"}));
}

struct BrokenString {
    const char* name;
    const char* mformint;
    // VELKARFORM, DRUMSEYFORM, HELMETUSEFORM, CHANGEPASSWORDENTRYFORM
    bool rights[4];
};

TEST_F(Rights, ABrokenRightsStringGivesNoRightWhereItIsBroken) {
    const BrokenString cases[] = {
        {"a character that is no flag", "1x11011001", {true, false, true, true}},
        {"a blank inside the string", "1 11011001", {true, false, true, true}},
        {"too short for the catalogue", "101", {true, false, true, false}},
        {"missing", "", {false, false, false, false}},
        {"broken into lines", "10\r\n11011001", {true, false, true, true}},
    };
    const char* forms[] = {"VelkarForm", "DrumseyForm", "HelmetUseForm", "ChangePasswordEntryForm"};
    for (const BrokenString& c : cases) {
        SCOPED_TRACE(c.name);
        setRights("mformint", c.mformint);
        loginAs("analyst", "analyst pw");
        ASSERT_FALSE(goApp->lnorights);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(AllowedAccess(forms[i], 1), c.rights[i]) << forms[i];
        EXPECT_TRUE(AllowedAccess("NotInTheCatalogue", 1)); // a name the catalogue lists not at all
    }
}

TEST_F(Rights, TheDecodedFlagsNeverReachTheCatalogueTables) {
    loginAs("analyst", "analyst pw");
    auto db = rt::Database::open(tarvo());
    for (const char* table : {"Menu", "Bar", "Pad", "FormMast", "FormDetail"}) {
        auto st = db->connection().prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE laccess").arg(table));
        ASSERT_TRUE(st->next());
        EXPECT_EQ(st->value(0, rt::FieldInfo{QString(), rt::Type::Integer}).toInt(), 0) << table;
    }
}

} // namespace
