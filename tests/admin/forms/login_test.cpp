// The login through File > Login and its real widgets: who may log in, what every refusal
// shows, the attempt limit, and the rights the login leaves on the application object.
#include "loginfixture.h"

#include "admin/ainformation.h"
#include "core/settings/csetup.h"
#include "platform/security/passwordhash.h"
#include "platform/ui/eventloop.h"
#include "platform/ui/messageboxstyle.h"
#include "support/olderhousingdb.h"

#include <QTemporaryDir>

namespace {

using namespace logintest;

// Both an ordinary user and a supervisor get a password, and the tests then log in through the
// File menu with loginAs for one attempt or login for several in one dialog. A test usually
// changes the tables or settings first, then looks at the notices, the message boxes and the
// rights left on goApp. Where a login ends the program, the exit is only queued, and the test has
// to deliver the keyboard buffer before it can see it happen.
struct Login : LoginFixture {
    void SetUp() override {
        LoginFixture::SetUp();
        setPassword("ANALYST", "analyst pw");
        setPassword("SUPERVISOR", "supe pw");
    }
};

TEST_F(Login, ANamedUserWithARightsRowGetsTheRightsOfHisStringsInCatalogueOrder) {
    loginAs("  analyst ", " ANALYST PW  "); // id and password in any case, blanks around
    EXPECT_TRUE(opened);
    EXPECT_EQ(notices(), QStringList());
    EXPECT_FALSE(goApp->lmasteruser);
    EXPECT_FALSE(goApp->lnorights);
    EXPECT_EQ(goApp->cuserid, "ANALYST");
    EXPECT_EQ(happ()->cuserkeyid, "000002");
    // The size is asserted before the entries are read by index. The entries are pairs of a name
    // in capitals and its right, and checking them by position also checks their order.
    ASSERT_EQ(goApp->aForms.size(), 10);
    EXPECT_EQ(goApp->aForms[0], std::make_pair(QStringLiteral("VELKARFORM"), true));
    EXPECT_EQ(goApp->aForms[4], std::make_pair(QStringLiteral("USERPREFERENCEFORM"), false));
    EXPECT_EQ(goApp->aForms[7], std::make_pair(QStringLiteral("USERENTRYFORM"), false));
    ASSERT_EQ(goApp->abuttons.size(), 13);
    // A button is listed under its form and its own name, joined by a comma.
    EXPECT_EQ(goApp->abuttons[1].first, "CHANGEPASSWORDENTRYFORM,CMDSAVE");
    EXPECT_EQ(goApp->apad.size(), 5);
    ASSERT_EQ(goApp->abar.size(), 14);
    EXPECT_EQ(goApp->abar[5], std::make_pair(QStringLiteral("USER PREFERENCES"), false));
    // Reports carry no names here, only yes or no, so the position alone links a right to its
    // report.
    EXPECT_EQ(goApp->aReport, (QList<bool>{true, true}));
    EXPECT_EQ(happ()->nareportlen, 2);
    ASSERT_TRUE(goQV);
    EXPECT_EQ(goQV->cuserid, "ANALYST");
    EXPECT_EQ(goQV->cusername, "Traffic Safety Analyst");
    EXPECT_EQ(goQV->cagencyname, "State Highway Safety Office");
    // Ties the lists to the question the program asks: entry 4 above is false and refuses the
    // form, entry 0 is true and allows it. Letter case of the name does not matter.
    EXPECT_FALSE(AllowedAccess("UserPreferenceForm", 1));
    EXPECT_TRUE(AllowedAccess("VelkarForm", 1));
}

TEST_F(Login, ASupervisorLogsInAsTheMasterUserWithoutARightsRowAndWithoutArrays) {
    // An ordinary user without a row here is turned away with "Contact Supervisor."; the
    // supervisor must not depend on it.
    sql("DELETE FROM UserAcc");
    loginAs("supervisor", "supe pw");
    EXPECT_TRUE(goApp->lmasteruser);
    EXPECT_EQ(goApp->cuserid, "SUPERVISOR");
    EXPECT_EQ(happ()->cuserkeyid, "000001");
    // The lists stay empty and access is still granted, so for the master user the flag decides
    // and not a list.
    EXPECT_TRUE(goApp->aForms.isEmpty());
    EXPECT_TRUE(goApp->abuttons.isEmpty());
    EXPECT_TRUE(AllowedAccess("UserEntryForm", 1));
}

TEST_F(Login, TheMasterLoginIsAnEmptyIdWithTheInstallationsMasterPasswordAndLoadsNoUsersRights) {
    // The setting takes the stored form, not the typed text. It is made from small letters and
    // typed in capitals below, so case does not count here either.
    goApp->setsetting("Security", "Master Password", rt::Value(StoredPassword::make("master key")));
    // Fills the rights lists first; otherwise finding them empty after the master login would show
    // nothing.
    loginAs("analyst", "analyst pw");
    ASSERT_FALSE(goApp->aForms.isEmpty());
    loginAs("", "MASTER KEY");
    EXPECT_TRUE(goApp->lmasteruser);
    EXPECT_TRUE(goApp->cuserid.isEmpty());
    EXPECT_TRUE(happ()->cuserkeyid.isEmpty());
    EXPECT_TRUE(goApp->aForms.isEmpty()); // no other user's rights row
    for (int type : {1, 2, 3, 4}) EXPECT_TRUE(AllowedAccess("USERENTRYFORM", type)) << type;
    // The setting holds the stored form only.
    EXPECT_TRUE(rt::PasswordHash::isEncoded(goApp->getsetting("Security", "Master Password")));
}

// One refused attempt. prepare changes the installation beforehand and may be empty, which the
// loop tests before calling it.
struct Refusal {
    const char* name;
    std::function<void(Login&)> prepare;
    Attempt attempt;
    const char* notice; // nullptr: none of the login's own
};

TEST_F(Login, EveryRefusalShowsItsNoticeCountsTheAttemptAndLeavesNoRights) {
    const Refusal refusals[] = {
        {"empty id without a master password", {}, {"", "anything"}, "User Id cannot be empty."},
        {"empty id with a wrong master password",
         [](Login& t) {
             // With a master password set, the attempt gets as far as being compared with it. The
             // notice is still the one for an empty id, the same as where none is set.
             goApp->setsetting("Security", "Master Password",
                               rt::Value(StoredPassword::make("key")));
         },
         {"", "not the key"},
         "User Id cannot be empty."},
        {"unknown id", {}, {"nobody", "analyst pw"}, "User Id not found"},
        {"a begins-with match is no match", {}, {"ANALY", "analyst pw"}, "User Id not found"},
        {"wrong password", {}, {"analyst", "wrong"}, "Incorrect Password! Try Again."},
        {"a user without a password",
         [](Login& t) { t.sql("UPDATE UserMast SET cuserpass = '' WHERE cuserid = 'ANALYST'"); },
         {"analyst", ""},
         "Incorrect Password! Try Again."},
        {"a stored text that is no hash",
         [](Login& t) { t.sql("UPDATE UserMast SET cuserpass = 'ANALYST PW'"); },
         {"analyst", "analyst pw"},
         "Incorrect Password! Try Again."},
        {"no rights row for the module",
         [](Login& t) { t.sql("UPDATE UserAcc SET cmodule = 'WL'"); },
         {"analyst", "analyst pw"},
         "Contact Supervisor."},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        // Gives each case intact tables and passwords again. Without it the login on the next line
        // would fail after a case that spoiled them.
        restart();
        loginAs("analyst", "analyst pw"); // a user was logged in before
        ASSERT_EQ(goApp->cuserid, "ANALYST");
        // Runs after the good login, so only the attempt under test meets the changed tables.
        if (r.prepare) r.prepare(*this);
        forgetShown();
        // The count is compared with its value just before the attempt, so the check does not rely
        // on where it starts.
        const int before = goApp->nfailedlogins;
        loginAs(r.attempt.id, r.attempt.password);
        EXPECT_EQ(notices(), r.notice ? QStringList{r.notice} : QStringList());
        EXPECT_EQ(goApp->nfailedlogins, before + 1);
        EXPECT_FALSE(goApp->lmasteruser);
        if (!r.attempt.id.isEmpty()) {
            // A named attempt that fails leaves no rights: not the previous user's, not the master's.
            EXPECT_TRUE(goApp->lnorights);
            EXPECT_TRUE(goApp->cuserid.isEmpty());
            EXPECT_TRUE(goApp->aForms.isEmpty());
            EXPECT_FALSE(AllowedAccess("VelkarForm", 1));
            // A name that is in no list is refused as well, so the refusal does not depend on the
            // form being listed as forbidden.
            EXPECT_FALSE(AllowedAccess("NoSuchFormListed", 1));
            // The login form has to stay allowed, or a user left without rights could never log in
            // again.
            EXPECT_TRUE(AllowedAccess("PasswordForm", 1));
        }
    }
}

// Narrows the user table's password field, keeping its rows.
void narrowPasswordField(Login& t) {
    // The field is narrowed by building the table anew: the old one is moved aside, a new one
    // takes its name, and the rows are copied over.
    t.sql("ALTER TABLE UserMast RENAME TO UserMastOld");
    t.sql("CREATE TABLE UserMast (cid CHAR(6) PRIMARY KEY, cuserid CHAR(20), cusername CHAR(30), "
          "cuserpass CHAR(20), lsupaccess LOGICAL)");
    // SELECT * pairs the columns by position, so the new table needs the same five columns in the
    // same order as the old one.
    t.sql("INSERT INTO UserMast SELECT * FROM UserMastOld");
}

// One fault of the installation. Unlike a refusal, it is expected in a message box, of which said
// is only a part, and not in a notice.
struct Fault {
    const char* name;
    std::function<void(Login&)> prepare;
    Attempt attempt;
    const char* said; // a part of the message
    bool rightsKept;  // the session keeps what it had (no attempt was made at all)
};

TEST_F(Login, AFaultOfTheInstallationIsSaidInAMessageAndNeverCountsAsAnAttempt) {
    // The faults differ in when they are met. A missing password everywhere stops the login before
    // any attempt is made; a narrow field or an empty catalogue stops one already under way, and
    // that costs the session its rights.
    const Fault faults[] = {
        {"no password set anywhere",
         [](Login& t) { t.sql("UPDATE UserMast SET cuserpass = ''"); },
         {"analyst", "analyst pw"},
         "qvpasswd DATA/TARVO.DBC USERID",
         true},
        {"no password set anywhere, master attempt",
         [](Login& t) { t.sql("UPDATE UserMast SET cuserpass = ''"); },
         {"", ""},
         "No password is set in this installation",
         true},
        {"a password field too narrow for the stored form",
         narrowPasswordField,
         {"analyst", "analyst pw"},
         "UserMast.cuserpass holds 20 characters, and a stored password needs",
         false},
        {"an emptied catalogue of forms",
         [](Login& t) { t.sql("DELETE FROM FormMast WHERE cmodule = 'QV'"); },
         {"analyst", "analyst pw"},
         "rights catalogue of the forms of this program is empty or cannot be read",
         false},
        {"an emptied catalogue of buttons",
         [](Login& t) { t.sql("DELETE FROM FormDetail"); },
         {"analyst", "analyst pw"},
         "rights catalogue of the form buttons",
         false},
        // the module's catalogue missing from a table that holds another module's
        {"a catalogue of another module only",
         [](Login& t) { t.sql("UPDATE Bar SET cmodule = 'WL'"); },
         {"analyst", "analyst pw"},
         "rights catalogue of the menu bars",
         false},
    };
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.name);
        restart();
        loginAs("analyst", "analyst pw");
        ASSERT_EQ(goApp->cuserid, "ANALYST");
        f.prepare(*this);
        forgetShown();
        // As many tries as the limit allows and one more: none of them counts, the dialog stays.
        login({f.attempt, f.attempt, f.attempt, f.attempt});
        // One box for each of the four attempts, so the dialog was still there for the last one.
        ASSERT_EQ(boxes().size(), 4);
        for (const QString& box : boxes())
            EXPECT_TRUE(box.contains(f.said)) << box.toStdString();
        EXPECT_EQ(notices(), QStringList());
        // The good login before left the count at 0, and four faults in a row must not move it.
        EXPECT_EQ(goApp->nfailedlogins, 0);
        EXPECT_FALSE(goApp->lloginlimitreached);
        if (f.rightsKept) {
            EXPECT_EQ(goApp->cuserid, "ANALYST");
            EXPECT_TRUE(AllowedAccess("VelkarForm", 1));
        } else {
            // Fail closed: no rights at all, neither the previous user's nor every right.
            EXPECT_TRUE(goApp->lnorights);
            EXPECT_FALSE(goApp->lmasteruser);
            EXPECT_TRUE(goApp->aForms.isEmpty());
            EXPECT_FALSE(AllowedAccess("VelkarForm", 1));
            EXPECT_FALSE(AllowedAccess("NoSuchFormListed", 1));
        }
    }
}

