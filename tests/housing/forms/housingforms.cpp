/*
 * Drives small list and entry forms over a temporary copy of the housing databases. SetUp
 * registers the form classes, copies the files, then starts the application with settings that
 * point at the copies; TearDown closes the forms before it drops the application. A list form
 * builds its SQL from its columns and writes the result to a work table that the grid shows, while
 * an entry form follows the current row of a key cursor. The remaining helpers click and read open
 * forms, or read the copied file through a fresh connection, so that a test can compare the screen
 * with what was stored.
 */
#include "housing/forms/housingforms.h"

#include "controls/housingcontrols.h"
#include "core/basecontrols/cgrid.h"
#include "core/basecontrols/cgridcolumn.h"
#include "core/data/listquery.h"
#include "core/data/listtable.h"
#include "core/app/doform.h"
#include "platform/data/database.h"
#include "platform/data/datasession.h"
#include "platform/data/statement.h"
#include "platform/object/classregistry.h"
#include "platform/object/modulelist.h"
#include "platform/ui/keyboardbuffer.h"
#include "platform/value/textcompare.h"
#include "support/paths.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFormLayout>
#include <QTimer>

namespace housingtest {

namespace {

using Column = HousingList::Column;

// The makers below return pointers to different classes; this wraps each of them into the one
// factory type the registry takes. The maker is captured by value, so it lives as long as the
// registry keeps the factory.
template <class Make> rt::ClassRegistry::Factory form(Make make) {
    return [make] { return make(); };
}

// The field names serve twice, as selected columns and as the grid's control sources. Keep cid in
// each list: the key field and the key helpers read it.
const QList<Column> kTenantColumns{{"cid", "Id"}, {"ctentno", "SSN"}, {"clstname", "Last name"},
                                   {"cfstname", "First name"}, {"cs8status", "S8"}};
const QList<Column> kUnitColumns{{"cid", "Id"}, {"cunitno", "Unit"}, {"cadd1", "Address"},
                                 {"cagentid", "Agent"}, {"cownerid", "Owner"}, {"cunitstat", "Status"}};

// A payment form: it keeps the payee key it is opened with and closes at once.
class PaymentsForm : public cEntryForm {
public:
    PaymentsForm() { setcaption(QStringLiteral("Payments")); }
    bool Init(const std::optional<QVariant>& parameter) override {
        payeesopened() << (parameter ? parameter->toString() : QStringLiteral("<none>"));
        return false; // nothing to show: it is not made
    }
};

// Runs in every SetUp, while the registry is one object for the whole process, so the same names
// are added again for each test.
void registerforms() {
    rt::ClassRegistry& r = rt::ClassRegistry::instance();
    r.add(QString(), "TenantListForm", "cTarvoListForm", form([] {
              auto* f = new HousingList("Tenants", "TENANT", "TenantEnvironment", kTenantColumns, "TenantEntryForm");
              f->lallowagent = f->lallowowner = f->lallowunit = f->lallowmembers = f->lallowtransactions =
                  f->lallowchecks = true;
              f->lallowdelete = true;
              // Has to be set before the list is first queried, because both the schema and the
              // SQL depend on it.
              f->withactivelease();
              return f;
          }));
    r.add(QString(), "UnitListForm", "cTarvoListForm", form([] {
              auto* f = new HousingList("Units", "S8UNIT", "UnitEnvironment", kUnitColumns, "UnitEntryForm");
              f->lallowagent = f->lallowowner = f->lallowtenant = f->lallowtransactions = true;
              return f;
          }));
    r.add(QString(), "OwnerListForm", "cTarvoListForm", form([] {
              auto* f = new HousingList("Owners", "S8OWNER", "OwnerEnvironment",
                                        {{"cid", "Id"}, {"cownlstnm", "Name"}, {"cagentid", "Agent"}}, "");
              f->lallowagent = f->lallowunit = f->lallowtenant = true;
              return f;
          }));
    r.add(QString(), "MemberListForm", "cTarvoListForm", form([] {
              return new HousingList("Members", "MEMBER", "MemberEnvironment",
                                     {{"cid", "Id"}, {"ctenantid", "Tenant"}, {"clstname", "Last name"},
                                      {"cfstname", "First name"}},
                                     "");
          }));
    r.add(QString(), "TenantEntryForm", "cTarvoEntryForm", form([] {
              return new HousingEntry("Tenant", "TenantEnvironment", "v_tenant", "TENANT",
                                      {{"cid", "Id "}, {"ctentno", "SSN "}, {"clstname", "Last name "},
                                       {"cfstname", "First name "}, {"cs8status", "Section 8 "}});
          }));
    r.add(QString(), "UnitEntryForm", "cTarvoEntryForm", form([] {
              return new HousingEntry("Unit", "UnitEnvironment", "v_s8unit", "S8UNIT",
                                      {{"cid", "Id "}, {"cunitno", "Unit "}, {"cadd1", "Address "}});
          }));
    // Both names lead to the same class and so to the same list of keys; a test tells the two
    // apart only by the order of its clicks.
    r.add(QString(), "TransactionEntryForm", "cEntryForm", form([] { return new PaymentsForm; }));
    r.add(QString(), "ChecksEntryForm", "cEntryForm", form([] { return new PaymentsForm; }));
}

} // namespace

// One list for the whole process, made at the first call. The reference lets the forms add to it
// and SetUp empty it, so keys do not carry over from one test to the next.
QStringList& payeesopened() {
    static QStringList opened;
    return opened;
}

HousingList::HousingList(const char* caption, const char* table, const char* environment, QList<Column> columns,
                         const char* entryform)
    : m_table(QString::fromLatin1(table)), m_columns(columns) {
    setcaption(QString::fromLatin1(caption));
    cdataenvironment = QString::fromLatin1(environment);
    cformtorun = QString::fromLatin1(entryform);
    lfilteredlistform = true;
    // This alias ties the parts together: the grid's record source, each column's control source,
    // the key field and the popup entry all use it, so they must change together.
    cfilteredlistcursor = QStringLiteral("c_list");
    ckeyfieldname = QStringLiteral("c_list.cid");
    grdList->RecordSource = cfilteredlistcursor;
    grdList->setColumnCount(int(columns.size()));
    // Grid columns count from 1 and the list from 0. For the tenants, k = 2 takes columns[1] and
    // binds to c_list.ctentno under the heading "SSN".
    for (int k = 1; k <= columns.size(); ++k) {
        grdList->column(k)->ControlSource = cfilteredlistcursor + QLatin1Char('.') + QString::fromLatin1(columns[k - 1].field);
        grdList->column(k)->Caption = QString::fromLatin1(columns[k - 1].caption);
    }
    apopups = {{cfilteredlistcursor, m_table, false}};
    resize(600, 300);
}

// Tells the filter which fields it may name. The lease table is added under the same condition as
// the join in runsql; if the two differed, a filter could name a table that the query does not
// read. Without an open database the schema is empty.
rt::expr::Schema HousingList::listschema() {
    rt::expr::Schema schema;
    if (rt::Database* db = datasession().database(QStringLiteral("TARVO"))) {
        ListQuery::addTable(schema, db->connection(), m_table, m_table);
        if (m_lease) ListQuery::addTable(schema, db->connection(), QStringLiteral("S8LEASE"), QStringLiteral("S8LEASE"));
    }
    return schema;
}

bool HousingList::runsql(const ListQuery& query, const QString& tcnewfile, bool) {
    rt::Database* db = datasession().database(QStringLiteral("TARVO"));
    // False tells the caller that no list was written.
    if (!db) return false;
    const QString table = QLatin1Char('"') + m_table + QLatin1Char('"');
    QStringList fields;
    // Gives "TENANT"."cid" AS "cid" for the first tenant column. The table name is needed because
    // a joined lease table may have a field of the same name, and the alias keeps the plain name
    // that the grid binds to.
    for (const Column& c : m_columns)
        fields << table + QStringLiteral(".\"") + QString::fromLatin1(c.field) + QStringLiteral("\" AS \"") +
                      QString::fromLatin1(c.field) + QLatin1Char('"');
    // The status test stands in the join condition, not in a WHERE, so a tenant without an active
    // lease still gets a row, with null lease fields. A tenant with two active leases would be
    // listed twice.
    const QString source = m_lease ? table + QStringLiteral(" LEFT JOIN \"S8LEASE\" ON \"S8LEASE\".\"ctenantid\" = ") +
                                         table + QStringLiteral(".\"cid\" AND \"S8LEASE\".\"cleasestat\" = 'A'")
                                   : table;
    std::unique_ptr<rt::Cursor> rows = query.run(db->connection(), fields.join(QStringLiteral(", ")), source);
    // The rows go to the table named by the caller, in the order in which the query's cursor shows
    // them.
    writelisttable(*rows, rows->visibleRecNos(), tcnewfile);
    return true;
}

HousingEntry::HousingEntry(const char* caption, const char* environment, const char* view, const char* table,
                           QList<HousingList::Column> fields)
    : m_view(QString::fromLatin1(view)) {
    // Its saves make the lists of its table stale.
    arequery = {QString::fromLatin1(table)};
    setcaption(QString::fromLatin1(caption));
    cdataenvironment = QString::fromLatin1(environment);
    // The key cursor that requery1tomany follows; its current row decides which record the form
    // shows.
    clistcursoralias = QStringLiteral("c_keys");
    auto* layout = new QFormLayout(this);
    for (const auto& f : fields) {
        auto* label = new aLabel(this);
        label->setText(QString::fromLatin1(f.caption));
        auto* box = new atextbox(this);
        // box() finds the control again by this name, "txt" and the field, such as txtclstname.
        // The control source on the next line joins the view and the field, such as
        // v_tenant.clstname.
        box->setObjectName(QStringLiteral("txt") + QString::fromLatin1(f.field));
        box->setControlSource(m_view + QLatin1Char('.') + QString::fromLatin1(f.field));
        layout->addRow(label, box);
    }
    resize(360, 220);
}

// Null when the form has no box for that field.
atextbox* HousingEntry::box(const char* field) const {
    return findChild<atextbox*>(QStringLiteral("txt") + QString::fromLatin1(field));
}

// Brings the view to the record of the current key. Keys are compared without their blanks,
// because padding would make equal keys differ.
void HousingEntry::requery1tomany() {
    rt::Cursor* keys = datasession().cursor(clistcursoralias);
    rt::Cursor* view = datasession().cursor(m_view);
    if (!keys || !view || !keys->hasCurrentRow()) return;
    const QString key = rt::trimBlanks(keys->value(cprimarykeyfield).toString());
    // Nothing to do for a blank key or when the view is already on the record, so a repeated call
    // does not move it.
    if (key.isEmpty() || rt::trimBlanks(view->value(QStringLiteral("cid")).toString()) == key) return;
    // The rows are fetched only while the view is empty; later moves along the key list just
    // locate within the rows already there.
    if (view->recCount() == 0) view->requery();
    view->locate([&](const rt::RowView& r) { return rt::trimBlanks(r.value(QStringLiteral("cid")).toString()) == key; });
}

// The order counts: the copies must exist before the settings name their folder, and the modules
// must be loaded before a test opens a form. A failed ASSERT ends only this function.
void HousingForms::SetUp() {
    ASSERT_TRUE(dir.isValid());
    registerforms();
    payeesopened().clear();
    for (const char* name : {"TARVO.DBC", "GLFILTER.DBC"}) {
        const QString copy = dir.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(QFile::copy(QDir(testpaths::runDir()).filePath(QStringLiteral("DATA/") + QString::fromLatin1(name)), copy));
        // A copy can take over a read-only mode from its source, and the tests save into it, so
        // the owner is given write access.
        QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    tarvo = dir.filePath(QStringLiteral("TARVO.DBC"));
    app = std::make_unique<FormsApp>(dir.filePath(QStringLiteral("QV.ini")));
    for (const char* lib : {"libs\\controls.vcx", "libs\\admin.vcx", "libs\\housing.vcx"})
        rt::loadedModules(rt::ModuleKind::ClassLibrary).load(QString::fromLatin1(lib));
    rt::loadedModules(rt::ModuleKind::ProcedureFile).load(QStringLiteral("progs\\qvproc.prg"));
    // Points both databases at the temporary folder, with the closing slash that makes it a path
    // prefix. Without these entries the program would not be told to use the copies.
    for (const char* db : {"TARVO", "GLFILTER"})
        app->ini.set("DBC Locations - Local", db, rt::Value(dir.path() + "/"));
    app->app.cmodule = QStringLiteral("S8");
}

// Forms are closed while the application object they use still exists. The buffer is shared by the
// process, so keys left in it could reach the next test's form.
void HousingForms::TearDown() {
    closeAll();
    rt::ui::KeyboardBuffer::instance().clear();
    app.reset();
}

void HousingForms::closeAll() {
    while (CBaseForm* f = CBaseForm::activeform()) f->release();
    // Qt puts off deleteLater until an event loop runs; sending those events now destroys the
    // forms here and not after the application object has gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void HousingForms::activate(QWidget* w) {
    QApplication::setActiveWindow(w);
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
}

// Says only that the button is there; it may be disabled. A missing form or toolbar counts as no
// button.
bool HousingForms::hasbutton(CBaseForm* f, const char* button) {
    ctoolbarbutton* b = f && f->toolbar() ? f->toolbar()->button(QString::fromLatin1(button)) : nullptr;
    return b != nullptr;
}

// The button must exist and be enabled, as a mouse click on a disabled one does nothing. The
// ASSERTs leave only this helper, so the calling test goes on after a failure.
void HousingForms::press(CBaseForm* f, const char* button) {
    ctoolbarbutton* b = f && f->toolbar() ? f->toolbar()->button(QString::fromLatin1(button)) : nullptr;
    ASSERT_TRUE(b) << button;
    ASSERT_TRUE(b->isEnabled()) << button;
    QTest::mouseClick(b, Qt::LeftButton);
}

// Call it before the click or DoForm that opens the form: the zero timer waits for the next event
// loop, which is the one the modal form runs. `ran` is held by reference and must live until then,
// while the script is copied.
void HousingForms::whileopen(const std::function<void(CBaseForm*)>& script, bool& ran) {
    CBaseForm* before = CBaseForm::activeform();
    QTimer::singleShot(0, [script, before, &ran] {
        CBaseForm* f = CBaseForm::activeform();
        // A form that was already active does not count as the opened one. The flag is set before
        // the script runs, so it says that a form opened, whatever the script then finds.
        ran = f && f != before;
        if (!ran) return;
        script(f);
        // Releasing the form lets the blocked opening call return; a script that has already
        // closed it is left alone.
        if (!f->isreleased()) f->release();
    });
}

QStringList HousingForms::keys(clistform* f) {
    QStringList out;
    rt::Cursor* c = f->grdList->recordcursor();
    if (!c) return out;
    // Reads by record number, so the list's current row stays where it is. The keys come in the
    // order shown, on which gotorow relies.
    for (int recNo : c->visibleRecNos()) out << rt::trimBlanks(c->valueAt(recNo, c->fieldIndex("cid")).toString());
    return out;
}

QString HousingForms::currentkey(clistform* f) {
    rt::Cursor* c = f->grdList->recordcursor();
    return c && c->hasCurrentRow() ? rt::trimBlanks(c->value(QStringLiteral("cid")).toString()) : QString();
}

// The place of the key among the shown keys is the grid row: with 000001, 000002, 000003 the key
// 000003 gives row 2. A key that is not shown gives -1 and fails at once. The click goes to the
// viewport, which is the widget that receives a view's mouse events, and the last check confirms
// that the cursor moved along.
void HousingForms::gotorow(clistform* f, const QString& key) {
    const int row = int(keys(f).indexOf(key));
    ASSERT_GE(row, 0) << key.toStdString();
    const QModelIndex cell = f->grdList->model()->index(row, 0);
    QTest::mouseClick(f->grdList->viewport(), Qt::LeftButton, {}, f->grdList->visualRect(cell).center());
    ASSERT_EQ(currentkey(f), key);
}

QStringList HousingForms::boxes() const {
    QStringList texts;
    for (const auto& m : ui.messageBox.shown()) texts << m.text;
    return texts;
}

QStringList HousingForms::notices() const {
    QStringList texts;
    for (const auto& m : ui.waitWindow.shown()) texts << m.text;
    return texts;
}

// Call it between two steps of a test, so that boxes() and notices() then hold only what the
// second step showed.
void HousingForms::forgetshown() {
    ui.messageBox.forget();
    ui.waitWindow.forget();
}

// Table, field and condition go into the SQL as text, only the key is bound: the agency name is
// read with SELECT cname FROM Agency WHERE cid = ?. The separate connection sees only what has
// been committed.
QString HousingForms::stored(const char* table, const char* field, const QString& where, const QString& key) const {
    auto db = rt::Database::open(tarvo);
    auto st = db->connection().prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                           .arg(QString::fromLatin1(field), QString::fromLatin1(table), where));
    st->bind(1, rt::Value(key));
    return st->next() ? rt::trimBlanks(st->value(0, rt::FieldInfo{QString(), rt::Type::Memo}).toString())
                      : QStringLiteral("<none>");
}

// `where` may be any SQL expression, not just a field: a quoted constant with the same text as key
// counts every row. No match gives 0; -1 would mean that the query returned no row at all.
int HousingForms::count(const char* table, const QString& where, const QString& key) const {
    auto db = rt::Database::open(tarvo);
    auto st = db->connection().prepare(
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(QString::fromLatin1(table), where));
    st->bind(1, rt::Value(key));
    return st->next() ? st->value(0, rt::FieldInfo{QString(), rt::Type::Integer}).toInt() : -1;
}

} // namespace housingtest
