// The smaller pieces of the administration: the choice and wait dialogs, the add/delete line
// container, data maintenance, the state list, the report output panel, the housing toolbars
// and the login variant that tells letter cases apart.
#include "loginfixture.h"

#include "admin/awaitform.h"
#include "admin/cadddeleteline.h"
#include "admin/caskuserchoice.h"
#include "admin/dbmanage.h"
#include "admin/newpasswordform.h"
#include "controls/creportoption.h"
#include "controls/cstatecombobox.h"
#include "core/basecontrols/ccheckbox.h"
#include "core/basecontrols/clabel.h"
#include "core/basecontrols/clistbox.h"
#include "core/basecontrols/coptiongroup.h"
#include "core/basecontrols/cspinner.h"
#include "core/basecontrols/ctextbox.h"
#include "forms/ctoolbarbutton.h"
#include "forms/securitytoolbar.h"
#include "platform/data/datasession.h"
#include "platform/office/docxserver.h"
#include "platform/table/freetable.h"
#include "platform/ui/messageboxstyle.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {

using namespace logintest;

// Forms are opened by DoForm, which returns only once they have ended, so a script or a timer that
// operates them is prepared first. Results come back as DoForm's return value, in
// goApp->uparameter1, or as the boxes and notices the fixture records. Plain controls and toolbars
// are created directly and examined without being shown. The maintenance tests have their own
// fixture, which also reads and writes the error table behind the form.
struct Dialogs : LoginFixture {};

TEST_F(Dialogs, TheChoiceDialogCentresItsButtonsAndHandsTheChoiceBack) {
    // The first entry becomes the caption, the second the message, and the rest the button texts,
    // so this list offers two choices.
    QVariantList two{"Bug List", "Report Option", "Print", "Preview"};
    QList<QPoint> places;
    QList<bool> shown;
    whileOpen<cAskUserChoice>([&] {
        auto* f = dynamic_cast<cAskUserChoice*>(CBaseForm::activeform());
        EXPECT_EQ(f->caption(), "Bug List");
        EXPECT_EQ(f->lblMessage->text(), "Report Option");
        for (cCommandButton* b : f->buttons) {
            // All four buttons are noted, also the two that this list leaves unused, which must be
            // hidden.
            places << b->pos();
            shown << b->isVisibleTo(f);
        }
        EXPECT_EQ(f->buttons[1]->text(), "Preview");
        click(f->buttons[1]);
    });
    // 7 is no possible choice, so the 2 found afterwards was written by the dialog. Choices count
    // from 1: buttons[1] gives 2.
    goApp->uparameter1 = 7;
    EXPECT_EQ(DoForm("cAskUserChoice", QVariant::fromValue(&two)), QVariant(true));
    EXPECT_EQ(goApp->uparameter1.toInt(), 2);
    EXPECT_EQ(shown, (QList<bool>{true, true, false, false}));
    ASSERT_EQ(places.size(), 4);
    // Two buttons of 84 with a gap of 10 take 178, so in a width of 400 the first stands at (400 -
    // 178) / 2 = 111 and the second at 111 + 94 = 205.
    EXPECT_EQ(places[0].x(), (400 - (84 * 2 + 10)) / 2);
    EXPECT_EQ(places[1].x(), places[0].x() + 84 + 10);

    // Ended without a click (the program closing its forms, or the user's Esc): 0.
    whileOpen<cAskUserChoice>([&] { CBaseForm::activeform()->release(); });
    // uparameter1 still holds the 2 of the click above, so the 0 shows that an ending without a
    // choice overwrites it.
    DoForm("cAskUserChoice", QVariant::fromValue(&two));
    EXPECT_EQ(goApp->uparameter1.toInt(), 0);
    goApp->uparameter1 = 7;
    whileOpen<cAskUserChoice>([&] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // If Esc did not end the form, DoForm would never return. The failure is noted and the
        // form released, so that the test run goes on.
        if (auto* f = dynamic_cast<cAskUserChoice*>(CBaseForm::activeform()); f && !f->isreleased()) {
            ADD_FAILURE() << "Esc left the choice open";
            f->release();
        }
    });
    EXPECT_EQ(DoForm("cAskUserChoice", QVariant::fromValue(&two)), QVariant(true));
    EXPECT_EQ(goApp->uparameter1.toInt(), 0);

    // Seven entries less caption and message leave five options, one more than the four buttons.
    // The list is refused with false, and no script is needed because no form opens.
    QVariantList five{"c", "m", "1", "2", "3", "4", "5"};
    EXPECT_EQ(DoForm("cAskUserChoice", QVariant::fromValue(&five)), QVariant(false));
    EXPECT_EQ(boxes().last(), "Options can not exceed :          4");
}