TEST_F(Login, ASupervisorIsTheMasterUserWhateverTheCataloguesHold) {
    // For an ordinary user an empty form catalogue is a fault that leaves him no rights. The
    // supervisor must get in without any message.
    sql("DELETE FROM FormMast");
    loginAs("supervisor", "supe pw");
    EXPECT_EQ(boxes(), QStringList());
    EXPECT_TRUE(goApp->lmasteruser);
    EXPECT_TRUE(AllowedAccess("UserEntryForm", 1));
}

TEST_F(Login, TheLoginAndTheChangePasswordFormOpenShowingEveryControl) {
    const struct {
        const char* caption;
        int bar; // of File
    } forms[] = {{"Login Entry", 1}, {"Change Password", 2}};
    for (const auto& c : forms) {
        SCOPED_TRACE(c.caption);
        bool seen = false;
        // Waits for the common base class, because the two menu bars open forms of different
        // classes.
        whileOpen<CBaseForm>([&] {
            CBaseForm* f = CBaseForm::activeform();
            seen = true;
            EXPECT_EQ(f->caption(), c.caption);
            // The size hint is what the form's contents ask for; a smaller form would squeeze or
            // cut them.
            const QSize hint = f->sizeHint();
            EXPECT_GE(f->width(), hint.width());
            EXPECT_GE(f->height(), hint.height());
            int controls = 0;
            for (QWidget* w : f->findChildren<QWidget*>()) {
                // Only visible controls placed directly on the form are measured. Those inside a
                // container are left out, as are hidden ones and separate windows.
                if (w->isWindow() || !w->isVisibleTo(f) || w->parentWidget() != f) continue;
                ++controls;
                const QRect where(w->mapTo(f, QPoint(0, 0)), w->size());
                EXPECT_TRUE(f->rect().contains(where)) << w->objectName().toStdString();
                // Below its minimum size hint a control would have its text cut off.
                EXPECT_GE(w->width(), w->minimumSizeHint().width())
                    << w->objectName().toStdString();
                EXPECT_GE(w->height(), w->minimumSizeHint().height())
                    << w->objectName().toStdString();
            }
            // Keeps the loop from passing because it found hardly anything to measure.
            EXPECT_GE(controls, 6);
            // Closed directly instead of by a button, since the buttons that close these two forms
            // have different names.
            f->hide();
            f->release();
        });
        mainMenuSystem().bar(QStringLiteral("file"), c.bar)->trigger();
        // The checks stand inside the script, so without this a form that never opened would pass.
        EXPECT_TRUE(seen);
    }
}

