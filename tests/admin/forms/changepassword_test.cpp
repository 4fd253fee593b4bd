// File > Change Login Password: the logged-in user's new password is stored as a salted hash,
// the login then takes it and no longer the old one, and a change that writes nothing says so.
#include "loginfixture.h"

#include "admin/changepasswordentryform.h"
#include "forms/ctoolbar.h"
#include "forms/ctoolbarbutton.h"

namespace {

using namespace logintest;

// A known old password is set for ANALYST, and the tests then drive the real menu bar and form.
// Each test logs in or stays without a login, change() types, saves and leaves the form, and the
// stored result is read back from the user row with userField. What the form showed is copied into
// shownUser, members and boxesEmpty while it is open, so these hold only the values of the latest
// change().
struct ChangePassword : LoginFixture {
    void SetUp() override {
        LoginFixture::SetUp();
        setPassword("ANALYST", "old pw");
    }
    // File > Change Login Password: the two boxes typed, Save clicked, the form closed; the
    // status code of the save.
    int change(const QString& password, const QString& confirmed) {
        // 1 is neither code the tests expect (0 for a save, -3 for a refusal), so a script that
        // never ran fails the test.
        int code = 1;
        // The script has to be handed over before the menu bar is triggered, because it runs while
        // the form is open. It writes to the locals of this method by reference.
        whileOpen<ChangePasswordEntryForm>([&] {
            auto* form = dynamic_cast<ChangePasswordEntryForm*>(CBaseForm::activeform());
            shownUser = form->txtUserId->text().trimmed();
            members = form->toolbar()->membernames();
            type(form->txtNewPassword, password);
            type(form->txtRepeatPassword, confirmed);
            code = form->toolbar()->button("cmdSave")->clickcode();
            // Read after the save and before cmdExit, so it tells what the save did to the boxes
            // and not what closing did.
            boxesEmpty = form->txtNewPassword->text().isEmpty() && form->txtRepeatPassword->text().isEmpty();
            form->toolbar()->button("cmdExit")->clickcode();
        });
        mainMenuSystem().bar(QStringLiteral("file"), 2)->trigger();
        return code;
    }
    QString shownUser;
    QStringList members;
    bool boxesEmpty = false;
};

TEST_F(ChangePassword, TheNewPasswordIsStoredAsAnArgon2idHashAndTheLoginTakesIt) {
    loginAs("analyst", "old pw");
    forgetShown();
    // Both boxes get the same text with blanks and capitals. The login further down passes in
    // small letters without blanks, so neither counts for the stored password.
    EXPECT_EQ(change("  New Secret ", "  New Secret "), 0);
    EXPECT_EQ(shownUser, "ANALYST");
    EXPECT_EQ(members, (QStringList{"cmdDiscard", "cmdSave", "Separator4", "cmdExit"}));
    EXPECT_TRUE(notices().contains("Now Password changed ...!"));
    EXPECT_TRUE(boxesEmpty);
    const QString stored = userField("ANALYST", "cuserpass");
    // Only the start can be compared: an encoded Argon2 hash begins with its variant and version,
    // while the salt makes the rest differ from one save to the next.
    EXPECT_TRUE(stored.startsWith("$argon2id$v=19$")) << stored.toStdString();
    EXPECT_FALSE(stored.contains("Secret", Qt::CaseInsensitive));

    forgetShown();
    loginAs("analyst", "old pw");
    EXPECT_EQ(notices(), QStringList{"Incorrect Password! Try Again."});
    forgetShown();
    loginAs("ANALYST", "new secret"); // in any case, blanks around it
    EXPECT_EQ(notices(), QStringList());
    EXPECT_EQ(goApp->cuserid, "ANALYST");
}

struct Refused {
    const char* name;
    const char* password;
    const char* confirmed;
    const char* message;
};

TEST_F(ChangePassword, BoxesThatDifferOrAreEmptyChangeNothing) {
    const Refused cases[] = {
        {"boxes that differ", "new pw", "new pw2", "The New and Confirmed password do not match. Please type again."},
        {"letter case counts between the boxes", "new pw", "NEW PW",
         "The New and Confirmed password do not match. Please type again."},
        {"both empty", "", "", "The password cannot be empty. Please type a password."},
    };
    loginAs("analyst", "old pw");
    // Because of the salt, even saving the same password again would give another text. An
    // unchanged value therefore shows that the row was not written.
    const QString before = userField("ANALYST", "cuserpass");
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.name);
        forgetShown();
        EXPECT_EQ(change(c.password, c.confirmed), -3);
        EXPECT_EQ(boxes(), QStringList{c.message});
        EXPECT_TRUE(notices().contains("NOT SAVED"));
        EXPECT_FALSE(notices().contains("Now Password changed ...!"));
        EXPECT_EQ(userField("ANALYST", "cuserpass"), before);
    }
}

TEST_F(ChangePassword, WithoutAUserLoggedInByNameTheChangeReachesNoRowAndSaysSo) {
    // Before any login the program runs as the master user, who has no user row.
    forgetShown();
    EXPECT_EQ(change("new pw", "new pw"), -3);
    EXPECT_TRUE(shownUser.isEmpty());
    EXPECT_EQ(boxes(), QStringList{"No user is logged in by name: the password was not changed."});
    EXPECT_FALSE(notices().contains("Now Password changed ...!"));
    EXPECT_EQ(userField("SUPERVISOR", "cuserpass"), "");
}

TEST_F(ChangePassword, TheChangeLogNotesAChangedPasswordWithoutEitherStoredForm) {
    // This has to come before the login, which reads the setting into lkeeplogtrack.
    sql("UPDATE SysValue SET cvalue = 'Y' WHERE ckey = 'KEEP_LOG_TRACK'");
    loginAs("analyst", "old pw");
    ASSERT_TRUE(happ()->lkeeplogtrack);
    const QString old = userField("ANALYST", "cuserpass");
    EXPECT_EQ(change("new pw", "new pw"), 0);
    const QString now = userField("ANALYST", "cuserpass");
    // Only if a new hash was really written does its absence from the log mean anything.
    ASSERT_NE(old, now);
    auto db = rt::Database::open(tree->file("DATA/LOGFILE.DBC"));
    auto st = db->connection().prepare(
        "SELECT cfield, caction, cuserid, moldvalue, mnewvalue FROM LogFile");
    // One field description serves all five columns, since each is read as text.
    const rt::FieldInfo memo{QString(), rt::Type::Memo};
    QStringList fields;
    while (st->next()) {
        const QString field = st->value(0, memo).toString().trimmed();
        fields << field;
        const QString before = st->value(3, memo).toString(), after = st->value(4, memo).toString();
        // Both values of every logged row are checked, so a hash noted under another field name
        // fails too.
        EXPECT_FALSE(before.contains("$argon2id$")) << field.toStdString();
        EXPECT_FALSE(after.contains("$argon2id$")) << field.toStdString();
        if (field.compare("cuserpass", Qt::CaseInsensitive) == 0) {
            EXPECT_EQ(st->value(1, memo).toString().trimmed(), "C");
            EXPECT_EQ(st->value(2, memo).toString().trimmed(), "ANALYST");
            EXPECT_TRUE(before.trimmed().isEmpty());
            EXPECT_TRUE(after.trimmed().isEmpty());
        }
    }
    // An empty log would pass the loop without a single check; this makes sure the change was
    // noted.
    EXPECT_TRUE(fields.contains("cuserpass", Qt::CaseInsensitive))
        << fields.join(",").toStdString();
}

} // namespace
