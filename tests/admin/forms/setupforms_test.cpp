// The two settings forms of File > System Setup over the program's settings file: what they show
// for the stored entries, what a click changes, and what "Ok" and "Cancel" write.
#include "loginfixture.h"

#include "admin/cdefaultsetupform.h"
#include "admin/userpreferenceform.h"
#include "controls/cgetdir.h"
#include "controls/cintegertextboxpreference.h"
#include "controls/clistpreference.h"
#include "controls/conoff.h"
#include "controls/coptionpreference.h"
#include "core/basecontrols/ccheckbox.h"
#include "core/basecontrols/ccombobox.h"
#include "core/basecontrols/coptiongroup.h"
#include "core/settings/csetup.h"
#include "platform/fs/paths.h"
#include "platform/ui/messageboxstyle.h"
#include "support/smalldisk.h"

#include <QDir>
#include <QFile>
#include <QRadioButton>

namespace {

using namespace logintest;

// The helpers drive a settings form as a user would and read the result back from the settings
// file. A test sets entries first, runs its clicks inside onForm, and checks entry() once onForm
// has returned.
struct SetupForms : LoginFixture {
    // The default "<missing>" tells an entry that was never written from one stored empty, so a
    // test can prove that a form wrote nothing.
    QString entry(const char* section, const char* name) {
        return goApp->getsetting(QString::fromLatin1(section), QString::fromLatin1(name), QStringLiteral("<missing>"));
    }
    // The script is handed over before DoForm, because it has to run while DoForm has the form
    // open. Values a test needs later are therefore captured by reference. The active form must be
    // of type Form, as the cast result is dereferenced unchecked.
    template <class Form> void onForm(const char* cls, const std::function<void(Form&)>& script) {
        whileOpen<Form>([&] { script(*dynamic_cast<Form*>(CBaseForm::activeform())); });
        DoForm(QString::fromLatin1(cls));
    }
    // The click goes to the left edge at half height, onto the box itself. A Qt check box reacts
    // only over its indicator and text, so a click in the middle of a wide one could miss.
    static void tick(conoff* box) {
        QTest::mouseClick(box->chkOnOff, Qt::LeftButton, {}, QPoint(4, box->chkOnOff->height() / 2));
    }
};

// An entry of the section "Default Setup" and the exact text Ok is expected to store for it; case
// counts in the comparison.
struct Entry {
    const char* name;
    const char* written;
};

// Nothing is changed on the form before Ok, so each text found afterwards comes from a default the
// form wrote by itself.
TEST_F(SetupForms, DataEntryOptionsOnAFreshFileShowTheirDefaultsAndOkWritesAllFifteen) {
    onForm<cDefaultSetupForm>("cDefaultSetupForm", [&](cDefaultSetupForm& f) {
        // A missing entry is off, as the set-up object reads it.
        for (conoff* box : {f.oSetNewOnSave, f.oSetBeepOnSave, f.oSetMsgOnSave, f.oSetNewOnEntry,
                            f.oSetMsgOnDelete, f.oSetBeepOnDelete})
            EXPECT_FALSE(box->ticked()) << box->objectName().toStdString();
        EXPECT_FALSE(f.oSetLargeButtons->ticked());
        // The century switch is hidden from the user, yet its entry glCentury is among those Ok
        // writes below.
        EXPECT_FALSE(f.oSetCentury->isVisibleTo(&f));
        EXPECT_EQ(f.oDateList->cboList->value().toString(), "AMERICAN");
        EXPECT_EQ(f.oSetFormPosition->opgOption->value().toInt(), 1);
        EXPECT_EQ(f.oSetFormPosition->opgOption->button(3)->text(), "Previous Position");
        EXPECT_EQ(f.oCenturyRollOver->txtValue->value().toInt(), 25);
        f.cmdOk->click();
    });
    // The list also covers entries the script does not look at on the form, such as glExitOnSave
    // and glListForm. The switches do not share one pair of words: glLargeButton and glCentury
    // store OFF where the others store NO.
    const Entry entries[] = {
        {"glNewOnSave", "NO"},        {"glBeepOnSave", "NO"},       {"glMsgOnSave", "NO"},
        {"glExitOnSave", "NO"},       {"glPromptOnExit", "NO"},     {"glNewOnEntry", "NO"},
        {"glMsgOnDelete", "NO"},      {"glBeepOnDelete", "NO"},     {"glAllowForceUpdates", "NO"},
        {"glLargeButton", "OFF"},     {"gcSetDate", "AMERICAN"},    {"glCentury", "OFF"},
        {"glListForm", "NO"},         {"gcFormPosition", "1"},      {"gnCenturnRollOver", "25"},
    };
    for (const Entry& e : entries) EXPECT_EQ(entry("Default Setup", e.name), e.written) << e.name;
    EXPECT_FALSE(goSetup->lBeepOnSave); // the set-up object read the section again
    EXPECT_EQ(goSetup->ncenturyrollover, 25);
}

// Three cases in one run: glBeepOnSave is not touched and keeps its lower-case "yes"; glMsgOnSave
// is clicked twice and ends ticked, but as "YES"; glLargeButton holds a word of neither kind,
// shows as off, and one click makes it "ON".
TEST_F(SetupForms, AStoredValueKeepsItsFormUntouchedAndAClickKeepsItsPair) {
    goApp->setsetting("Default Setup", "glBeepOnSave", rt::Value("yes"));
    goApp->setsetting("Default Setup", "glMsgOnSave", rt::Value("yes"));
    goApp->setsetting("Default Setup", "glLargeButton", rt::Value("maybe"));
    onForm<cDefaultSetupForm>("cDefaultSetupForm", [&](cDefaultSetupForm& f) {
        EXPECT_TRUE(f.oSetBeepOnSave->ticked());
        EXPECT_FALSE(f.oSetLargeButtons->ticked());
        // Two clicks bring the box back to ticked. The stored text still changes from "yes" to
        // "YES", because a click replaces the value with the box's own word.
        tick(f.oSetMsgOnSave);
        tick(f.oSetMsgOnSave);
        tick(f.oSetLargeButtons);
        EXPECT_TRUE(f.ldatamodified);
        f.cmdOk->click();
    });
    EXPECT_EQ(entry("Default Setup", "glBeepOnSave"), "yes"); // as it was
    EXPECT_TRUE(goSetup->lBeepOnSave);                         // read as the form shows it
    EXPECT_EQ(entry("Default Setup", "glMsgOnSave"), "YES");
    EXPECT_EQ(entry("Default Setup", "glLargeButton"), "ON");
}

// New on Save is ticked first and Exit on Save second, so the later choice has to win: the first
// box must fall back to NO both on the form and in the file.
TEST_F(SetupForms, NewRecordOnSaveAndExitOnSaveExcludeEachOther) {
    onForm<cDefaultSetupForm>("cDefaultSetupForm", [&](cDefaultSetupForm& f) {
        tick(f.oSetNewOnSave);
        f.ldatamodified = false;
        tick(f.oSetExitOnSave);
        // The Tab key only takes the focus away from Exit on Save if that box has it, so the focus
        // is set explicitly. The exclusion is checked after the focus has moved on, not right
        // after the click.
        f.oSetExitOnSave->chkOnOff->setFocus();
        QTest::keyClick(f.oSetExitOnSave->chkOnOff, Qt::Key_Tab); // Exit on Save loses the focus ticked
        EXPECT_FALSE(f.oSetNewOnSave->ticked());
        // The tick is only the display; the preference value must turn as well, or Ok would store
        // both options as YES.
        EXPECT_EQ(f.oSetNewOnSave->cpreferencevalue, "NO");
        f.cmdOk->click();
    });
    EXPECT_EQ(entry("Default Setup", "glExitOnSave"), "YES");
    EXPECT_EQ(entry("Default Setup", "glNewOnSave"), "NO");
}

TEST_F(SetupForms, CancelAsksOnlyAfterAChange) {
    // The order matters: Yes comes last because it writes glBeepOnSave, and the two cases before
    // it expect the entry to be still missing.
    const struct {
        int answer;
        bool written; // glBeepOnSave written (a click turns the shown NO to YES)
        bool open;    // the form stayed open
    } cases[] = {{rt::ui::answer::No, false, false}, {rt::ui::answer::Cancel, false, true},
                 {rt::ui::answer::Yes, true, false}};
    // First the form is cancelled without any change: it closes at once, and the empty box list
    // below shows that no question was asked.
    onForm<cDefaultSetupForm>("cDefaultSetupForm", [&](cDefaultSetupForm& f) {
        f.cmdCancel->click();
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_TRUE(boxes().isEmpty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        forgetShown();
        bool open = false;
        onForm<cDefaultSetupForm>("cDefaultSetupForm", [&](cDefaultSetupForm& f) {
            tick(f.oSetBeepOnSave);
            // The answer is queued before the click, since the question is put and answered inside
            // click().
            ui.messageBox.queueAnswer(c.answer);
            f.cmdCancel->click();
            // Visibility is noted before the script closes the form itself; after the answer
            // Cancel the form is still open and has to be ended by hand.
            open = f.isVisible();
            if (open) f.hide(), f.release(); // the close box: nothing written
        });
        EXPECT_EQ(boxes(), QStringList{"Do you want to save your changes first?"});
        EXPECT_EQ(ui.messageBox.last().style, 35);
        EXPECT_EQ(open, c.open);
        EXPECT_EQ(entry("Default Setup", "glBeepOnSave"), c.written ? "YES" : "<missing>");
    }
}

TEST_F(SetupForms, SourceDataPreferencesShowTheirDefaultsAndOkWritesAllFour) {
    // Emptied entries make the form fall back to its defaults, which is what this test wants to
    // see and store.
    for (const char* e : {"BELTDAT", "TARVO"}) goApp->setsetting("DBC Locations - Local", e, rt::Value(QString()));
    goApp->setsetting("Master Documents", "PATH", rt::Value(QString()));
    const QString here = rt::fs::currentFolder();
    onForm<UserPreferenceForm>("UserPreferenceForm", [&](UserPreferenceForm& f) {
        EXPECT_EQ(f.caption(), "Source Data Preferences");
        EXPECT_EQ(f.oLocalDataDirectory->cpreferencevalue, QDir(here).filePath("DATA\\"));
        EXPECT_EQ(f.oRemoteDataDirectory->cpreferencevalue, QDir(here).filePath("DATA\\REMOTE\\"));
        EXPECT_TRUE(f.oUseLocalData->ticked());
        EXPECT_EQ(f.oMasterDocPath->cpreferencevalue, "..\\MASTLETT\\");
        f.cmdOk->click();
    });
    EXPECT_EQ(entry("DBC Locations - Local", "BELTDAT"), QDir(here).filePath("DATA\\"));
    EXPECT_EQ(entry("DBC Locations - Remote", "TARVO"), QDir(here).filePath("DATA\\REMOTE\\"));
    EXPECT_EQ(entry("Data Settings", "Use Local Data"), "YES");
    // The path is stored as shown even though the folder check then reports it as invalid.
    EXPECT_EQ(entry("Master Documents", "PATH"), "..\\MASTLETT\\");
    EXPECT_TRUE(goApp->llocaldata);
    // The master-documents folder is checked: ..\MASTLETT\ is no folder of the run tree's parent.
    EXPECT_TRUE(boxes().contains(
        "Master Document Path Is Invalid. Please Go To User Preferences Form And Specify It."));
}

// The refusal comes while the folder is being typed in, before any button is pressed. Cancel must
// then leave both the folder and the ticked-off local data switch unstored.
TEST_F(SetupForms, AFolderThatDoesNotExistIsRefusedAndCancelWritesNothing) {
    const QString before = entry("DBC Locations - Local", "BELTDAT");
    onForm<UserPreferenceForm>("UserPreferenceForm", [&](UserPreferenceForm& f) {
        QWidget* box = f.oLocalDataDirectory->findChild<QLineEdit*>();
        ASSERT_TRUE(box);
        type(box, "/no/such/folder");
        // The message ends in the folder with a backslash the test did not type: the control adds
        // it before it checks the path.
        EXPECT_TRUE(boxes().last().endsWith(": /no/such/folder\\")) << boxes().last().toStdString();
        tick(f.oUseLocalData);
        f.cmdCancel->click();
    });
    EXPECT_EQ(entry("DBC Locations - Local", "BELTDAT"), before);
    EXPECT_EQ(entry("Data Settings", "Use Local Data"), "YES");
}

// The program's settings file moved to a small disk of the test's own, as a full or read-only
// disk holds it.
struct SettingsOnASmallDisk : SetupForms {
    // The bytes of QV.ini on the small disk before the failing write; a write that fails must
    // leave exactly these.
    QByteArray before;
    // The path of the program's own settings file, to which cinifile returns after each case.
    QString programSettings;
    // The path can only be noted after the base set-up, which provides goApp.
    void SetUp() override {
        SetupForms::SetUp();
        programSettings = goApp->cinifile;
    }
    void TearDown() override {
        if (goApp) goApp->cinifile = programSettings; // the small disk goes before the program
        SetupForms::TearDown();
    }
    // Going back to the program's file first makes each case copy that file and not the one on the
    // previous case's disk. A failed ASSERT only leaves this function, and the test goes on.
    void moveSettingsTo(const SmallDisk& disk) {
        goApp->cinifile = programSettings;
        QFile f(goApp->cinifile);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        before = f.readAll();
        ASSERT_FALSE(before.isEmpty());
        disk.put("QV.ini", before);
        goApp->cinifile = disk.file("QV.ini");
    }
};

// The three states fail at different steps: with one page free the lock file can be made but the
// contents do not fit, on a full disk the lock file already fails, and a read-only disk refuses
// the folder.
enum class Disk { OnePageFree, Full, ReadOnly };

// To be called after QV.ini is on the disk, since afterwards there is no room or no permission to
// put it there.
void spoil(const SmallDisk& disk, Disk how) {
    if (how == Disk::ReadOnly) disk.makeReadOnly();
    else disk.fill(how == Disk::OnePageFree ? 1 : 0);
}

// Cancel stores no preference, so the window's position and size are what the failing write is
// about.
TEST_F(SettingsOnASmallDisk, AWindowPositionThatCannotBeStoredKeepsTheFileAndIsReportedOnce) {
    const struct {
        Disk disk;
        const char* reason;
    } cases[] = {
        {Disk::OnePageFree, "No space left on device."},
        {Disk::Full, "its lock file cannot be made; the disk may be full."},
        {Disk::ReadOnly, "its folder cannot be written."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.disk));
        SmallDisk disk;
        SKIP_WITHOUT_SMALL_DISK(disk);
        moveSettingsTo(disk);
        spoil(disk, c.disk);
        forgetShown();
        bool closed = false;
        onForm<UserPreferenceForm>("UserPreferenceForm", [&](UserPreferenceForm& f) {
            f.move(40, 50); // the close stores the position and the size
            f.cmdCancel->click();
            closed = !f.isVisible();
        });
        EXPECT_TRUE(closed);
        // Exactly one box is expected although the close stores both a position and a size.
        EXPECT_EQ(boxes(), QStringList{QStringLiteral("The settings file QV.ini could not be written: ") + c.reason});
        EXPECT_EQ(ui.messageBox.last().style, 48);
        EXPECT_EQ(disk.bytesOf("QV.ini"), before);
        // No lock file or half-written copy may stay beside QV.ini.
        EXPECT_EQ(disk.names(), QStringList{"QV.ini"});
        // The disk ends with this pass of the loop, so the program must stop pointing at it before
        // that.
        goApp->cinifile = programSettings;
        QCoreApplication::processEvents(); // the next action reports again
    }
}

// Ok on a full disk, then Ok again once the disk has room, as the user tries again.
TEST_F(SettingsOnASmallDisk, TheSettingsDialogsStayOpenUntilTheirSettingsAreStored) {
    const struct {
        const char* form;
        std::function<void()> prepare; // entries the form then writes anew
        std::function<void()> check;   // what it stored in the end
    } cases[] = {
        {"UserPreferenceForm",
         [&] {
             // The entries are emptied so that Ok has defaults to put in their place.
             for (const char* e : {"BELTDAT", "TARVO"})
                 goApp->setsetting("DBC Locations - Local", e, rt::Value(QString()));
             goApp->setsetting("Master Documents", "PATH", rt::Value(QString()));
         },
         [&] {
             EXPECT_EQ(entry("Master Documents", "PATH"), "..\\MASTLETT\\");
             EXPECT_EQ(entry("DBC Locations - Local", "BELTDAT"), QDir(rt::fs::currentFolder()).filePath("DATA\\"));
         }},
        {"cDefaultSetupForm", [] {},
         [&] {
             EXPECT_EQ(entry("Default Setup", "glNewOnSave"), "NO");
             EXPECT_EQ(entry("Default Setup", "gnCenturnRollOver"), "25");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        SmallDisk disk;
        SKIP_WITHOUT_SMALL_DISK(disk);
        moveSettingsTo(disk);
        c.prepare();
        // The bytes are taken again, because prepare() has just changed the file on the small disk
        // and the copy noted by moveSettingsTo no longer matches.
        before = disk.bytesOf("QV.ini");
        // The disk is filled only now, as prepare() itself needs room to write.
        spoil(disk, Disk::OnePageFree);
        forgetShown();
        bool openAfterFailure = false, closedAfterRoom = false;
        QStringList failure;
        onForm<CBaseForm>(c.form, [&](CBaseForm& f) {
            auto* ok = f.findChild<QPushButton*>("cmdOk");
            ASSERT_TRUE(ok);
            ok->click();
            openAfterFailure = f.isVisible();
            failure = boxes();
            EXPECT_EQ(disk.bytesOf("QV.ini"), before);
            // With room on the disk, the same Ok stores everything and closes.
            disk.makeRoom();
            // Letting the events run ends the first action, so the second click counts as a new
            // attempt.
            QCoreApplication::processEvents();
            ok->click();
            closedAfterRoom = !f.isVisible();
            // A form that failed to close is released here, so that the run ends with a failed
            // check and not with a form left open.
            if (!closedAfterRoom) f.release();
        });
        EXPECT_TRUE(openAfterFailure);
        EXPECT_EQ(failure, QStringList{"The settings file QV.ini could not be written: No space left on device."});
        EXPECT_TRUE(closedAfterRoom);
        // The check reads through goApp, so it must come before cinifile is set back to the
        // program's file.
        c.check();
        goApp->cinifile = programSettings;
    }
}

} // namespace