TEST_F(Login, AFailedNamedAttemptFollowedByCancelKeepsTheProgramWithoutRights) {
    login({{"analyst", "wrong"}});
    EXPECT_TRUE(goApp->lnorights);
    EXPECT_FALSE(goApp->lpasswordfail); // Cancel
    forgetShown();
    // Any menu entry that needs a right would do: without rights it must end in the restriction
    // message.
    mainMenuSystem().bar(QStringLiteral("modules"), 1)->trigger();
    EXPECT_EQ(boxes(), QStringList{"Security restriction !"});
    // The login itself stays open to him, and a good attempt gives the rights back.
    loginAs("analyst", "analyst pw");
    EXPECT_FALSE(goApp->lnorights);
    EXPECT_TRUE(AllowedAccess("VelkarForm", 1));
}

TEST_F(Login, AnotherUserMayLogInWithTheNextAttemptOfTheSameDialog) {
    // Both attempts are typed into one opened dialog. The failure leaves it open, and nothing of
    // the first user may stand in the way of the second.
    login({{"analyst", "wrong"}, {"supervisor", "supe pw"}});
    EXPECT_EQ(notices(), QStringList{"Incorrect Password! Try Again."});
    EXPECT_TRUE(goApp->lmasteruser);
    EXPECT_EQ(goApp->nfailedlogins, 0); // a pass ends the count
}

