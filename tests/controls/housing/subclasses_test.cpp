// The housing layer's lookup, date and picture-button subclasses, the all-or-one pickers, the
// grid-column search box and the note-printing button, on a test window over cursors of the
// default data session.
#include "controls/agridsearchtextbox.h"
#include "controls/callorone.h"
#include "controls/cmdpreview.h"
#include "controls/printmemocommandbutton.h"
#include "core/data/cursorreport.h"
#include "core/strings/stringtables.h"
#include "forms/formsapp.h"
#include "platform/data/cursor.h"
#include "platform/data/datasession.h"
#include "platform/fs/paths.h"
#include "platform/object/classregistry.h"
#include "platform/object/modulelist.h"
#include "platform/report/reportprinter.h"
#include "platform/report/reporttextwriter.h"
#include "platform/ui/scriptedui.h"
#include "support/cupsqueue.h"
#include "support/pdftext.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The tests share the process's default data session and its global program folder, so what SetUp
// and the tests put there is taken back in TearDown. The form is a member and is destroyed after
// TearDown, so child controls left on it are still alive when the cursors close.
struct Subclasses : ::testing::Test {
    QTemporaryDir dir;
    std::unique_ptr<FormsApp> env;
    rt::ui::ScriptedUi ui;
    rt::DataSession& s = rt::DataSession::defaultSession();
    QWidget form;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        env = std::make_unique<FormsApp>(dir.filePath("QV.ini"));
        rt::loadedModules(rt::ModuleKind::ClassLibrary).load("libs\\controls.vcx");
        rt::fs::setProgramFolder(testpaths::runDir()); // where the class pictures are found
        form.resize(400, 300);
    }
    void TearDown() override {
        // Several tests open a cursor under the same alias, such as v_tenant, so none may be left
        // for the next one.
        s.closeAll();
        rt::fs::setProgramFolder(QString());
    }

    // A cursor of the default session: fields of the given names (C(20)), one row per list.
    rt::Cursor& open(const char* alias, const QStringList& fields, const QList<QStringList>& rows) {
        QList<rt::FieldInfo> info;
        for (const QString& f : fields) info.append({f, rt::Type::Character, 20, 0});
        auto c = rt::Cursor::create(info);
        for (const QStringList& row : rows) {
            c->appendBlank();
            // row.value(i) gives an empty string where a row is shorter than the field list.
            // Fields are 20 wide and padded, which is why the tests trim what they read back.
            for (int i = 0; i < fields.size(); ++i) c->setValue(fields[i], rt::Value(row.value(i)));
        }
        c->goTop();
        s.open(std::move(c), alias);
        // The session owns the cursor after the move, so the reference is fetched from it by alias
        // and holds until the cursor is closed.
        return *s.cursor(alias);
    }
    void showForm() {
        // Called once the controls have been made: children present when the form is shown appear
        // with it, while later ones would each need their own show().
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
};

} // namespace

