/*
 * Shows a modal dialog where the user sets conditions and a sort order for a list and may keep
 * them as named queries. Init makes the condition fields from a class named in its parameters, and
 * requery loads the stored queries with the user's default. A query's three strings go from its
 * row to cntFilter, and from there onto the two pages. On the way back, getfiltersorders must run
 * first: it turns the pages into strings in cntFilter, which then go to goApp as the result or
 * into the query's row. Every stored change ends in committed, which saves it or rolls it back.
 */
#include "admin/csetfilterentryform.h"

#include "admin/cfiltercontainercollection.h"
#include "controls/moverlists.h"
#include "core/basecontrols/clistbox.h"
#include "core/app/ccollection.h"
#include "core/app/happlication.h"
#include "core/basecontrols/ccheckbox.h"
#include "core/basecontrols/ccombobox.h"
#include "core/basecontrols/ccommandbutton.h"
#include "core/basecontrols/clabel.h"
#include "core/basecontrols/coptiongroup.h"
#include "core/basecontrols/cpageframe.h"
#include "core/basecontrols/ctextbox.h"
#include "platform/data/datasession.h"
#include "platform/object/classregistry.h"
#include "platform/object/procedureregistry.h"
#include "platform/ui/menusystem.h"
#include "platform/ui/messageboxstyle.h"
#include "platform/ui/services.h"
#include "platform/value/textcompare.h"
#include "core/data/recordprocs.h"
#include "forms/recordstatus.h"
#include "core/strings/stringtables.h"

#include <QRadioButton>
#include <functional>

namespace {

const rt::ClassRegistration registration("admin", "cSetFilterEntryForm", "cEntryForm",
                                         [] { return new cSetFilterEntryForm; });

// The position is the option number less one: SaveOptions shows these captions, cmdAction repeats
// the chosen one, and the switch in actionclick relies on the same order (2 saves, 3 deletes).
const char* const kActions[] = {"Save As", "Save", "Delete"};

QString appTitle() { return GetString(QStringLiteral("APPNAME_LOC"), QStringLiteral("appincl")); }

// Some captions carry the \< hot key mark, which Qt would show as plain text, so they go through
// qtText. The parent widget owns the button.
cCommandButton* button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new cCommandButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(rt::ui::MenuSystem::qtText(QString::fromLatin1(caption)));
    return b;
}

cLabel* label(QWidget* parent, const char* name, const char* caption) {
    auto* l = new cLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setText(QString::fromLatin1(caption));
    return l;
}

// The maintenance options: a choice shows the action's controls.
class SaveOptions : public coptiongroup {
public:
    SaveOptions(QWidget* parent, std::function<void()> chosen) : coptiongroup(parent), m_chosen(std::move(chosen)) {}
    // Called without a test: an empty function would throw here, so the constructor has to be
    // given a real one.
    void InteractiveChange() override { m_chosen(); }

private:
    std::function<void()> m_chosen;
};

// Keeps the selected work area of a session and selects it again on leaving.
struct AreaKeeper {
    // The area is read on construction, so a keeper must be declared before the first select it is
    // meant to undo.
    explicit AreaKeeper(rt::DataSession& s) : session(s), area(s.selectedArea()) {}
    // Runs on early returns and exceptions too. Where a method also holds an Activation, the
    // keeper is declared after it and so puts the area back while that session is still active.
    ~AreaKeeper() { session.select(area); }
    rt::DataSession& session;
    int area;
};

} // namespace