TEST_F(Login, EnterInThePasswordBoxDoesNotSubmit) {
    whileOpen<PasswordForm>([this] {
        auto* form = qobject_cast<PasswordForm*>(CBaseForm::activeform());
        ASSERT_TRUE(form);
        type(form->txtUserId, "analyst");
        type(form->txtPassword, "analyst pw");
        QTest::keyClick(form->txtPassword, Qt::Key_Return);
        // Enter has neither closed the dialog nor logged the user in, although id and password are
        // both right. The form has to be left by its cancel button.
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(goApp->cuserid.isEmpty());
        click(form->cmdCancle);
    });
    mainMenuSystem().bar(QStringLiteral("file"), 1)->trigger();
    EXPECT_TRUE(notices().isEmpty());
}

// Which message ends the login depends on whether the main toolbar is showing.
struct Limit {
    bool mainToolbar;
    const char* message;
};

TEST_F(Login, TheThirdFailureInTheRunEndsTheLoginAndTheProgram) {
    for (const Limit& l : {Limit{true, "Please, contact your administrator"}, Limit{false, "Terminating Application."}}) {
        SCOPED_TRACE(l.message);
        restart();
        if (l.mainToolbar) goApp->showtoolbar();
        // Switched on beforehand, so that finding it off afterwards shows the login turned the
        // exit question off.
        goSetup->lPromptOnExit = true;
        login({{"analyst", "one"}}); // the count goes on over openings of the dialog
        // One failure came from the first opening, so the second of these attempts is the third in
        // all and reaches the limit. The fourth finds no dialog any more, hence three notices and
        // not four.
        login({{"analyst", "two"}, {"analyst", "three"}, {"analyst", "never tried"}}, false);
        EXPECT_EQ(notices().size(), 3);
        ASSERT_EQ(boxes(), QStringList{l.message});
        EXPECT_EQ(ui.messageBox.last().style, 48);
        EXPECT_FALSE(CBaseForm::activeform()); // the dialog has closed
        EXPECT_FALSE(goSetup->lPromptOnExit);
        EXPECT_FALSE(goApp->lpasswordfail);
        // The exit is only queued at this point. lisclean turns true once deliver() has carried it
        // out.
        EXPECT_FALSE(goApp->lisclean);
        rt::ui::KeyboardBuffer::instance().deliver(); // the run ends through File > Exit
        EXPECT_TRUE(goApp->lisclean);
        EXPECT_EQ(boxes().size(), 1); // without the exit question
    }
}

