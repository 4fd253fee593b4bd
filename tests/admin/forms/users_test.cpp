// The user form and the rights set-up, driven through their widgets and toolbars by the master
// user: what a save, a delete and the rights set-up write into the housing database.
#include "loginfixture.h"

#include "admin/csecuritysetup.h"
#include "admin/reposecu.h"
#include "admin/userentryform.h"
#include "controls/cbuttoncontainer.h"
#include "core/basecontrols/ccheckbox.h"
#include "core/basecontrols/ccombobox.h"
#include "core/basecontrols/cimage.h"
#include "core/basecontrols/clabel.h"
#include "core/basecontrols/clistbox.h"
#include "platform/data/datasession.h"
#include "platform/ui/messageboxstyle.h"
#include "forms/ctoolbar.h"
#include "forms/ctoolbarbutton.h"

namespace {

using namespace logintest;

// The helpers press the user form's own controls, while rightsOf looks at the database through a
// connection of its own. Inside the forms users are found by key: the supervisor is 000001 and the
// analyst 000002. The user form opens on the supervisor, so one cmdNext leads to the analyst.
struct Users : LoginFixture {
    // The rights row of a user (by user id) as the database holds it: memo -> text.
    QHash<QString, QString> rightsOf(const QString& userid) {
        // UserAcc keeps the user's key from UserMast.cid in its cuserid, while the caller passes
        // the login id from UserMast.cuserid; the join leads from one to the other. Without a row
        // the result holds only "rows" = "0", and every other name reads as empty text.
        QHash<QString, QString> out;
        auto db = rt::Database::open(tarvo());
        auto st = db->connection().prepare(
            "SELECT a.mmenuint, a.mpadint, a.mbarint, a.mformint, a.mbtnint, a.mrepint, a.cmodule FROM UserAcc a "
            "JOIN UserMast u ON trim(u.cid) = trim(a.cuserid) WHERE trim(u.cuserid) = ?");
        st->bind(1, rt::Value(userid));
        const rt::FieldInfo memo{QString(), rt::Type::Memo};
        int rows = 0;
        while (st->next()) {
            ++rows;
            const char* names[] = {"mmenuint", "mpadint", "mbarint", "mformint", "mbtnint", "mrepint", "cmodule"};
            for (int i = 0; i < 7; ++i) out[names[i]] = st->value(i, memo).toString().trimmed();
        }
        // With several rows the texts of the last one read would win, so a test looks at "rows" as
        // well to be sure there is just one.
        out["rows"] = QString::number(rows);
        return out;
    }
    // DoForm("UserEntryForm") with a script run while it is open; the form is closed afterwards.
    void onUserForm(const std::function<void(UserEntryForm&)>& script) {
        // If the form is refused, the script never runs and its checks would pass unseen; this
        // flag turns that into a failure.
        bool ran = false;
        whileOpen<UserEntryForm>([&] {
            auto* f = dynamic_cast<UserEntryForm*>(CBaseForm::activeform());
            ran = true;
            script(*f);
            // The script may have closed the form already, so the pointer is only compared here
            // and used just when the form is still the active one.
            if (CBaseForm::activeform() == f) f->release();
        });
        DoForm("UserEntryForm");
        EXPECT_TRUE(ran);
    }
    // Presses a toolbar button by name and hands back its code. The tests below see 0 for a step
    // that was carried out and -3 for a refused save or delete. A missing button fails the check
    // and gives 1, so the script can go on without a null pointer.
    static int toolbar(CBaseForm& f, const char* name) {
        ctoolbarbutton* b = f.toolbar()->button(QString::fromLatin1(name));
        EXPECT_TRUE(b) << name;
        return b ? b->clickcode() : 1;
    }
    static void fill(UserEntryForm& f, const char* id, const char* name, const char* pw, const char* confirm) {
        type(f.txtUserId, id);
        type(f.txtName, name);
        type(f.txtPassword, pw);
        type(f.txtConfirm, confirm);
    }
    // A name that is not in the list gives index -1, which leaves nothing chosen; the new user
    // would then be saved without a basis.
    static void chooseBasedOn(UserEntryForm& f, const char* name) {
        f.cboBasedOn->setCurrentIndex(f.cboBasedOn->findText(QString::fromLatin1(name)));
    }
};

// The analyst loses the first form flag beforehand, so the copied strings differ from a plain
// grant of everything and the new user's login can show the refusal.
TEST_F(Users, ANewUserBasedOnAnotherGetsHisStringsAndLogsInWithHisPassword) {
    setRights("mformint", "0111011001");
    const QHash<QString, QString> analyst = rightsOf("ANALYST");
    onUserForm([&](UserEntryForm& f) {
        EXPECT_EQ(f.toolbar()->membernames().last(), "cmdSecurity");
        EXPECT_EQ(toolbar(f, "cmdNew"), 0);
        EXPECT_TRUE(f.cboBasedOn->isVisibleTo(&f));
        EXPECT_TRUE(f.chkSupAccess->isEnabled());
        // The two are the supervisor and the analyst.
        EXPECT_EQ(f.cboBasedOn->count(), 2); // the stored users, not the new one
        fill(f, "mary", "Mary Ames", "Mary Pw", "Mary Pw");
        // The list shows user names, not login ids, so the analyst is chosen by his name.
        chooseBasedOn(f, "Traffic Safety Analyst");
        EXPECT_EQ(toolbar(f, "cmdSave"), 0);
        EXPECT_FALSE(f.chkSupAccess->isEnabled()); // only while a user is added
        EXPECT_FALSE(f.cboBasedOn->isVisibleTo(&f));
    });
    // The password is stored as an Argon2id hash string, never as the typed text.
    EXPECT_TRUE(userField("mary", "cuserpass").startsWith("$argon2id$"));
    QHash<QString, QString> mary = rightsOf("mary");
    EXPECT_EQ(mary["rows"], "1");
    EXPECT_EQ(mary["cmodule"], "QV");
    for (const char* memo : {"mmenuint", "mpadint", "mbarint", "mformint", "mbtnint", "mrepint"})
        EXPECT_EQ(mary[memo], analyst[memo]) << memo;
    // The id was saved as "mary" and the password as "Mary Pw"; the login with "MARY" and "mary
    // pw" must still succeed, so case counts in neither.
    loginAs("MARY", "mary pw");
    EXPECT_EQ(goApp->cuserid, "MARY");
    // The first flag of 0111011001 belongs to VelkarForm and came over from the analyst.
    EXPECT_FALSE(AllowedAccess("VelkarForm", 1));
}

// Sue has a basis chosen before she is made a supervisor, and Tom has none at all. Both must end
// with one rights row of zeros, so a basis chosen earlier may not leak into a supervisor's
// strings.
TEST_F(Users, ASupervisorOrAUserWithoutBasisGetsNoRightByDefault) {
    const struct {
        const char* id;
        bool supervisor;
        const char* basedOn; // nullptr: none chosen
    } cases[] = {{"SUE", true, "Traffic Safety Analyst"}, {"TOM", false, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        onUserForm([&](UserEntryForm& f) {
            toolbar(f, "cmdNew");
            fill(f, c.id, c.id, "pw", "pw");
            if (c.basedOn) chooseBasedOn(f, c.basedOn);
            if (c.supervisor) {
                // The tick comes after the choice of the basis on purpose, because it hides that
                // list together with the security button.
                QTest::mouseClick(f.chkSupAccess, Qt::LeftButton, {}, QPoint(4, f.chkSupAccess->height() / 2));
                EXPECT_FALSE(f.cboBasedOn->isVisibleTo(&f));
                EXPECT_FALSE(f.toolbar()->memberaction("cmdSecurity")->isVisible());
            }
            EXPECT_EQ(toolbar(f, "cmdSave"), 0);
        });
        const QHash<QString, QString> r = rightsOf(c.id);
        EXPECT_EQ(r["rows"], "1");
        // The strings are full length even when nothing is granted: one zero for each of 10 forms,
        // 13 buttons, 12 menu rows and 2 reports.
        EXPECT_EQ(r["mformint"], "0000000000");
        EXPECT_EQ(r["mbtnint"], QString(13, '0'));
        EXPECT_EQ(r["mmenuint"], QString(12, '0'));
        EXPECT_EQ(r["mrepint"], "00");
        // The flag may read back as "1" or as "T"; both count as set.
        EXPECT_EQ(userField(c.id, "lsupaccess") == "1" || userField(c.id, "lsupaccess") == "T", c.supervisor);
    }
}

TEST_F(Users, AUserIdGivenAlreadyIsRefusedAsTheLoginComparesIt) {
    // Counts the users whose id matches once both sides are trimmed and upper-cased: "  Analyst "
    // becomes "ANALYST" and so finds the analyst. The comparison is made here and not in SQL, so
    // it does not depend on the database's own rules for text.
    auto holders = [this](const char* id) {
        auto db = rt::Database::open(tarvo());
        auto st = db->connection().prepare("SELECT cuserid FROM UserMast");
        int n = 0;
        while (st->next())
            if (st->value(0, rt::FieldInfo{QString(), rt::Type::Character})
                    .toString()
                    .trimmed()
                    .toUpper() == QString::fromLatin1(id).trimmed().toUpper())
                ++n;
        return n;
    };
    // The same id exactly, in lower case and with blanks around it, then the id of the other user.
    for (const char* id : {"ANALYST", "analyst", "  Analyst ", "supervisor"}) {
        SCOPED_TRACE(id);
        forgetShown();
        onUserForm([&](UserEntryForm& f) {
            toolbar(f, "cmdNew");
            fill(f, id, "Someone Else", "pw", "pw");
            EXPECT_EQ(toolbar(f, "cmdSave"), -3);
            ASSERT_EQ(boxes().size(), 1);
            EXPECT_TRUE(boxes().first().contains("is already given to another user"))
                << boxes().first().toStdString();
            // The refused record is dropped before the form is closed, so that no unsaved user is
            // left in it.
            toolbar(f, "cmdDiscard");
        });
        EXPECT_EQ(holders(id), 1);
    }
    // A user saved again keeps his own id, and a new id is taken.
    onUserForm([&](UserEntryForm& f) {
        // Saving the analyst again must not count his own record as another holder of the id.
        toolbar(f, "cmdNext");
        ASSERT_EQ(f.txtUserId->text().trimmed(), "ANALYST");
        type(f.txtName, "Renamed Analyst");
        EXPECT_EQ(toolbar(f, "cmdSave"), 0);
        toolbar(f, "cmdNew");
        fill(f, "analyst2", "Second Analyst", "pw", "pw");
        EXPECT_EQ(toolbar(f, "cmdSave"), 0);
    });
    EXPECT_EQ(userField("ANALYST", "cusername"), "Renamed Analyst");
    EXPECT_EQ(holders("analyst2"), 1);
}

// Two things are held together here: a refused pair of passwords must not be stored, and it must
// not hinder the next save of the same user either.
TEST_F(Users, PasswordsThatDifferRefuseTheSaveAndAnUntouchedPasswordIsKept) {
    setPassword("ANALYST", "analyst pw");
    // Taken before the form opens and compared at the end, to show that neither save touched the
    // password.
    const QString stored = userField("ANALYST", "cuserpass");
    onUserForm([&](UserEntryForm& f) {
        toolbar(f, "cmdNext"); // ANALYST
        ASSERT_EQ(f.txtUserId->text().trimmed(), "ANALYST");
        EXPECT_TRUE(f.toolbar()->button("cmdSecurity")->isEnabled());
        type(f.txtPassword, "one");
        type(f.txtConfirm, "two");
        forgetShown();
        EXPECT_EQ(toolbar(f, "cmdSave"), -3);
        EXPECT_EQ(boxes(), QStringList{"Password does not match"});
        // Only the name is typed after the refusal, yet this save succeeds and the old hash stays.
        // The mismatched "one" and "two" must therefore be gone from the form's data by then.
        type(f.txtName, "Renamed Analyst");
        EXPECT_EQ(toolbar(f, "cmdSave"), 0);
        toolbar(f, "cmdTop");
        EXPECT_TRUE(f.txtPassword->text().isEmpty());
        EXPECT_FALSE(f.toolbar()->button("cmdSecurity")->isEnabled()); // on the supervisor
    });
    EXPECT_EQ(userField("ANALYST", "cusername"), "Renamed Analyst");
    EXPECT_EQ(userField("ANALYST", "cuserpass"), stored);
    EXPECT_EQ(rightsOf("ANALYST")["rows"], "1"); // his row was there: none added
}

TEST_F(Users, TheLastSupervisorStaysAndADeletedUserTakesHisRightsRowsWithHim) {
    onUserForm([&](UserEntryForm& f) {
        forgetShown();
        // The answer has to wait in the queue before the button is pressed, since deleting asks
        // within the press.
        ui.messageBox.queueAnswer(rt::ui::answer::Yes);
        EXPECT_EQ(toolbar(f, "cmdDelete"), -3);
        // Only the last box is compared, because the question about the delete may come before it.
        EXPECT_EQ(boxes().last(), "There must be one supervisor in the system");
        toolbar(f, "cmdNext");
        ui.messageBox.queueAnswer(rt::ui::answer::Yes);
        // The code is checked loosely here; what proves the delete are the database checks after
        // the form has closed.
        EXPECT_GE(toolbar(f, "cmdDelete"), -4);
    });
    EXPECT_EQ(userField("SUPERVISOR", "cid"), "000001");
    EXPECT_EQ(userField("ANALYST", "cid"), "<none>");
    auto db = rt::Database::open(tarvo());
    // The rows are counted by key and not through rightsOf, whose join needs the user's UserMast
    // record: for a deleted user it would find nothing even if his rights rows had stayed behind.
    auto st = db->connection().prepare("SELECT COUNT(*) FROM UserAcc WHERE cuserid = '000002'");
    ASSERT_TRUE(st->next());
    EXPECT_EQ(st->value(0, rt::FieldInfo{QString(), rt::Type::Integer}).toInt(), 0);
}

// A refused save must not leave a prepared rights row in the form, or the next save would store
// two. With the table emptied first, Kim's row can only come from these saves.
TEST_F(Users, ARefusedFirstSaveOfANewUserLeavesOneRightsRowAfterTheSecond) {
    sql("DELETE FROM UserAcc");
    onUserForm([&](UserEntryForm& f) {
        toolbar(f, "cmdNew");
        fill(f, "KIM", "Kim", "a", "b");
        EXPECT_EQ(toolbar(f, "cmdSave"), -3);
        type(f.txtPassword, "pw");
        type(f.txtConfirm, "pw");
        EXPECT_EQ(toolbar(f, "cmdSave"), 0);
        EXPECT_EQ(toolbar(f, "cmdSave"), 0); // a later save of the user adds none
    });
    EXPECT_EQ(rightsOf("KIM")["rows"], "1");
}

// The set-up works on a stored rights row, so the user has to be saved before it opens. The script
// never presses cmdSave; the row found at the end shows that editsecurity saved the new user
// itself.
TEST_F(Users, EditSecurityNeedsAnIdAndANameAndOpensTheSetUpForTheSavedUser) {
    onUserForm([&](UserEntryForm& f) {
        toolbar(f, "cmdNew");
        forgetShown();
        EXPECT_FALSE(f.editsecurity());
        // This message is read from notices(), not from the message boxes.
        EXPECT_EQ(notices(), QStringList{"User ID, or User Name cannot be blank ..."});
        fill(f, "LEE", "Lee", "pw", "pw");
        QString caption;
        // The second script has to be in place before editsecurity() is called, since the set-up
        // opens inside that call and is closed by the script. Its caption is copied out, as the
        // form is gone afterwards.
        whileOpen<csecuritysetup>([&] {
            auto* setup = dynamic_cast<csecuritysetup*>(CBaseForm::activeform());
            caption = setup->caption();
            setup->cmdExit->click();
        });
        EXPECT_TRUE(f.editsecurity());
        EXPECT_EQ(caption, "Security For Lee");
    });
    EXPECT_EQ(rightsOf("LEE")["rows"], "1");
}

// A rights set-up that did not run leaves the user form's rights as it read them.
TEST_F(Users, ARefusedSetUpReadsNoRightsAgain) {
    onUserForm([&](UserEntryForm& f) {
        toolbar(f, "cmdNext"); // ANALYST
        ASSERT_EQ(f.txtUserId->text().trimmed(), "ANALYST");
        // The cursor belongs to the form's own data session, so it shows the rights as the form
        // read them and not what the database holds by now.
        rt::Cursor* rights = f.datasession().cursor("v_UserAcc");
        ASSERT_TRUE(rights);
        // The row is looked up anew at each call, as a toolbar action in between may have moved
        // the cursor.
        const auto analystForms = [&] {
            rights->locate([](const rt::RowView& r) { return r.value("cuserid").toString().trimmed() == "000002"; });
            return rights->value("mformint").toString().trimmed();
        };
        const QString before = analystForms();
        // This goes straight to the database behind the open form. If the form read its rights
        // again, the zeros would appear in its cursor.
        setRights("mformint", "0000000000"); // changed elsewhere meanwhile
        goApp->lmasteruser = false;          // and the set-up is no longer this user's
        forgetShown();
        toolbar(f, "cmdSecurity");
        // The flag is set back before the checks, so that the rest of the run has the master user
        // again.
        goApp->lmasteruser = true;
        EXPECT_EQ(boxes(), QStringList{"Security restriction !"});
        EXPECT_EQ(analystForms(), before);
        // Had the analyst's flags been all zeros from the start, the comparison above could not
        // tell a second reading from none.
        EXPECT_NE(before, "0000000000");
    });
}

// These tests open the rights set-up directly, without the user form, and pass the analyst's key
// as the parameter that names the user.
struct SetUp : Users {
    // DoForm("SecuritySetupForm", the analyst's key) with a script run while it is open.
    void onSetUp(const std::function<void(csecuritysetup&)>& script) {
        whileOpen<csecuritysetup>([&] {
            auto* f = dynamic_cast<csecuritysetup*>(CBaseForm::activeform());
            script(*f);
            // A script that saved has closed the form already; otherwise Exit closes it here.
            if (CBaseForm::activeform() == f) f->cmdExit->click();
        });
        DoForm("SecuritySetupForm", QVariant("000002"));
    }
    // Rows are matched by the end of their text, because lower menu levels are indented with dots,
    // as in "....................User Preferences". The first match counts. The row is made
    // current before DblClick(), which takes no row of its own. A name that is not found fails the
    // test.
    static void doubleClickMenu(csecuritysetup& f, const QString& name) {
        for (int i = 0; i < f.lstMenu->count(); ++i)
            if (f.lstMenu->item(i)->text().trimmed().endsWith(name)) {
                f.lstMenu->setCurrentRow(i);
                f.lstMenu->DblClick();
                return;
            }
        ADD_FAILURE() << "no menu row " << name.toStdString();
    }
    // The mark's picture is what tells the state: any file other than yes.bmp counts as no.
    static bool yes(const cbuttoncontainer* tile) { return tile->markfile().endsWith("yes.bmp"); }
};

// The three ways to change a right are used in turn: a double click on a menu row, a click on a
// toolbar tile, and a click on a button tile of a form. After each the other views must follow,
// and one Save then writes them all.
TEST_F(SetUp, AMenuRowItsFormAndItsToolbarTileTurnTogetherAndSaveWritesEveryString) {
    onSetUp([&](csecuritysetup& f) {
        EXPECT_EQ(f.caption(), "Security For Traffic Safety Analyst");
        ASSERT_EQ(f.lstMenu->count(), 12);
        EXPECT_EQ(f.lstMenu->item(4)->text().trimmed(), "....................User Preferences");
        EXPECT_TRUE(yes(f.amenutiles[0]));
        EXPECT_TRUE(f.amenutiles[4]->isVisibleTo(&f));
        EXPECT_FALSE(f.amenutiles[5]->isVisibleTo(&f));
        doubleClickMenu(f, "Velkar");
        EXPECT_FALSE(yes(f.amenutiles[0]));
        // The set-up also moves on to the form behind the clicked row, so its access box and
        // button tiles are the ones shown next.
        EXPECT_EQ(f.ccurrentform, "000001");
        EXPECT_FALSE(f.chkFormAccess->isChecked());
        // Tile 2 (Drumsey) turns its menu row and its form.
        f.amenutiles[1]->cmdButton->click();
        EXPECT_FALSE(yes(f.amenutiles[1]));
        EXPECT_EQ(f.ccurrentform, "000002");
        // The Change Password form's buttons: Save turned off on its tile.
        doubleClickMenu(f, "Change Login Password"); // its form off too
        // The form has three buttons, so the tiles 0 to 2 are shown and tile 3 is hidden.
        ASSERT_TRUE(f.aformtiles[1]->isVisibleTo(&f));
        EXPECT_FALSE(f.aformtiles[3]->isVisibleTo(&f)); // three buttons
        EXPECT_EQ(f.aformtiles[1]->lblButton->text(), "Save");
        f.aformtiles[1]->imgbutton->setFocus();
        // The click goes to the tile's label, not to its button: the label has to turn the mark
        // too.
        QTest::mouseClick(f.aformtiles[1]->lblButton, Qt::LeftButton);
        EXPECT_FALSE(yes(f.aformtiles[1]));
        f.cmdSave->click();
        EXPECT_FALSE(f.isVisible());
    });
    const QHash<QString, QString> r = rightsOf("ANALYST");
    // The stored string was 111101111111 before. The three rows turned off here clear the flags 3,
    // 10 and 11; flag 5 was off already and stays so.
    EXPECT_EQ(r["mmenuint"], "110101111001");
    // The flags 1 and 2 are Velkar and Drumsey, with the keys 000001 and 000002, and flag 3 is the
    // helmet form, which nobody touched.
    EXPECT_EQ(r["mformint"], "0010011001");
    EXPECT_EQ(r["mbtnint"], "1011111111111"); // every button of every form, whichever the tiles show
    EXPECT_EQ(r["mbarint"], "10111011001111"); // the bars follow their menu rows
    EXPECT_EQ(r["mpadint"], "11111");
    EXPECT_EQ(r["mrepint"], "11"); // the reports were not opened
    setPassword("ANALYST", "pw");
    loginAs("analyst", "pw");
    EXPECT_FALSE(AllowedAccess("VelkarForm", 1));
    // With 2 as the second argument the name is a form and its button, joined by a comma; with 1
    // it is a form alone.
    EXPECT_FALSE(AllowedAccess("ChangePasswordEntryForm,cmdSave", 2));
    EXPECT_TRUE(AllowedAccess("HelmetUseForm", 1));
}

TEST_F(SetUp, TheAccessBoxTurnsTheFirstMenuRowOfItsFormAndDiscardShowsTheStoredFlags) {
    onSetUp([&](csecuritysetup& f) {
        // Setting the index is followed by an explicit formchosen(), so the form's rows are loaded
        // whether or not a choice made by code counts as one by the user.
        f.cboFormCaption->setCurrentIndex(f.cboFormCaption->findText("Data Entry Options"));
        f.formchosen();
        ASSERT_EQ(f.ccurrentform, "000006");
        EXPECT_TRUE(f.chkFormAccess->isChecked());
        QTest::mouseClick(f.chkFormAccess, Qt::LeftButton, {}, QPoint(4, f.chkFormAccess->height() / 2));
        EXPECT_TRUE(f.lstMenu->item(5)->icon().cacheKey() != 0);
        rt::Cursor* menu = f.datasession().cursor("v_Menu");
        // Cursor rows count from 1 and list rows from 0, so row 6 here and item 5 above are the
        // same menu row.
        EXPECT_FALSE(menu->valueAt(6, menu->fieldIndex("laccess")).toBool());
        f.cmdDiscard->click();
        EXPECT_TRUE(menu->valueAt(6, menu->fieldIndex("laccess")).toBool());
        EXPECT_TRUE(f.chkFormAccess->isChecked());
    });
    // Nothing was saved, so the string is the one the analyst started with.
    EXPECT_EQ(rightsOf("ANALYST")["mmenuint"], "111101111111");
}

// The report flags go from the stored "1" to "00": the second report has no flag and counts as
// denied, and the first is toggled off. Save writes one flag for each report, so the short string
// is filled up.
TEST_F(SetUp, TheReportRightsAreToggledInTheirOwnDialogAndSavedWithTheSetUp) {
    setRights("mrepint", "1"); // shorter than the report list: the second report is shown denied
    onSetUp([&](csecuritysetup& f) {
        QStringList first;
        whileOpen<RepoSecu>([&] {
            auto* r = dynamic_cast<RepoSecu*>(CBaseForm::activeform());
            EXPECT_EQ(r->caption(), "Security On Reports For Traffic Safety Analyst");
            for (int i = 0; i < r->lstRepo->count(); ++i) first << r->lstRepo->item(i)->text();
            // The report list lies in the data session of the set-up form, not in that of the
            // dialog. That is why the toggled flags outlast the dialog and are there for the
            // second opening and for Save.
            rt::Cursor* list = f.datasession().cursor("v_Repolist");
            EXPECT_FALSE(list->valueAt(2, 1).toBool());
            r->lstRepo->setCurrentRow(0);
            r->lstRepo->DblClick();
            r->cmdExit->click();
        });
        f.cmdReports->click();
        EXPECT_EQ(first, (QStringList{"User List", "Form Catalogue"}));
        // A second opening shows the flags as toggled.
        bool firstReport = true;
        whileOpen<RepoSecu>([&] {
            firstReport = f.datasession().cursor("v_Repolist")->valueAt(1, 1).toBool();
            dynamic_cast<RepoSecu*>(CBaseForm::activeform())->cmdExit->click();
        });
        f.cmdReports->click();
        // The variable starts as true, so the check also fails if the second dialog never opened.
        EXPECT_FALSE(firstReport);
        f.cmdSave->click();
    });
    EXPECT_EQ(rightsOf("ANALYST")["mrepint"], "00");
}

// The tiles are picture buttons: each shown one carries its button's picture and, where a
// rights row stands behind it, its mark; the main toolbar's tiles and the buttons of every form
// of the catalogue.
TEST_F(SetUp, EveryTileShowsItsPictureAndItsMark) {
    int formTiles = 0;
    onSetUp([&](csecuritysetup& f) {
        // A tile needs a picture that can really be drawn, tested at 32 by 32 pixels. The mark is
        // checked both ways: it must be there for a tile with a right behind it and must be
        // missing for one without.
        const auto expectPictures = [&](const cbuttoncontainer* tile, bool marked) {
            SCOPED_TRACE((tile->objectName() + " " + tile->cmdButton->toolTip()).toStdString());
            EXPECT_FALSE(tile->cmdButton->icon().pixmap(32, 32).isNull());
            EXPECT_EQ(tile->imgbutton->pixmap().isNull(), !marked);
        };
        // Tiles 4 and 5 stand for main-toolbar buttons no menu row has: no mark.
        for (int n = 0; n < 5; ++n) {
            ASSERT_TRUE(f.amenutiles[n]->isVisibleTo(&f));
            expectPictures(f.amenutiles[n], n < 3);
        }
        // With an empty list the loop below would check nothing and raise no complaint.
        ASSERT_GT(f.cboFormCaption->count(), 0);
        for (int i = 0; i < f.cboFormCaption->count(); ++i) {
            SCOPED_TRACE(f.cboFormCaption->itemText(i).toStdString());
            f.cboFormCaption->setCurrentIndex(i);
            f.formchosen();
            // The same tiles serve every form, and those the chosen form does not need stay
            // hidden; only the visible ones are checked and counted.
            for (const cbuttoncontainer* tile : f.aformtiles)
                if (tile->isVisibleTo(&f)) {
                    ++formTiles;
                    expectPictures(tile, true);
                }
        }
    });
    // The number equals the 13 flags of the button string, one for each button.
    EXPECT_EQ(formTiles, 13); // every button of the catalogue's forms was shown once
}

TEST_F(SetUp, AUserWithoutARightsRowHasNoSetUp) {
    // A user without a rights row: nothing to set up, the form does not open.
    sql("DELETE FROM UserAcc");
    // Earlier messages are cleared, so the one box found below comes from this attempt.
    forgetShown();
    // False means that the form did not run. The message names the absent row, not a security
    // restriction: the master user has the right, but there is nothing to edit.
    EXPECT_EQ(DoForm("SecuritySetupForm", QVariant("000002")), QVariant(false));
    EXPECT_EQ(boxes(), QStringList{"The user has no rights row for this module: save the user first."});
}

} // namespace
