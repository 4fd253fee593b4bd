/*
 * Sets up list and entry forms over the sample bugs and the fixture that drives them. The forms
 * are registered under their class names, and those names, as strings, tie a list to its entry
 * form and its filter rows. The plain list shows the view v_Bugs directly, while the filtered one
 * shows c_buglist, a table written from a query on BUGS. The fixture copies the databases and
 * starts the application object before a test opens a form. It closes the forms before that object
 * goes.
 */
#include "forms/lists/bugslists.h"

#include "admin/cfiltercontainercollection.h"
#include "admin/ctextboxfiltercontainer.h"
#include "core/basecontrols/cgrid.h"
#include "core/basecontrols/clabel.h"
#include "core/basecontrols/cgridcolumn.h"
#include "core/data/ccursormodel.h"
#include "core/data/listquery.h"
#include "core/data/listtable.h"
#include "platform/object/classregistry.h"
#include "platform/object/modulelist.h"
#include "platform/ui/keyboardbuffer.h"
#include "core/app/doform.h"

#include <QCoreApplication>
#include <QDir>

namespace liststest {

namespace {
// These strings must match the names handed to DoForm, cformtorun and cfiltercontainerclass, so a
// renamed class has to be changed in each of those places too.
const rt::ClassRegistration r1("", "BugsPlainListForm", "clistform", [] { return new BugsPlainListForm; });
const rt::ClassRegistration r2("", "BugsListForm", "clistform", [] { return new BugsListForm; });
const rt::ClassRegistration r3("", "BugEntryForm", "cEntryForm", [] { return new BugEntryForm; });
const rt::ClassRegistration r4("", "BugKeyListEntryForm", "BugEntryForm", [] { return new BugKeyListEntryForm; });
const rt::ClassRegistration r6("", "BugsPrintedPlainListForm", "BugsPlainListForm",
                               [] { return new BugsPrintedPlainListForm; });
const rt::ClassRegistration r7("", "BugsPrintedListForm", "BugsListForm", [] { return new BugsPrintedListForm; });
const rt::ClassRegistration r5("", "BugsFilterContainers", "cfiltercontainercollection",
                               [] { return new BugsFilterContainers; });

QString bugListReport() { return testpaths::sourceDir() + QStringLiteral("/tests/forms/lists/BUGLIST.qvr"); }

// Builds one filter row of kind T. The field name and caption are set before place hands the row
// to the collection under its own name.
template <typename T>
T* row(BugsFilterContainers* c, const char* name, const char* field, const char* caption) {
    auto* r = new T(c);
    r->cfieldname = QString::fromLatin1(field);
    r->lblFldCaption->setText(QString::fromLatin1(caption));
    c->place(r, QString::fromLatin1(name));
    return r;
}

// Grid columns count from 1 and the field list from 0, so column 3 takes fields[2]; for the plain
// list that gives the source v_Bugs.bugdate. The alias has to be the one in the grid's
// RecordSource.
void columns(cgrid* grid, const QString& alias, const QList<std::pair<const char*, const char*>>& fields) {
    grid->setColumnCount(int(fields.size()));
    for (int k = 1; k <= fields.size(); ++k) {
        grid->column(k)->ControlSource = alias + QLatin1Char('.') + QString::fromLatin1(fields[k - 1].first);
        grid->column(k)->Caption = QString::fromLatin1(fields[k - 1].second);
    }
}
} // namespace

BugsPlainListForm::BugsPlainListForm() {
    setcaption(QStringLiteral("Bugs"));
    cdataenvironment = QStringLiteral("BugsEnvironment");
    cformtorun = QStringLiteral("BugEntryForm");
    ckeyfieldname = QStringLiteral("v_Bugs.cid");
    lallowdelete = true;
    grdList->RecordSource = QStringLiteral("v_Bugs");
    columns(grdList, QStringLiteral("v_Bugs"), {{"project", "Project"}, {"section", "Section"}, {"bugdate", "Date"}});
    apopups = {{QStringLiteral("v_Bugs"), QStringLiteral("BUGS"), false}};
    resize(520, 300);
}

BugsListForm::BugsListForm() {
    setcaption(QStringLiteral("Bug List"));
    cdataenvironment = QStringLiteral("BugsEnvironment");
    cformtorun = QStringLiteral("BugKeyListEntryForm");
    lfilteredlistform = true;
    // The same alias stands in the key field, the grid's source, its columns and the popup entry
    // below; they have to change together.
    cfilteredlistcursor = QStringLiteral("c_buglist");
    ckeyfieldname = QStringLiteral("c_buglist.cid");
    lallowdelete = true;
    grdList->RecordSource = QStringLiteral("c_buglist");
    // The order matters to the tests: they sort columns 2 and 3 as section and date, and expect
    // solved to end each line that rows() gives.
    columns(grdList, QStringLiteral("c_buglist"),
            {{"project", "Project"}, {"section", "Section"}, {"bugdate", "Date"}, {"solved", "Solved"}});
    apopups = {{QStringLiteral("c_buglist"), QStringLiteral("BUGS"), false}};
    cfiltercontainerclass = QStringLiteral("BugsFilterContainers");
    resize(560, 300);
}

BugsPrintedPlainListForm::BugsPrintedPlainListForm() {
    lallowprint = true;
    creporttorun = bugListReport();
}

BugsPrintedListForm::BugsPrintedListForm() {
    lallowprint = true;
    creporttorun = bugListReport();
}

// Describes the one table BUGS, under the same name that prefixes the filter rows' fields, as in
// BUGS.project. If the database is not open in this form's session the schema stays empty.
rt::expr::Schema BugsListForm::listschema() {
    rt::expr::Schema schema;
    rt::Database* db = datasession().database(QStringLiteral("BUGS"));
    if (db) ListQuery::addTable(schema, db->connection(), QStringLiteral("BUGS"), QStringLiteral("BUGS"));
    return schema;
}

// Runs the query on the form's own connection and writes the result to tcnewfile. Without an open
// database it returns false before anything is written. The last argument makes no difference
// here.
bool BugsListForm::runsql(const ListQuery& query, const QString& tcnewfile, bool) {
    rt::Database* db = datasession().database(QStringLiteral("BUGS"));
    if (!db) return false;
    std::unique_ptr<rt::Cursor> rows =
        query.run(db->connection(), QStringLiteral("\"cid\", \"project\", \"section\", \"bugdate\", \"solved\""),
                  QStringLiteral("\"BUGS\""));
    writelisttable(*rows, rows->visibleRecNos(), tcnewfile);
    return true;
}

BugsFilterContainers::BugsFilterContainers() {
    row<ctextboxfiltercontainer>(this, "cntProject", "BUGS.project", "Project");
    row<ctextboxfiltercontainer>(this, "cntSection", "BUGS.section", "Section");
    row<cdateboxfiltercontainer>(this, "cntDate", "BUGS.bugdate", "Date");
    row<ccheckboxfiltercontainer>(this, "cntSolved", "BUGS.solved", "Solved");
}

BugEntryForm::BugEntryForm() {
    setcaption(QStringLiteral("Bug"));
    cdataenvironment = QStringLiteral("BugsEnvironment");
    arequery = {QStringLiteral("BUGS")};
    resize(320, 200);
}

// Brings v_Bugs to the bug whose key is current in the key list. When next() moves c_keys from
// 000003 to 000002, v_Bugs still stands on 000003, so the row with cid 000002 is located. A
// missing cursor, or a key list without a current row, leaves the view as it is.
void BugKeyListEntryForm::requery1tomany() {
    rt::Cursor* keys = datasession().cursor(clistcursoralias);
    rt::Cursor* bugs = datasession().cursor(QStringLiteral("v_Bugs"));
    if (!keys || !bugs || !keys->hasCurrentRow()) return;
    const QString key = keys->value(cprimarykeyfield).toString().trimmed();
    // Both keys are trimmed so that padding cannot make equal keys differ. A view already on the
    // key is neither queried again nor moved.
    if (key.isEmpty() || bugs->value(QStringLiteral("cid")).toString().trimmed() == key) return;
    // Rows already held are searched as they are; only an empty view is filled first.
    if (bugs->recCount() == 0) bugs->requery();
    bugs->locate([&](const rt::RowView& r) { return r.value(QStringLiteral("cid")).toString().trimmed() == key; });
}

void ListFormTest::SetUp() {
    ASSERT_TRUE(dir.isValid());
    bugsFile = bugstest::makeBugs(dir.path());
    const QString saved = dir.filePath(QStringLiteral("GLFILTER.DBC"));
    ASSERT_TRUE(QFile::copy(QDir(testpaths::runDir()).filePath(QStringLiteral("DATA/GLFILTER.DBC")), saved));
    // QFile::copy carries over the source's permissions, so a copy from a read-only run tree could
    // not be written, and some tests update the saved queries in it.
    QFile(saved).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    iniFile = dir.filePath(QStringLiteral("QV.ini"));
    // Must come before the loads and settings below: its constructor makes the run folder current,
    // which the relative library paths rely on, and initialises ini.
    app = std::make_unique<FormsApp>(iniFile);
    for (const char* lib : {"libs\\controls.vcx", "libs\\admin.vcx"})
        rt::loadedModules(rt::ModuleKind::ClassLibrary).load(QString::fromLatin1(lib));
    rt::loadedModules(rt::ModuleKind::ProcedureFile).load(QStringLiteral("progs\\qvproc.prg"));
    app->ini.set("DBC Locations - Local", "BUGS", rt::Value(dir.path() + "/"));
    app->ini.set("DBC Locations - Local", "GLFILTER", rt::Value(dir.path() + "/"));
    app->app.cmodule = QStringLiteral("QV");
}

// The forms go while the application object still exists, since its destructor clears goApp and
// the data environment host. Keys left in the shared buffer would otherwise reach the next test.
void ListFormTest::TearDown() {
    closeAll();
    rt::ui::KeyboardBuffer::instance().clear();
    app.reset();
}

void ListFormTest::closeAll() {
    while (CBaseForm* f = CBaseForm::activeform()) f->release();
    // Deletions posted by deleteLater wait for an event loop, which a test does not run here, so
    // they are carried out at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Gives null when the active form is not a list form, so callers assert the result before using
// it.
clistform* ListFormTest::open(const char* className) {
    EXPECT_EQ(DoForm(QString::fromLatin1(className)), QVariant(true));
    auto* f = dynamic_cast<clistform*>(CBaseForm::activeform());
    if (f) activate(f);
    return f;
}

// Waits for the window because key() and type() send to the focus widget, which is null while no
// widget of the application has the focus.
void ListFormTest::activate(QWidget* w) {
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
}

// Reads the grid's model rather than the cursor, so a test sees the text as displayed, such as a
// line starting with Drumsey|Lives-saved chart|.
QStringList ListFormTest::rows(clistform* f) {
    QStringList out;
    const QAbstractItemModel* m = f->grdList->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < m->columnCount(); ++c) cells << m->index(r, c).data().toString();
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// Counts from 0, with -1 for no current row, unlike the record numbers given to go(), where the
// second row is 2.
int ListFormTest::currentRow(clistform* f) {
    const QModelIndex i = f->grdList->currentIndex();
    return i.isValid() ? i.row() : -1;
}

QString ListFormTest::currentKey(clistform* f) {
    rt::Cursor* c = f->grdList->recordcursor();
    return c && c->hasCurrentRow() ? c->value(QStringLiteral("cid")).toString().trimmed() : QString();
}

// Runs the button's code directly and passes on its result. A missing button gives 1, which
// differs from the 0, -3 and -6 the delete test expects.
int ListFormTest::click(CBaseForm* f, const char* name) {
    ctoolbarbutton* b = f->toolbar() ? f->toolbar()->button(QString::fromLatin1(name)) : nullptr;
    EXPECT_TRUE(b) << name;
    return b ? b->clickcode() : 1;
}

void ListFormTest::deliverKeys() { rt::ui::KeyboardBuffer::instance().deliver(); }

QStringList ListFormTest::boxes() const {
    QStringList texts;
    for (const auto& m : ui.messageBox.shown()) texts << m.text;
    return texts;
}

} // namespace liststest