TEST_F(Login, ADatabaseVersionThatDiffersFromTheProgramsEndsTheProgram) {
    // The text holds two version marks. The message reports 2.3, so the first one counts, even
    // though the second equals the program's own version.
    sql("UPDATE SysMemo SET msysmemo = 'built <DBC_VERSION 2.3> <DBC_VERSION 2.32>'");
    login({});
    // The versions are compared before the dialog appears, so the user never gets to type
    // anything.
    EXPECT_FALSE(opened);
    EXPECT_EQ(boxes(), QStringList{"Exe Version  :2.32 DBC Version  : 2.3"});
    EXPECT_FALSE(goApp->lpasswordfail);
    rt::ui::KeyboardBuffer::instance().deliver();
    EXPECT_TRUE(goApp->lisclean);
}

TEST_F(Login, AHousingDatabaseNewerThanTheProgramIsRefusedAndTheLoginNotCreated) {
    sql("UPDATE SysMemo SET msysmemo = '<DBC_VERSION 2.40>'");
    login({});
    EXPECT_FALSE(opened);
    EXPECT_EQ(boxes(), QStringList{"Exe Version  :2.32 DBC Version  : 2.40\n"
                                   "The database is of a newer version than this program, which does not open it."});
    EXPECT_FALSE(goApp->lpasswordfail);
    rt::ui::KeyboardBuffer::instance().deliver();
    EXPECT_TRUE(goApp->lisclean);
    // Opened afresh to read what the file itself holds. The version must still be 2.40: a refused
    // database is not stamped with the program's version.
    auto db = rt::Database::open(tarvo());
    auto st = db->connection().prepare("SELECT msysmemo FROM SysMemo");
    ASSERT_TRUE(st->next());
    EXPECT_EQ(st->value(0, rt::FieldInfo{QString(), rt::Type::Memo}).toString(), "<DBC_VERSION 2.40>");
}

