#pragma once
// Test-only list forms over the sample bug database, with the entry forms they open:
// - BugsPlainListForm: a plain list of v_Bugs (BugsEnvironment): project, section, date; Delete
//   allowed; it opens BugEntryForm on the chosen bug, whose saves make v_Bugs stale here.
// - BugsListForm: the filtered list of the bugs, its list table c_buglist (cid, project,
//   section, bugdate, solved) filled by its query over the table BUGS; the sample saved queries
//   of GLFILTER are this form's. It opens BugKeyListEntryForm, which walks the list's keys.
// - BugsPrintedPlainListForm and BugsPrintedListForm: the two with their Print button, printing
//   the tests' layout BUGLIST (tests/forms/lists/BUGLIST.qvr: key, project, section and date of
//   each row, and their count) over the list's rows.
// The fixture starts the program's application object on a settings file that finds copies of
// BUGS.DBC (with the tests' rules) and GLFILTER.DBC in a temporary folder, and loads the modules
// the forms need.
#include "admin/cfiltercontainercollection.h"
#include "forms/bugsfixture.h"
#include "forms/centryform.h"
#include "forms/clistform.h"
#include "forms/ctoolbarbutton.h"
#include "forms/formsapp.h"
#include "platform/ui/scriptedui.h"

#include <QApplication>
#include <QTest>
#include <memory>

namespace liststest {

class BugsPlainListForm : public clistform {
public:
    BugsPlainListForm();
};

class BugsListForm : public clistform {
public:
    BugsListForm();

protected:
    bool runsql(const ListQuery& query, const QString& tcnewfile, bool tluselocaldata) override;
    rt::expr::Schema listschema() override;
};

// The filter rows of the bug list: project, section, date and whether solved.
class BugsPrintedPlainListForm : public BugsPlainListForm {
public:
    BugsPrintedPlainListForm();
};

class BugsPrintedListForm : public BugsListForm {
public:
    BugsPrintedListForm();
};

class BugsFilterContainers : public cfiltercontainercollection {
public:
    BugsFilterContainers();
    void place(cfiltercontainer* row, const QString& name) { addfilter(row, name); }
};

class BugEntryForm : public cEntryForm {
public:
    BugEntryForm();
};

// Walks the keys of the list it was opened from: its view is run for the key of the key list's
// current row.
class BugKeyListEntryForm : public BugEntryForm {
public:
    BugKeyListEntryForm() { clistcursoralias = QStringLiteral("c_keys"); }
    void requery1tomany() override;
};

class ListFormTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens a form through DoForm; the form now active.
    clistform* open(const char* className);
    static void closeAll();
    // Makes a form's window the active one, as the user's click on it does.
    static void activate(QWidget* w);
    static rt::Cursor& cursor(CBaseForm* f, const char* alias) { return *f->datasession().cursor(alias); }
    // What the grid shows, a row a line, cells apart by "|"; the row the grid shows as current.
    static QStringList rows(clistform* f);
    static int currentRow(clistform* f);
    static QString currentKey(clistform* f);
    int click(CBaseForm* f, const char* name);
    static QWidget* focus() { return QApplication::focusWidget(); }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) const { QTest::keyClick(focus(), k, m); }
    void type(const QString& text) const { QTest::keyClicks(focus(), text); }
    // Delivers the keys that code put into the keyboard buffer.
    static void deliverKeys();
    QStringList boxes() const;

    QTemporaryDir dir;
    QString bugsFile;
    QString iniFile;
    rt::ui::ScriptedUi ui;
    std::unique_ptr<FormsApp> app;
};

} // namespace liststest