cSetFilterEntryForm::cSetFilterEntryForm(QWidget* parent) : cEntryForm(parent) {
    setcaption(QStringLiteral("Filter Setup Form"));
    setmodal(true);
    // No close box: the dialog ends through its buttons (or Esc).
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    cdataenvironment = QStringLiteral("GLFilterQueryEnvironment");
    ctoolbar.clear();
    lallownew = false;
    resize(560, 430);

    pgfFilters = new cpageframe(this);
    pgfFilters->setObjectName(QStringLiteral("pgfFilters"));
    pgfFilters->setPageCaption(1, QStringLiteral("Filter"));
    pgfFilters->setPageCaption(2, QStringLiteral("Order"));
    pgfFilters->setGeometry(5, 5, 550, 300);
    cntOrder = new ordermoverlist(pgfFilters->page(2));
    cntOrder->setObjectName(QStringLiteral("cntOrder"));
    cntOrder->move(10, 10);
    // The order list is the same class for every list and can be set up here; cntFilter has to
    // wait for Init, where its class name arrives.
    cntOrder->Init();

    Alabel1 = label(this, "Alabel1", "Query ");
    Alabel1->setGeometry(10, 315, 50, 22);
    cboQuery = new ccombobox(this);
    cboQuery->setObjectName(QStringLiteral("cboQuery"));
    cboQuery->setGeometry(60, 315, 200, 22);
    // activated comes from the user's choice alone, so the setCurrentIndex calls elsewhere in this
    // form do not lead back into choosequery.
    connect(cboQuery, &QComboBox::activated, this, [this](int index) { choosequery(index); });

    frmMaintenance = new QFrame(this);
    frmMaintenance->setObjectName(QStringLiteral("frmMaintenance"));
    frmMaintenance->setFrameShape(QFrame::Box);
    frmMaintenance->setGeometry(270, 310, 285, 80);
    lbl1 = label(this, "lbl1", "Query Maintainence");
    lbl1->setGeometry(280, 305, 130, 14);
    opgSave = new SaveOptions(frmMaintenance, [this] { refreshmaintenance(); });
    opgSave->setObjectName(QStringLiteral("opgSave"));
    opgSave->setButtonCount(3);
    for (int n = 1; n <= 3; ++n) opgSave->button(n)->setText(QString::fromLatin1(kActions[n - 1]));
    opgSave->setGeometry(5, 12, 90, 64);
    txtSaveAs = new ctextbox(frmMaintenance);
    txtSaveAs->setObjectName(QStringLiteral("txtSaveAs"));
    txtSaveAs->setGeometry(100, 14, 175, 22);
    cmdAction = button(frmMaintenance, "cmdAction", "Save As");
    cmdAction->setGeometry(100, 44, 80, 26);
    connect(cmdAction, &QPushButton::clicked, this, [this] { actionclick(); });
    chkSetAsDefault = new cCheckBox(this);
    chkSetAsDefault->setObjectName(QStringLiteral("chkSetAsDefault"));
    chkSetAsDefault->setText(QStringLiteral("Set As Default"));
    chkSetAsDefault->setGeometry(60, 345, 150, 22);
    // clicked, not toggled: refreshmaintenance sets the tick itself, and that must not count as
    // the user choosing a new default.
    connect(chkSetAsDefault, &QCheckBox::clicked, this, [this] { setasdefaultclick(); });

    cmdFilter = button(this, "cmdFilter", "\\<Filter");
    cmdALL = button(this, "cmdALL", "\\<ALL");
    cmdCancel = button(this, "cmdCancel", "Cancel");
    int left = 300;
    // The buttons start at 300, 385 and 470, so the last one ends at 550, inside the form's width
    // of 560.
    for (cCommandButton* b : {cmdFilter, cmdALL, cmdCancel}) {
        b->setGeometry(left, 398, 80, 26);
        left += 85;
    }
    connect(cmdFilter, &QPushButton::clicked, this, [this] { filterclick(); });
    connect(cmdALL, &QPushButton::clicked, this, [this] { allclick(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cancelclick(); });
}

void cSetFilterEntryForm::Load() {
    cEntryForm::Load();
    datasession().settings().exact = true; // query names and keys compare as whole texts
}

// Empty when goApp is not an happlication; the value is part of the key under which queries and
// defaults are looked up and stored.
QString cSetFilterEntryForm::module() const {
    const auto* housing = qobject_cast<const happlication*>(goApp);
    return housing ? housing->cmodule.trimmed() : QString();
}

QString cSetFilterEntryForm::userkey() const {
    const auto* housing = qobject_cast<const happlication*>(goApp);
    return housing ? housing->cuserkeyid.trimmed() : QString();
}

// Null when the session has no cursor under this alias, so callers test it or ask hascurrentquery
// first.
rt::Cursor* cSetFilterEntryForm::saved() const { return datasession().cursor(QStringLiteral("v_glfilter")); }

rt::Cursor* cSetFilterEntryForm::defaults() const { return datasession().cursor(QStringLiteral("v_glfltusr")); }

// A true result also means that saved() is not null, which callers rely on. It is false past the
// last row, the place where deletecurrent leaves the cursor after removing the last query of the
// list.
bool cSetFilterEntryForm::hascurrentquery() const {
    const rt::Cursor* c = saved();
    return c && c->hasCurrentRow() && !c->eof();
}

// The parameter holds a pointer to a list: form name, class of the filter container, navigation
// flag, caption, lFilterForView. Entries that are absent read as empty or false, and an empty
// caption keeps the one from the constructor.
bool cSetFilterEntryForm::Init(const std::optional<QVariant>& parameter) {
    QVariantList* p = parameter && parameter->canConvert<QVariantList*>() ? parameter->value<QVariantList*>() : nullptr;
    // Takes the place of a null p, so the reference below always has a list to bind to. It must
    // live as long as that reference.
    const QVariantList none;
    const QVariantList& parameters = p ? *p : none;
    cformname = parameters.value(0).toString().trimmed();
    lnavigationfilter = parameters.value(2).toBool();
    if (!parameters.value(3).toString().isEmpty()) setcaption(parameters.value(3).toString());
    lFilterForView = parameters.value(4).toBool();
    const QString collection = parameters.value(1).toString().trimmed();
    // Owns the new object until the cast below has shown it to be a filter container; an object of
    // another class is deleted when Init returns.
    std::unique_ptr<QObject> made;
    try {
        if (!collection.isEmpty()) made = rt::ClassRegistry::instance().create(collection);
    } catch (const rt::Error&) {
        made.reset();
    }
    // One test covers three failures: no class name given, a class that cannot be created, and an
    // object of the wrong class.
    cntFilter = qobject_cast<cfiltercontainercollection*>(made.get());
    if (!cntFilter) {
        rt::ui::messageBox(QStringLiteral("The filter fields %1 of this list cannot be found.").arg(collection), 16,
                           appTitle());
        if (goApp) goApp->lcanceled = true;
        return false;
    }
    // Ownership passes to the page through setParent; without the release the object would be
    // deleted at the end of Init.
    made.release();
    cntFilter->setParent(pgfFilters->page(1));
    cntFilter->setObjectName(QStringLiteral("cntFilter"));
    cntFilter->move(5, 5);
    cntFilter->Init();
    cntFilter->show();
    // Strings from an earlier use of the dialog must not be taken for this one's result.
    if (goApp) {
        goApp->cFilterString.clear();
        goApp->chavingstring.clear();
        goApp->corderstring.clear();
    }
    // cntFilter has to exist by this point, because requery writes the default query's strings
    // into it.
    if (!cEntryForm::Init(parameter)) return false;
    // Done only once the base Init has succeeded; Destroy switches the toolbars on again.
    if (goApp && goApp->oToolbars()) goApp->oToolbars()->setenabled(false);
    // requery leaves a default query's strings in cntFilter without showing them; this call brings
    // them onto the pages.
    setfiltersorders();
    if (lnavigationfilter)
        for (QWidget* w : {static_cast<QWidget*>(cboQuery), static_cast<QWidget*>(Alabel1),
                           static_cast<QWidget*>(lbl1), static_cast<QWidget*>(frmMaintenance),
                           static_cast<QWidget*>(chkSetAsDefault)})
            w->hide();
    refreshmaintenance();
    cboQuery->setFocus(Qt::OtherFocusReason);
    return true;
}

// Returns 1 when the queries were read, and 0 for a navigation filter, which works without stored
// queries, for an absent cursor or after a failed call.
int cSetFilterEntryForm::requery() {
    if (lnavigationfilter) return 0;
    rt::DataSession::Activation current(datasession());
    rt::DataSession& s = datasession();
    rt::Cursor* queries = saved();
    rt::Cursor* users = defaults();
    if (!queries || !users) return 0;
    AreaKeeper keep(s);
    rt::ProcedureRegistry& procedures = rt::ProcedureRegistry::instance();
    try {
        // The procedure is given no cursor, so the area it is to fill is selected first; the same
        // goes for the defaults below.
        s.select(queries->alias());
        procedures.call(QStringLiteral("glfiltercidmodulefrmrequery"),
                        {rt::Value(QString()), rt::Value(module()), rt::Value(cformname)});
        s.select(users->alias());
        procedures.call(QStringLiteral("glfltusrmodulefrmuseridrequery"),
                        {rt::Value(module()), rt::Value(cformname), rt::Value(userkey())});
    } catch (const rt::Error& e) {
        rt::ui::messageBox(e.message(), 48, appTitle());
        return 0;
    }
    reloadquerylist();
    const QString id = users->hasCurrentRow() ? users->value(QStringLiteral("cfilterid")).toString().trimmed() : QString();
    // locate leaves the cursor on the row it finds. An empty id is not searched for, and whole
    // keys are compared, so a longer key that begins with id is no match.
    const bool found = !id.isEmpty() && queries->locate([&](const rt::RowView& r) {
        return rt::textEquals(rt::trimBlanks(r.value(QStringLiteral("cid")).toString()), id, rt::Exact::On);
    });
    if (found) {
        setfltordpropforrecord();
    } else {
        queries->goTop();
    }
    // The box lists the rows in the order of visibleRecNos, so the position there is the box
    // index: with records 4, 7 and 9 and the cursor on 7, index 1 is chosen. Without a default the
    // box shows no choice, though the cursor stands on the first query.
    cboQuery->setCurrentIndex(found ? int(queries->visibleRecNos().indexOf(queries->recNo())) : -1);
    return 1;
}

void cSetFilterEntryForm::reloadquerylist() {
    rt::Cursor* queries = saved();
    // Held to the end of the method, so that emptying and refilling the box raises no events.
    // Choosing an entry afterwards is left to the caller.
    auto scope = cboQuery->events().silent();
    cboQuery->clear();
    if (!queries) return;
    // valueAt reads each row without moving the cursor. The record number goes along as a second
    // column, from which choosequery finds the row again.
    for (int recNo : queries->visibleRecNos())
        cboQuery->addRow({rt::trimBlanks(queries->valueAt(recNo, queries->fieldIndex(QStringLiteral("cquerynm"))).toString()),
                          QString::number(recNo)});
}

void cSetFilterEntryForm::choosequery(int index) {
    rt::Cursor* queries = saved();
    if (!queries || index < 0) return;
    // An entry without a second column gives 0, which leaves the cursor where it is.
    const int recNo = cboQuery->itemData(index).toStringList().value(1).toInt();
    try {
        if (recNo > 0) queries->go(recNo);
    } catch (const rt::Error& e) {
        rt::ui::messageBox(e.message(), 48, appTitle());
    }
    // Also runs after a failed move: the box and the pages then go back to the row the cursor is
    // really on.
    querychanged();
    refreshmaintenance();
}

// Without a current query the strings are emptied, so the conditions of the query shown before do
// not linger. The pages change only with setfiltersorders.
void cSetFilterEntryForm::setfltordpropforrecord() {
    rt::Cursor* queries = saved();
    const bool current = hascurrentquery();
    cntFilter->cfilterstring = current ? queries->value(QStringLiteral("mfilter")).toString() : QString();
    cntFilter->chavingstring = current ? queries->value(QStringLiteral("mhaving")).toString() : QString();
    cntFilter->corderstring = current ? queries->value(QStringLiteral("morder")).toString() : QString();
}

// cntFilter splits the order fields into chosen and remaining ones; descending runs parallel to
// selected, one flag for each chosen field.
void cSetFilterEntryForm::setfiltersorders() {
    QStringList selected, others;
    QList<bool> descending;
    cntFilter->setselectedfilterorderinfo(selected, others, descending);
    cntOrder->fillsourcelist(others);
    cntOrder->fillselectedlist(selected, descending);
}

// The reverse of setfiltersorders: the result stays in cntFilter's three strings. On false the
// user has already been told why, so callers just stop and the dialog stays open.
bool cSetFilterEntryForm::getfiltersorders() {
    QStringList captions;
    QList<bool> descending;
    cntOrder->getselectedlist(captions, descending);
    try {
        cntFilter->getselectedfilterorderinfo(captions, descending, lnavigationfilter);
    } catch (const rt::Error& e) {
        rt::ui::messageBox(e.message(), 16, appTitle());
        return false;
    }
    return true;
}

void cSetFilterEntryForm::querychanged() {
    // The strings come first, since the pages are filled from them.
    setfltordpropforrecord();
    setfiltersorders();
    rt::Cursor* queries = saved();
    cboQuery->setCurrentIndex(hascurrentquery() ? int(queries->visibleRecNos().indexOf(queries->recNo())) : -1);
}

// Brings the maintenance controls in line with the cursor and the chosen option; called after each
// action, so it also undoes a tick or an option that no longer applies.
void cSetFilterEntryForm::refreshmaintenance() {
    const bool current = hascurrentquery();
    for (int n = 2; n <= 3; ++n) opgSave->button(n)->setEnabled(current);
    // Save and Delete need a current query, so without one the choice falls back to Save As.
    if (!current && opgSave->value().toInt() != 1) opgSave->setValue(rt::Value(1));
    // A group with nothing chosen would give kActions the index -1 below.
    if (opgSave->value().toInt() < 1) opgSave->setValue(rt::Value(1));
    const int action = opgSave->value().toInt();
    txtSaveAs->setEnabled(action == 1);
    cmdAction->setText(QString::fromLatin1(kActions[action - 1]));
    // Ticked while the current query is the user's default; offered only to make one so.
    rt::Cursor* users = defaults();
    const QString id = users && users->hasCurrentRow() ? users->value(QStringLiteral("cfilterid")).toString().trimmed()
                                                       : QString();
    // The order of the tests matters: current guards the use of saved(), and an empty id never
    // makes a query the default.
    const bool isDefault = current && !id.isEmpty() &&
                           rt::trimBlanks(saved()->value(QStringLiteral("cid")).toString()) == id;
    chkSetAsDefault->setValue(rt::Value(isDefault ? 1 : 0));
    // The text is tested as well, because after a requery without a default the cursor stands on a
    // query that the box does not show.
    chkSetAsDefault->setEnabled(!isDefault && current && !cboQuery->currentText().isEmpty());
}

// Writes to the current row what getfiltersorders last put into cntFilter, so that must have run
// and the cursor must stand on the right query. Nothing is stored until committed saves, and
// errors are left to the caller.
void cSetFilterEntryForm::writestrings() {
    rt::Cursor* queries = saved();
    queries->setValue(QStringLiteral("mfilter"), rt::Value::memo(cntFilter->cfilterstring));
    queries->setValue(QStringLiteral("mhaving"), rt::Value::memo(cntFilter->chavingstring));
    queries->setValue(QStringLiteral("morder"), rt::Value::memo(cntFilter->corderstring));
}

void cSetFilterEntryForm::actionclick() {
    rt::DataSession::Activation current(datasession());
    switch (opgSave->value().toInt()) {
    case 2: savecurrent(); break;
    case 3: deletecurrent(); break;
    default: saveas(); break;
    }
    refreshmaintenance();
}

void cSetFilterEntryForm::saveas() {
    const QString name = rt::trimBlanks(txtSaveAs->value().toString());
    if (name.isEmpty()) {
        rt::ui::messageBox(QStringLiteral("Please specify new query name."), 16, appTitle());
        return;
    }
    // The pages are read before any row is added or changed, so a refused condition leaves the
    // queries untouched.
    if (!getfiltersorders()) return;
    rt::Cursor* queries = saved();
    if (!queries) return;
    AreaKeeper keep(datasession());
    datasession().select(queries->alias());
    // The query of that name, found without moving off the current one.
    const int nameField = queries->fieldIndex(QStringLiteral("cquerynm"));
    int namesake = 0;
    // Case and outer blanks do not count: typing "open items" finds a query stored as "Open
    // Items".
    for (int recNo : queries->visibleRecNos())
        if (rt::trimBlanks(queries->valueAt(recNo, nameField).toString()).toUpper() == name.toUpper()) {
            namesake = recNo;
            break;
        }
    const bool found = namesake > 0;
    // Another query of that name is replaced only when the user says so; the name stays typed.
    if (found && !confirmed(QStringLiteral("A query named \"%1\" already exists. Do you want to replace it?")
                                .arg(rt::trimBlanks(queries->valueAt(namesake, nameField).toString()))))
        return;
    try {
        if (found) {
            // Only the three strings of a replaced query change; its key stays, so a default that
            // points to it still holds, and so does the old spelling of its name.
            queries->go(namesake);
        } else {
            queries->appendBlank();
            // Takes no cursor, so it depends on the area selected above and on the blank row being
            // current.
            GetNewPrimaryKeyValue(true);
            queries->setValue(QStringLiteral("cmodule"), rt::Value(module()));
            queries->setValue(QStringLiteral("cfrmnm"), rt::Value(cformname));
            queries->setValue(QStringLiteral("cquerynm"), rt::Value(name));
        }
        writestrings();
    } catch (const rt::Error& e) {
        // Drops a row that was added or filled in only partly, which a later save would otherwise
        // store.
        discard();
        rt::ui::messageBox(e.message(), 48, appTitle());
        return;
    }
    if (!committed(notsaved(name))) return;
    reloadquerylist();
    // The new row is taken from the bottom of the list; a replaced one is current already.
    if (!found) queries->goBottom();
    querychanged();
    // Cleared only after success, so a name that could not be saved need not be typed again.
    txtSaveAs->setValue(rt::Value(QString()));
}

void cSetFilterEntryForm::savecurrent() {
    if (!hascurrentquery() || !getfiltersorders()) return;
    const QString name = currentname();
    try {
        writestrings();
    } catch (const rt::Error& e) {
        discard();
        rt::ui::messageBox(e.message(), 48, appTitle());
        return;
    }
    committed(notsaved(name));
}

void cSetFilterEntryForm::deletecurrent() {
    rt::Cursor* queries = saved();
    if (!hascurrentquery()) return;
    // Read now, because the failure message needs it after the row has been deleted.
    const QString name = currentname();
    if (!confirmed(QStringLiteral("Do you want to delete the query \"%1\"?").arg(name))) return;
    AreaKeeper keep(datasession());
    datasession().select(queries->alias());
    // The place is noted before the deletion. With records 3, 5 and 8, deleting 5 gives place 1,
    // and the list 3, 8 then has 8 there. Deleting 8 gives place 2, past the new end, so the
    // cursor goes beyond the last row and no query is current.
    const QList<int> before = queries->visibleRecNos();
    const qsizetype at = before.indexOf(queries->recNo());
    try {
        queries->deleteRow();
    } catch (const rt::Error& e) {
        rt::ui::messageBox(e.message(), 48, appTitle());
        return;
    }
    if (!committed(notsaved(name))) return;
    // The following query, or the end of the list when the deleted one was the last.
    const QList<int> after = queries->visibleRecNos();
    // The deletion is already stored here, so a failed move is only reported and the list is still
    // rebuilt.
    try {
        if (at >= 0 && at < after.size()) queries->go(after[at]);
        else if (!after.isEmpty()) {
            queries->goBottom();
            queries->skip(1);
        }
    } catch (const rt::Error& e) {
        rt::ui::messageBox(e.message(), 48, appTitle());
    }
    reloadquerylist();
    querychanged();
}

QString cSetFilterEntryForm::currentname() const {
    return hascurrentquery() ? rt::trimBlanks(saved()->value(QStringLiteral("cquerynm")).toString()) : QString();
}

bool cSetFilterEntryForm::confirmed(const QString& question) const {
    // Yes and No with a question mark, and No as the preset button, so pressing Enter by habit
    // neither replaces nor deletes a query.
    return rt::ui::messageBox(question, 4 + 32 + 256, appTitle()) == rt::ui::answer::Yes;
}

QString cSetFilterEntryForm::notsaved(const QString& name) {
    return QStringLiteral("The query \"%1\" could not be saved.").arg(name);
}

// Saves the pending change; true means it is stored. On failure it has already rolled back and
// told the user, so callers need only stop.
bool cSetFilterEntryForm::committed(const QString& failure) {
    if (save() == recordstatus::Done) return true;
    // Nothing of the failed change stays behind: the list shows the queries as they are stored,
    // and the conditions on the pages stay as the user set them.
    const QString why = laerror.message.trimmed();
    // The error text was copied before this call, so nothing done during the rollback can change
    // what the message shows.
    discard();
    reloadquerylist();
    rt::Cursor* queries = saved();
    cboQuery->setCurrentIndex(hascurrentquery() ? int(queries->visibleRecNos().indexOf(queries->recNo())) : -1);
    // Shown last, when the box behind it is already back to the stored queries.
    rt::ui::messageBox(failure + (why.isEmpty() ? QString() : QStringLiteral("\n") + why), 48, appTitle());
    return false;
}

void cSetFilterEntryForm::setasdefaultclick() {
    if (!chkSetAsDefault->value().toBool()) {
        refreshmaintenance(); // the default is moved by ticking another query, never cleared here
        return;
    }
    rt::Cursor* users = defaults();
    rt::Cursor* queries = saved();
    if (!users || !hascurrentquery()) return;
    rt::DataSession::Activation current(datasession());
    AreaKeeper keep(datasession());
    try {
        datasession().select(users->alias());
        // A user has one row for each module and form. It is made with the first default; later
        // choices change only cfilterid in it.
        if (!users->hasCurrentRow()) {
            users->appendBlank();
            GetNewPrimaryKeyValue(true);
            users->setValue(QStringLiteral("cmodule"), rt::Value(module()));
            users->setValue(QStringLiteral("cfrmnm"), rt::Value(cformname));
            users->setValue(QStringLiteral("cuserid"), rt::Value(userkey()));
        }
        users->setValue(QStringLiteral("cfilterid"), rt::Value(rt::trimBlanks(queries->value(QStringLiteral("cid")).toString())));
    } catch (const rt::Error& e) {
        // Takes back a new row that did not get all its values; refreshmaintenance then sets the
        // tick from what is stored.
        discard();
        rt::ui::messageBox(e.message(), 48, appTitle());
        refreshmaintenance();
        return;
    }
    // The text is built before committed runs, so it names the query the user chose even if the
    // rollback moves the cursor.
    committed(QStringLiteral("The query \"%1\" could not be made your default.").arg(currentname()));
    refreshmaintenance();
}

// Unsaved row changes are dropped whichever button ends the dialog. lcanceled must be set before
// release, since Destroy hands it to goApp.
void cSetFilterEntryForm::close(bool cancelled) {
    discard();
    lcanceled = cancelled;
    release();
}

void cSetFilterEntryForm::filterclick() {
    if (!getfiltersorders()) return;
    if (goApp) {
        goApp->cFilterString = cntFilter->cfilterstring;
        goApp->chavingstring = cntFilter->chavingstring;
        goApp->corderstring = cntFilter->corderstring;
    }
    close(false);
}

// Drops the conditions but keeps the sort order, which is why the pages are still read first.
void cSetFilterEntryForm::allclick() {
    if (!getfiltersorders()) return;
    if (goApp) {
        goApp->cFilterString.clear();
        goApp->chavingstring.clear();
        goApp->corderstring = cntFilter->corderstring;
    }
    close(false);
}

// ALL leaves the two condition strings empty as well, so a caller tells a cancel from it by
// lcanceled, not by the strings.
void cSetFilterEntryForm::cancelclick() {
    if (goApp) {
        goApp->cFilterString.clear();
        goApp->chavingstring.clear();
        goApp->corderstring.clear();
    }
    close(true);
}

void cSetFilterEntryForm::KeyPress(int nKeyCode, int nShiftAltCtrl) {
    if (nKeyCode == 27) {
        // Keeps Esc from being handled a second time after the dialog has been cancelled.
        nodefault();
        cancelclick();
        return;
    }
    cEntryForm::KeyPress(nKeyCode, nShiftAltCtrl);
}

void cSetFilterEntryForm::Destroy() {
    if (goApp && goApp->oToolbars()) goApp->oToolbars()->setenabled(true);
    // This is how the caller learns how the dialog ended, since the form itself is going away.
    if (goApp) goApp->lcanceled = lcanceled;
    cEntryForm::Destroy();
}