TEST_F(Login, AnOlderHousingDatabaseIsUpgradedAndTheUserLogsIn) {
    // Comes after SetUp has set the passwords. The analyst still gets in with his, so making the
    // database older and upgrading it again both keep his row.
    testdb::makeOlderHousingDatabase(tarvo(), "2.20");
    loginAs("analyst", "analyst pw");
    EXPECT_TRUE(opened);
    EXPECT_EQ(boxes(), QStringList());
    EXPECT_EQ(goApp->cuserid, "ANALYST");
    auto db = rt::Database::open(tarvo());
    auto st = db->connection().prepare("SELECT msysmemo FROM SysMemo");
    ASSERT_TRUE(st->next());
    EXPECT_EQ(st->value(0, rt::FieldInfo{QString(), rt::Type::Memo}).toString(), "<DBC_VERSION 2.32>");
    // The version mark alone would not prove an upgrade, so the table and its view are looked for
    // as well.
    EXPECT_EQ(db->connection().tableFields("SysValue").size(), 2);
    EXPECT_TRUE(db->catalog().view("lv_SysValue"));
}

TEST_F(Login, KeepLogTrackFollowsTheHousingSetting) {
    // The case without the key has to stay last: it deletes the row that the UPDATE of the other
    // cases needs, and the database is not renewed in between.
    const struct {
        const char* value; // nullptr: no such key
        bool on;
    } cases[] = {{"Y", true}, {"YES", true}, {"N", false}, {"", false}, {nullptr, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(missing)");
        if (c.value) sql("UPDATE SysValue SET cvalue = ? WHERE ckey = 'KEEP_LOG_TRACK'", {rt::Value(c.value)});
        else sql("DELETE FROM SysValue");
        // Set to the opposite of what is expected, so the check passes only if the login wrote the
        // value.
        happ()->lkeeplogtrack = !c.on;
        // No attempt is given: opening the login is enough to read the setting.
        login({});
        EXPECT_EQ(happ()->lkeeplogtrack, c.on);
    }
}

TEST_F(Login, ADatabaseThatCannotBeFoundIsAskedAboutAndGivenUp) {
    ASSERT_TRUE(QFile::remove(tarvo()));
    // Yes opens the data folders' form each time; after five loads the login gives up.
    int preferenceForms = 0;
    // The preferences form opens while login() is still running, so a timer has to find and cancel
    // it. An interval of 0 lets it fire whenever the event loop has nothing else to do.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == "Source Data Preferences")
                if (auto* cancel = w->findChild<QPushButton*>("cmdCancel")) {
                    ++preferenceForms;
                    cancel->click();
                }
    });
    closer.start(0);
    for (int i = 0; i < 5; ++i) {
        // Each of the five loads shows two boxes, so the answers are queued in pairs and in the
        // order of the boxes.
        ui.messageBox.queueAnswer(rt::ui::answer::Ok); // the data environment's own message
        ui.messageBox.queueAnswer(rt::ui::answer::Yes);
    }
    login({});
    // Stopped before the second part, where No must not open the preferences form at all.
    closer.stop();
    EXPECT_FALSE(opened);
    QStringList expected;
    for (int i = 0; i < 5; ++i)
        expected << "Cannot find the database TARVO" << "Do you want to change Database Path?";
    EXPECT_EQ(boxes(), expected);
    EXPECT_EQ(ui.messageBox.last().style, 36);
    EXPECT_EQ(preferenceForms, 5);
    EXPECT_FALSE(goSetup->lPromptOnExit);
    EXPECT_FALSE(goApp->lpasswordfail);

    // No gives up at once and shuts the program down.
    forgetShown();
    goApp->lpasswordfail = true;
    ui.messageBox.queueAnswer(rt::ui::answer::Ok);
    ui.messageBox.queueAnswer(rt::ui::answer::No);
    login({});
    EXPECT_EQ(boxes(), (QStringList{"Cannot find the database TARVO", "Do you want to change Database Path?"}));
    // No deliver() is called before this: here the shutdown is complete by the time login()
    // returns.
    EXPECT_TRUE(goApp->lisclean);
}

} // namespace