TEST_F(Subclasses, EachIsMadeByNameAsItsBaseWithItsPicture) {
    struct Case {
        const char* name;
        const char* base;
        const char* picture; // "" for a class without one of its own
        const char* tooltip;
    } const cases[] = {
        {"asearchtextbox", "csearchtextbox", "", ""},
        {"adatetextbox", "cDateTextBox", "", ""},
        {"apopupbutton", "cpopupbutton", "..\\graphics\\popup.bmp", ""},
        {"acalbutton", "ccalbutton", "..\\graphics\\calendar.bmp", ""},
        {"cmdpreview", "acommandbutton", "..\\graphics\\csearch.bmp", "Preview"},
        {"cmdprint", "acommandbutton", "..\\graphics\\print.bmp", "Print"},
        {"printmemocommandbutton", "acommandbutton", "", ""},
        {"crepfilt", "ccontainer", "", ""},
        {"callorone", "ccontainer", "", ""},
        {"calloronetextbox", "ccontainer", "", ""},
        {"agridsearchtextbox", "ccontainer", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto made = rt::ClassRegistry::instance().create(c.name);
        ASSERT_TRUE(made);
        EXPECT_TRUE(rt::ClassRegistry::instance().isA(c.name, c.base));
        // Null for a class that is not a command button. That matters just for rows naming a
        // picture, so the others are checked for their base class alone.
        auto* button = qobject_cast<cCommandButton*>(made.get());
        if (*c.picture) {
            ASSERT_TRUE(button);
            EXPECT_EQ(button->Picture(), c.picture);
            EXPECT_FALSE(button->icon().isNull()); // the picture is installed
            // With a picture in place the button carries no caption, so the tooltip is where its
            // purpose is put into words.
            EXPECT_TRUE(button->text().isEmpty());
            EXPECT_EQ(button->toolTip(), c.tooltip);
        }
    }
    crepfilt filter(&form);
    EXPECT_TRUE(filter.isHidden());
    EXPECT_EQ(filter.lineWidth(), 1);
    printmemocommandbutton note;
    EXPECT_EQ(note.text(), "Print Note");
}

TEST_F(Subclasses, TickingAllTurnsTheValueControlOffAndUntickingOnAgain) {
    open("v_states", {"cstate", "cname"}, {{"OH", "Ohio"}, {"PA", "Pennsylvania"}});
    auto* one = new callorone(&form);
    // RowSource comes before Init, because Init fills the list from the cursor it names.
    one->RowSource = "v_states";
    one->Init();
    auto* typed = new calloronetextbox(&form);
    typed->move(0, 60);
    typed->Init();
    showForm();
    ASSERT_EQ(one->cboValue->count(), 2);
    EXPECT_EQ(one->cboValue->itemText(1), "PA");
    one->cboValue->setCurrentIndex(1);
    // Columns count from 1 while list positions count from 0: index 1 is the row PA, and its
    // column 2 is "Pennsylvania".
    EXPECT_EQ(one->cboValue->getcolumnvalue(2).toString(), "Pennsylvania");
    // Both pickers are driven through their common base, which holds the ALL box. The value
    // control differs by class, so it is looked up for each.
    for (allorone* picker : {static_cast<allorone*>(one), static_cast<allorone*>(typed)}) {
        QWidget* value = picker == one ? static_cast<QWidget*>(one->cboValue) : typed->txtValue;
        EXPECT_EQ(picker->chkALL->text(), "ALL");
        EXPECT_FALSE(picker->chkALL->isChecked());
        EXPECT_TRUE(value->isEnabled());
        // The point lies near the left edge, on the mark, since the middle of a wide check box can
        // fall outside the part that reacts.
        QTest::mouseClick(picker->chkALL, Qt::LeftButton, {}, QPoint(4, picker->chkALL->height() / 2));
        EXPECT_TRUE(picker->chkALL->isChecked());
        EXPECT_FALSE(value->isEnabled());
        QTest::mouseClick(picker->chkALL, Qt::LeftButton, {}, QPoint(4, picker->chkALL->height() / 2));
        EXPECT_TRUE(value->isEnabled());
    }
    EXPECT_EQ(one->cboValue->value().toString(), "PA"); // the choice is kept through the ticks
}

TEST_F(Subclasses, TheGridSearchBoxFillsItsHolderAndWritesOnlyAChangedValue) {
    open("v_owners", {"cid", "cname"}, {{"1", "ADAMS"}, {"2", "BAKER"}});
    rt::Cursor& row = open("v_unit", {"cowner"}, {{"ZED"}});
    QWidget holder(&form);
    holder.setGeometry(10, 10, 200, 40);
    auto* search = new agridsearchtextbox(&holder);
    // The four names are set before Init. List and display field come from v_owners, the bound
    // field from v_unit, and the bound field gets the displayed name even though ccursorfield
    // names the key.
    search->txtSearchTextBox->calias = "v_owners";
    search->txtSearchTextBox->cdisplayfield = "v_owners.cname";
    search->txtSearchTextBox->ccursorfield = "v_owners.cid";
    search->txtSearchTextBox->cboundfield = "v_unit.cowner";
    search->Init();
    // Init stretches the control to its holder's 200 pixels: the box takes 180, one pixel stays
    // free, and the button starts at 181 with the remaining 19.
    EXPECT_EQ(search->width(), 200);
    EXPECT_EQ(search->txtSearchTextBox->x(), 0);
    EXPECT_EQ(search->txtSearchTextBox->width(), 180);
    EXPECT_EQ(search->cmdPopupButton->x(), 181);
    EXPECT_EQ(search->lineWidth(), 0);
    // Somewhere for the focus to go, since leaving the search box is what makes it write. It is
    // declared after the holder and the form, so it is destroyed before them.
    QLineEdit other(&form);
    other.move(10, 100);
    showForm();
    // In and out unchanged: the field keeps what it had, though no owner holds it.
    search->txtSearchTextBox->setFocus(Qt::OtherFocusReason);
    // ZED is in neither owner row, so a box that looked its value up and wrote on every exit would
    // spoil the field here.
    other.setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(row.value("cowner").toString().trimmed(), "ZED");
    // Typed: completed from the owners, and the name shown goes into the field, not its key.
    search->txtSearchTextBox->setFocus(Qt::OtherFocusReason);
    // Selecting the text makes the typing replace ZED instead of adding to it; "ba" then finds the
    // second owner, BAKER.
    search->txtSearchTextBox->selectAll();
    QTest::keyClicks(search->txtSearchTextBox, "ba");
    other.setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(row.value("cowner").toString().trimmed(), "BAKER");
}

TEST_F(Subclasses, TheNoteButtonFillsItsCursorAndKeepsTheSelectedArea) {
    open("v_tenant", {"cname", "cnote"}, {{"Ada Fenwick", "Paid in cash"}, {"Ben Ito", "Moved"}});
    // The note is printed for the current record, so the cursor is moved off its first row to tell
    // that apart from always taking the first.
    s.cursor("v_tenant")->go(2);
    s.select("v_tenant");
    // The click opens another cursor, cPrnNote, which could leave a different area selected, so
    // the number is kept for comparison.
    const int selected = s.selectedArea();
    auto* button = new printmemocommandbutton(&form);
    button->creportheader = "Tenant Notes";
    button->cidentifiercaption = "Tenant";
    button->cnotecaption = "Note";
    button->cidentifiervalue = "v_tenant.cname";
    // The value is an expression and not just a field name: for the second tenant it gives "Note:
    // Moved".
    button->cnotevalue = "'Note: ' + v_tenant.cnote";
    // A queue name that does not exist makes printing fail the same way on every machine, and no
    // paper comes out where a real printer is set up. The name is a global setting, so it is
    // cleared after the click.
    rt::ReportPrinter::setCurrentPrinterName("QV-no-such-queue");
    showForm();
    QTest::mouseClick(button, Qt::LeftButton);
    rt::ReportPrinter::setCurrentPrinterName(QString());
    // No printer: the program's printer message, and the cursor the layout reads.
    EXPECT_EQ(ui.messageBox.last().text, GetString("PRINTERNOTREADY_LOC"));
    EXPECT_EQ(s.selectedArea(), selected);
    rt::Cursor* notes = s.cursor("cPrnNote");
    ASSERT_TRUE(notes);
    // One record, although v_tenant has two: the button copies the current tenant and not the
    // whole cursor.
    EXPECT_EQ(notes->visibleRecNos().size(), 1);
    EXPECT_EQ(notes->value("midentif").toString().trimmed(), "Ben Ito");
    EXPECT_EQ(notes->value("mnote").toString().trimmed(), "Note: Moved");
    // The layout of the common folder prints both with their captions under the header.
    rt::ReportVariables vars;
    // The report is built here directly and not through the button, so the header and captions
    // that the layout reads as variables have to be supplied by hand.
    vars.set("pcreportheader", rt::Value("Tenant Notes"));
    vars.set("pcidentifiercaption", rt::Value("Tenant"));
    vars.set("pcnotecaption", rt::Value("Note"));
    // The folder is joined to the layout name without a separator, so it has to end in one.
    const QString text = rt::ReportTextWriter::toText(buildreport(goApp->csysTarvodirwithpath + "cPrnNote", *notes, vars));
    for (const char* shown : {"Tenant Notes", "Tenant", "Ben Ito", "Note: Moved"})
        EXPECT_TRUE(text.contains(shown)) << shown << "\n" << text.toStdString();
}

TEST_F(Subclasses, TheNoteButtonNamesALayoutTheCommonFolderLacks) {
    open("v_tenant", {"cname"}, {{"Ada"}});
    const QString folder = goApp->csysTarvodirwithpath;
    // The temporary folder has no cPrnNote layout, so the button finds none. The slash is added
    // because the name is appended straight to the folder.
    goApp->csysTarvodirwithpath = dir.path() + "/";
    printmemocommandbutton button(&form);
    button.cidentifiervalue = "v_tenant.cname";
    button.Click();
    // Put back before the assertions, since a failed ASSERT returns from the test at once.
    goApp->csysTarvodirwithpath = folder;
    ASSERT_EQ(ui.messageBox.shown().size(), 1);
    EXPECT_TRUE(ui.messageBox.last().text.contains("cPrnNote")) << ui.messageBox.last().text.toStdString();
}

TEST_F(Subclasses, TheNotePrintsOnThePrintQueue) {
    printtest::CupsQueue queue;
    printtest::requireQueue(queue.start());
    // A skip or fatal failure raised inside a helper returns from the helper alone, so the test
    // has to look for it and stop by itself.
    if (IsSkipped() || HasFatalFailure()) return;
    open("v_tenant", {"cname", "cnote"}, {{"Ada Fenwick", "Paid in cash"}});
    printmemocommandbutton button(&form);
    button.creportheader = "Tenant Notes";
    button.cidentifiercaption = "Tenant";
    button.cnotecaption = "Note";
    button.cidentifiervalue = "v_tenant.cname";
    button.cnotevalue = "v_tenant.cnote";
    button.Click();
    // The queue writes its output after Click has returned, so the test waits for the file; an
    // empty name means that none came.
    const QString pdf = queue.waitForPdf(60);
    ASSERT_FALSE(pdf.isEmpty()) << queue.diagnosis().toStdString();
    const QString text = testpdf::pdfText(pdf);
    for (const char* shown : {"Tenant Notes", "Ada Fenwick", "Paid in cash"})
        EXPECT_TRUE(text.contains(shown)) << shown;
    // Leaves no printer chosen for the tests that follow.
    rt::ReportPrinter::setCurrentPrinterName(QString());
}

TEST_F(Subclasses, TheContainersOpenWholeAtTheirSizeHint) {
    open("v_states", {"cstate"}, {{"OH"}});
    // These containers have no parent, so each is a window of its own and takes the size it asks
    // for.
    callorone one;
    one.RowSource = "v_states";
    one.Init();
    calloronetextbox typed;
    agridsearchtextbox search;
    for (QWidget* w : {static_cast<QWidget*>(&one), static_cast<QWidget*>(&typed), static_cast<QWidget*>(&search)}) {
        w->resize(w->sizeHint().expandedTo(w->size()));
        w->show();
        // Direct children only, because a child's geometry is measured in its parent's
        // coordinates; grandchildren could not be compared with this rectangle.
        for (QWidget* child : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->isVisible()) EXPECT_TRUE(w->rect().contains(child->geometry())) << child->objectName().toStdString();
    }
}

// Laid out by a holder or shown on its own, the grid search box asks for the room of its box and
// button: at that size both are whole.
TEST_F(Subclasses, TheGridSearchBoxAsksForTheRoomOfItsBoxAndButton) {
    agridsearchtextbox search;
    const QSize hint = search.sizeHint();
    // A plain widget without a layout reports an invalid hint of -1 by -1, so this shows that the
    // class works out a size of its own.
    ASSERT_TRUE(hint.isValid());
    // Neither Init nor show() has been called, so the children's places come from the constructor
    // and this resize alone.
    search.resize(hint);
    for (QWidget* child : {static_cast<QWidget*>(search.txtSearchTextBox), static_cast<QWidget*>(search.cmdPopupButton)}) {
        EXPECT_TRUE(search.rect().contains(child->geometry())) << child->objectName().toStdString();
        EXPECT_GT(child->width(), 0) << child->objectName().toStdString();
    }
}