// A document server that only counts editing windows, as the script says.
class WindowCounts final : public rt::office::DocumentServer {
public:
    // The script of the answers: each openWindows() call takes the first entry, and once the list
    // is empty every further call gets the value of after.
    QList<std::optional<int>> counts;
    std::optional<int> after;
    int asked = 0;
    QString unavailable() const override { return QString(); }
    std::optional<int> openWindows() const override {
        // The interface declares openWindows const, yet asking uses up the script. Casting const
        // away is allowed only because the tests create the object as non-const.
        ++const_cast<WindowCounts*>(this)->asked;
        auto& c = const_cast<WindowCounts*>(this)->counts;
        return c.isEmpty() ? after : c.takeFirst();
    }
    // A call the wait dialog should not make ends in an exception instead of an invented result.
    // Being noreturn, it also lets the overrides with a return type end without a return.
    [[noreturn]] static void notHere() { throw std::logic_error("not used by the wait dialog"); }
    std::unique_ptr<rt::office::Document> open(const QString&) override { notHere(); }
    std::unique_ptr<rt::office::Document> newFromTemplate(const QString&) override { notHere(); }
    void print(const rt::office::Document&, int, const QString&) override { notHere(); }
    void exportPdf(const rt::office::Document&, const QString&) override { notHere(); }
    void edit(const QString&) override { notHere(); }
    rt::office::MacroOutcome runMacro(const QString&) override { notHere(); }
    void windowCommand(rt::office::WindowCommand) override { notHere(); }
};

// Installs a server for one scope and puts the former one back at its end. Declare it after the
// server it installs: locals are destroyed in reverse order, so the pointer is withdrawn before
// the server dies. Neither server is owned here.
struct InstalledServer {
    explicit InstalledServer(rt::office::DocumentServer* server) : before(rt::office::installDocumentServer(server)) {}
    ~InstalledServer() { rt::office::installDocumentServer(before); }
    rt::office::DocumentServer* before;
};

TEST_F(Dialogs, TheWaitDialogEndsWhenAWindowOfThoseAtItsStartIsClosed) {
    WindowCounts server;
    InstalledServer installed(&server);
    server.counts = {std::nullopt};
    EXPECT_EQ(DoForm("aWaitForm"), QVariant(true)); // no word processor: nothing to wait for
    server.counts = {0};
    EXPECT_EQ(DoForm("aWaitForm"), QVariant(true)); // no window open: nothing to wait for
    // The two calls above have asked as well; the count below is to cover this run alone.
    server.asked = 0;
    // The dialog starts at 2 and must go on through 3 and 2. The step from 3 to 2 is a drop too,
    // but it only closes a window opened later, so the comparison is with the start and not with
    // the previous poll. The 1 ends it.
    server.counts = {2, 3, 2, 1};
    server.after = 1;
    QString caption, text;
    // DoForm does not return while the dialog waits, so a timer running inside that wait reads its
    // texts. It is declared after the strings it fills and is therefore destroyed before them.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<aWaitForm*>(w); f && f->isVisible()) {
                caption = f->windowTitle();
                text = f->lblWait->text();
            }
    });
    watch.start(50);
    EXPECT_EQ(DoForm("aWaitForm"), QVariant(true));
    EXPECT_EQ(server.asked, 4); // the start, then every poll until the count fell below 2
    EXPECT_EQ(caption, "QV Traffic Safety Benefits");
    EXPECT_EQ(text, " Waiting... Select 'Return to Tarvo' from the File menu in Word.");
    // Esc ends it too.
    server.counts.clear();
    // The count is 1 from the start and stays there, so no poll can end this run and only the key
    // does.
    server.after = 1;
    QTimer::singleShot(100, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<aWaitForm*>(w); f && f->isVisible()) QTest::keyClick(f, Qt::Key_Escape);
    });
    EXPECT_EQ(DoForm("aWaitForm"), QVariant(true));
}