// The views' SQL is the catalogue's text in TARVO.DBC, which anyone who can write the file can
// change: at File > Login a view whose text is anything but one SELECT that only reads is refused
// with a message that names it, as any view that cannot be opened is (a stop box, and the program
// ends), and nothing of the text runs. (The data layer's tests hold the other kinds of text.)
TEST_F(Login, AViewWhoseSqlIsNotOneReadingSelectIsRefusedAndNothingOfItRuns) {
    // VACUUM INTO would write the copy into this folder, so a file there would show that the
    // view's text had run.
    QTemporaryDir out;
    const QString copy = out.filePath("copy.dbc");
    // Two kinds of text: one writes a file, the other deletes rows but returns them as a query
    // would, so returning rows is not enough to count as reading.
    const struct {
        const char* view;
        QString sql;
    } cases[] = {
        {"lv_Agency", "VACUUM INTO '" + copy + "'"},
        {"lv_UserAcc", "DELETE FROM UserAcc RETURNING *"},
    };
    // Opens the database anew at each call and so sees what is really stored. -1 stands for no
    // answer and can never equal the count taken before.
    const auto rightsRows = [this] {
        auto db = rt::Database::open(tarvo());
        auto st = db->connection().prepare(QStringLiteral("SELECT count(*) FROM UserAcc"));
        return st->next() ? st->value(0, rt::FieldInfo{QString(), rt::Type::Integer}).toInt() : -1;
    };
    const int rights = rightsRows();
    // With no rows to begin with, a DELETE that ran would go unnoticed.
    ASSERT_GT(rights, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        // Brings back the original views, so each case has just one changed text and the message
        // can only be about that one.
        restart();
        sql("UPDATE rt_views SET sql = ? WHERE name = ?", {rt::Value(c.sql), rt::Value(c.view)});
        // The end of the program reaches the test as an exception out of loginAs, so the checks
        // below can still run.
        EXPECT_THROW(loginAs("analyst", "analyst pw"), rt::ui::ProgramCancelled);
        EXPECT_FALSE(QFile::exists(copy));
        EXPECT_EQ(rightsRows(), rights);
        EXPECT_TRUE(boxes().join("\n").contains(QString::fromLatin1(c.view), Qt::CaseInsensitive)) << boxes().join("\n").toStdString();
    }
}