TEST_F(Dialogs, TheWaitDialogWaitsUntilTheEditorOfAMasterLetterEnds) {
    // A stand-in for LibreOffice Writer: a program that keeps its window for a second and a half.
    QTemporaryDir dir;
    const QString editor = dir.filePath("writer");
    {
        // The inner block closes the file before it is started as a program: its text is then
        // written out and no handle for writing remains open.
        QFile f(editor);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nsleep 1.5\n");
    }
    // Without the owner's execute right the script could not be started.
    QFile::setPermissions(editor, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The letter may stay empty, since the script takes no notice of the file it is given.
    const QString letter = dir.filePath("LEASE001.docx");
    {
        QFile f(letter);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    rt::office::DocxServer server(rt::office::OfficePrograms{editor, QString()});
    InstalledServer installed(&server);
    server.edit(letter);
    // The editor has to be counted before the dialog opens; with a starting count of 0 the dialog
    // would end at once.
    EXPECT_EQ(server.openWindows(), std::optional<int>(1));
    QElapsedTimer waited;
    waited.start();
    EXPECT_EQ(DoForm("aWaitForm"), QVariant(true));
    // The bound lies below the 1500 ms of the script because the script was started before the
    // clock.
    EXPECT_GE(waited.elapsed(), 1200); // it waited for the editor ...
    EXPECT_LT(waited.elapsed(), 10000); // ... and no longer than a few polls after its end
    EXPECT_EQ(server.openWindows(), std::optional<int>(0));
}

TEST_F(Dialogs, AddAndDeleteLinesOfADetailCursor) {
    QTemporaryDir dir;
    rt::DataSession s;
    // Makes this session the current one for as long as the test runs, so that the line container
    // works on the cursors opened here.
    rt::DataSession::Activation current(s);
    const QString file = dir.filePath("BUGS.DBC");
    // The lines are changed in a copy. QFile::copy carries the permissions over, so the write
    // right is set for the case of a read-only source.
    ASSERT_TRUE(QFile::copy(tree->file("DATA/BUGS.DBC"), file));
    QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    rt::Database& db = s.openDatabase(file);
    // Deleted lines have to drop out of goTop and skip, otherwise the moves after a deletion would
    // land on them.
    s.settings().hideDeleted = true;
    s.open(rt::Cursor::view(db, "lv_Project"), "v_Project");
    s.open(rt::Cursor::view(db, "lv_Form"), "v_Form");
    // With table buffering, added and deleted rows can stay pending while the record pointer moves
    // on.
    s.cursor("v_Form")->setBuffering(rt::Buffering::OptimisticTable);
    // Limits the lines to one project. The container works within this filter, so "the only one
    // left" means the last line of project 000001 and not of the whole table.
    s.cursor("v_Form")->setFilter([](const rt::RowView& r) { return r.value("cproject").toString() == "000001"; });
    s.cursor("v_Form")->goTop();
    QWidget form;
    auto* lines = new cadddeleteline(&form);
    auto* grid = new QTableWidget(&form);
    // The object name is the one given to the container in cgridname below; the two must agree.
    grid->setObjectName("grdLines");
    // Both settings are written as alias.field: a new line takes the key in v_Project.cid into its
    // cproject, here 000001.
    lines->cmainalias = "v_Project.cid";
    lines->cdetailalias = "v_Form.cproject";
    lines->cgridname = "grdLines";
    s.select("v_Project");
    lines->cmdAddLine->click();
    rt::Cursor& forms = *s.cursor("v_Form");
    // The new line is the current one after the click and has got a key of its own.
    EXPECT_EQ(forms.value("cid").toString(), "000005");
    EXPECT_EQ(forms.value("cproject").toString(), "000001");
    EXPECT_EQ(s.cursor(s.selectedArea())->alias(), "v_Project"); // the work area is put back
    // Three lines of project 1 now: 000001, 000002, 000005.
    forms.goTop();
    forms.skip(1); // a middle line: the next one becomes current
    // 0 means a line was deleted, -4 that it was refused. Removing 000002 leaves 000001 and
    // 000005, and the next call leaves 000001 alone.
    EXPECT_EQ(lines->deleteline(), 0);
    EXPECT_EQ(forms.value("cid").toString(), "000005");
    EXPECT_EQ(lines->deleteline(), 0); // the last: the one before
    EXPECT_EQ(forms.value("cid").toString(), "000001");
    EXPECT_EQ(lines->deleteline(), -4); // the only one left
}

// onForm opens the form, runs the script in it and sees that it closes. errorRows and addErrors
// open the error table themselves, so the result is judged from the table and not from what the
// form reports.
struct Maintenance : LoginFixture {
    void onForm(const std::function<void(dbmanage&)>& script) {
        whileOpen<dbmanage>([&] {
            auto* f = dynamic_cast<dbmanage*>(CBaseForm::activeform());
            script(*f);
            // After a confirmed OK the form has closed itself. In the other cases it may still be
            // open, and DoForm would not return without this click.
            if (f->isVisible()) f->cmdCancel->click();
        });
        DoForm("dbmanage");
    }
    int errorRows() {
        // The table is open only inside this call. Held any longer it would count as in use, and
        // the form would pass it over. The count includes rows that are merely marked deleted.
        rt::FreeTable t;
        t.open(tree->file("Errors.dbf"));
        return int(t.recordCount());
    }
    // Adds rows to the error log, the last of them marked deleted.
    void addErrors(int rows) {
        rt::FreeTable t;
        t.open(tree->file("Errors.dbf"));
        for (int i = 0; i < rows; ++i) t.append();
        // Marks the current record, which after append is the newest, so rows has to be at least
        // 1.
        t.deleteRecord();
    }
};

TEST_F(Maintenance, OkFollowsTheTicksAndPackRemovesTheDeletedRows) {
    addErrors(3);
    ASSERT_EQ(errorRows(), 3);
    onForm([&](dbmanage& f) {
        QStringList listed;
        for (int i = 0; i < f.lstTables->count(); ++i) listed << f.lstTables->item(i)->text();
        EXPECT_EQ(listed, (QStringList{"Errors", "REPOLIST"}));
        EXPECT_FALSE(f.cmdOK->isEnabled());
        f.chkPackDBC->click();
        EXPECT_TRUE(f.cmdOK->isEnabled()); // the database alone needs no table
        f.chkPackDBC->click();
        // Packing brings the memo tick along and locks the reindex box. Unticking it further down
        // frees the box again, with its tick set.
        f.chkPack->click();
        EXPECT_TRUE(f.chkPackMemo->isChecked());
        EXPECT_FALSE(f.chkReindex->isEnabled());
        EXPECT_FALSE(f.cmdOK->isEnabled()); // no table yet
        f.chkAllFiles->click();
        EXPECT_FALSE(f.lstTables->isEnabled());
        EXPECT_TRUE(f.cmdOK->isEnabled());
        f.chkPack->click();
        EXPECT_TRUE(f.chkReindex->isEnabled());
        EXPECT_TRUE(f.chkReindex->isChecked());
        // Ticked once more, so that OK runs with packing and all files chosen.
        f.chkPack->click();
        // The answer must be queued first, because the question is asked while the click is still
        // being handled.
        ui.messageBox.queueAnswer(rt::ui::answer::Yes);
        f.cmdOK->click();
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(boxes().first(), "This can take a long time. Are you sure?");
    // Three rows were added and one of them marked deleted; packing removes that one.
    EXPECT_EQ(errorRows(), 2);
}

TEST_F(Maintenance, NoChangesNothingAndATableInUseIsPassedOver) {
    addErrors(1);
    onForm([&](dbmanage& f) {
        f.chkPack->click();
        f.chkAllFiles->click();
        ui.messageBox.queueAnswer(rt::ui::answer::No);
        f.cmdOK->click();
    });
    // The single row is marked deleted and would be gone after a pack, so a count of 1 shows that
    // nothing ran.
    EXPECT_EQ(errorRows(), 1);
    forgetShown();
    // Has to stay open until the second run of the form is over; it is closed at the end of the
    // test.
    rt::FreeTable held; // another user has the log open
    held.open(tree->file("Errors.dbf"));
    onForm([&](dbmanage& f) {
        f.chkPack->click();
        f.chkAllFiles->click();
        ui.messageBox.queueAnswer(rt::ui::answer::Yes);
        f.cmdOK->click();
    });
    // The question comes first and the notice about the table second. The size is asserted because
    // the next line reads the second entry.
    ASSERT_EQ(boxes().size(), 2);
    EXPECT_EQ(boxes()[1], "Errors is in use by another user.\r\n\r\nThe table has not been processed.");
}

TEST_F(Dialogs, TheStateListAndTheReportOutputPanel) {
    cstatecombobox states;
    states.lallowblank = true;
    ASSERT_TRUE(states.Init());
    // Fifty states, the District of Columbia and the blank entry. The blank one takes index 0, so
    // the states run from 1 (AK) to 51 (WY).
    EXPECT_EQ(states.count(), 52);
    states.setValue(rt::Value("DC"));
    // The value of the list is the two-letter code; the name stands in its second column.
    EXPECT_EQ(states.getcolumnvalue(2).toString(), "District of Columbia");
    EXPECT_EQ(states.itemText(1), "AK");
    EXPECT_EQ(states.itemText(51), "WY");

    creportoption panel;
    ASSERT_TRUE(panel.Init());
    // One row for each output choice: 1 shows neither group, 2 the page range, 3 the file name.
    const struct {
        int output;
        bool pages, file;
    } cases[] = {{1, false, false}, {2, true, false}, {3, false, true}};
    for (const auto& c : cases) {
        panel.opgOutput->setValue(rt::Value(double(c.output), 0));
        // isVisibleTo asks whether the control would show if the panel did, which works although
        // the panel is never opened.
        EXPECT_EQ(panel.spnStart->isVisibleTo(&panel), c.pages) << c.output;
        EXPECT_EQ(panel.spnEnd->isVisibleTo(&panel), c.pages) << c.output;
        EXPECT_EQ(panel.txtFile->isVisibleTo(&panel), c.file) << c.output;
    }
    EXPECT_EQ(panel.txtCopies->value().toInt(), 1);
}

TEST_F(Dialogs, TheHousingToolbars) {
    // Created by class name through the registry. The toolbar belongs to this pointer, and s is
    // only a typed view of it.
    auto security = rt::ClassRegistry::instance().create("SecurityToolbar");
    auto* s = qobject_cast<SecurityToolbar*>(security.get());
    ASSERT_TRUE(s);
    EXPECT_EQ(s->caption(), "Navigation Tools");
    // Only the end of the list is compared: the toolbar's own members follow those it shares with
    // other toolbars.
    EXPECT_EQ(s->membernames().mid(s->membernames().size() - 3),
              (QStringList{"cmdExit", "Separator6", "cmdSecurity"}));
    EXPECT_EQ(s->button("cmdSecurity")->toolTip(), "Edit Security");
    EXPECT_EQ(s->button("cmdSecurity")->ctext, "Security");

    auto nav = rt::ClassRegistry::instance().create("cTarvoNavToolbar");
    auto* n = qobject_cast<cTarvoNavToolbar*>(nav.get());
    ASSERT_TRUE(n);
    QStringList separators;
    for (const QString& m : n->membernames())
        if (m.startsWith("Separator")) separators << m;
    EXPECT_EQ(separators, QStringList{"Separator4"});
    EXPECT_EQ(n->button("cmdTop")->toolTip(), "Top");

    auto list = rt::ClassRegistry::instance().create("cTarvoListToolBar");
    auto* l = qobject_cast<cTarvoListToolBar*>(list.get());
    ASSERT_TRUE(l);
    EXPECT_EQ(l->membernames().mid(l->membernames().size() - 9),
              (QStringList{"cmdAgent", "cmdOwner", "cmdUnit", "cmdTenant", "cmdMembers", "cmdTrans", "cmdChecks",
                           "cmdLease", "cmdUnitInsp"}));
    // Being listed as a member does not mean being shown: cmdLease is in the list above, yet
    // hidden.
    EXPECT_FALSE(l->memberaction("cmdLease")->isVisible());
    l->button("cmdRegister")->clickcode();
    EXPECT_EQ(notices(), QStringList{"Under Construction"});
}

TEST_F(Dialogs, TheLoginVariantFindsTheUserByNameAndTellsCasesApart) {
    setPassword("ANALYST", "secret"); // stored in capitals
    // Small letters fail although the password was set in them, because the stored form was made
    // from capitals. Blanks around the text still do not matter.
    const struct {
        const char* password;
        bool passes;
    } cases[] = {{"secret", false}, {" SECRET ", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.password);
        forgetShown();
        // Starts as true, so a script that never ran fails the case that should pass.
        bool open = true;
        whileOpen<newpasswordform>([&] {
            auto* f = dynamic_cast<newpasswordform*>(CBaseForm::activeform());
            EXPECT_EQ(f->caption(), "Login Entry");
            type(f->txtUserId, " traffic safety analyst");
            f->txtPassword->setFocus();
            // Lets the change of focus take effect before the keys arrive.
            QApplication::processEvents();
            QTest::keyClicks(f->txtPassword, QString::fromLatin1(c.password));
            QTest::keyClick(f->txtPassword, Qt::Key_Return); // the base submits on Enter
            // Noted before closedialog, so it tells whether Enter alone ended the form. A form
            // left open would keep DoForm from returning.
            open = f->isVisible();
            if (open) f->closedialog();
        });
        DoForm("newpasswordform"); // a login opens also after a failed attempt
        EXPECT_EQ(open, !c.passes) << notices().join("|").toStdString();
        if (!c.passes) EXPECT_EQ(notices(), QStringList{"Incorrect Password! Try Again."});
        else {
            // Its rights come from the user row, which holds no rights strings: nothing listed is allowed.
            EXPECT_TRUE(notices().contains("There is no encoded string in user master"));
            // The flag for "no rights" is off, so the refusal on the next line comes from the form
            // not being listed as allowed.
            EXPECT_FALSE(goApp->lnorights);
            EXPECT_FALSE(AllowedAccess("VelkarForm", 1));
        }
    }
}

} // namespace
