/*
 * Runs the two-page wizard that prints a letter for ticked records. Choosing a letter on page 1
 * loads its type, the type's saved queries and its column arrangement; Next runs the type's
 * get-data method, joins and filters its sources into cFirst and builds page 2's grid on that
 * cursor. The ticks live in cFirst.lselected, and printing turns the ticked rows into cMerge
 * before the word processor is called. The pages share the form's data session and the lists in
 * goApp (data sources, data fields, selected and available fields), where the first data source
 * stands for the records in use.
 */
#include "housing/letterprintform.h"

#include "controls/housingcontrols.h"
#include "core/app/doform.h"
#include "core/app/happlication.h"
#include "core/basecontrols/ccheckbox.h"
#include "core/basecontrols/cgridcolumn.h"
#include "core/data/recordprocs.h"
#include "core/strings/messages.h"
#include "core/strings/stringtables.h"
#include "housing/getdatamethods.h"
#include "housing/holeword.h"
#include "housing/letterholders.h"
#include "platform/data/datasession.h"
#include "platform/error.h"
#include "platform/object/classregistry.h"
#include "platform/object/procedureregistry.h"
#include "platform/ui/services.h"
#include "platform/value/textcompare.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

namespace {

const rt::ClassRegistration registration("hincprog", "LetterPrintForm", "aWizardForm",
                                         [] { return new letterprintform; });

const QString kLetters = QStringLiteral("v_letters");
const QString kTypes = QStringLiteral("v_letttype");
const QString kQueries = QStringLiteral("v_letquery");
const QString kLetList = QStringLiteral("cLetList");
const QString kEditLet = QStringLiteral("cEditLet");
const QString kQuery = QStringLiteral("cQuery");
// How many data fields the grid shows at first when the letter keeps no arrangement of its own.
const int kDefaultColumns = 5;

using housingmake::label;
using housingmake::member;

// The trimmed text of a field of a cursor's current row; empty without the cursor or a row.
QString current(const rt::DataSession& s, const QString& alias, const QString& field) {
    const rt::Cursor* c = s.cursor(alias);
    if (!c || !c->hasCurrentRow() || c->fieldIndex(field) < 0) return QString();
    return rt::trimBlanks(c->value(field).toString());
}

// Puts the cursor on the row whose cid is the key; false (at the end) when none is.
bool position(rt::Cursor& c, const QString& key) {
    // A linear search over the visible rows. An empty key matches nothing, so a letter without a
    // type does not land on a row whose cid is blank.
    const int f = c.fieldIndex(QStringLiteral("cid"));
    for (int recNo : c.visibleRecNos())
        if (!key.isEmpty() && rt::trimBlanks(c.valueAt(recNo, f).toString()) == key) {
            c.go(recNo);
            return true;
        }
    // Stepping past the last row leaves no current row, so later reads through current() give
    // empty text instead of the values of the row that was current before.
    if (c.recCount() > 0) {
        c.goBottom();
        c.skip();
    }
    return false;
}

// A one-row cursor with one empty text field of 6.
void oneRow(rt::DataSession& s, const QString& alias, const QString& field) {
    // These one-row cursors hold the user's choice: the lookup boxes write the chosen key into
    // them. Making one anew therefore also clears the choice.
    if (s.cursor(alias)) s.close(alias);
    auto c = rt::Cursor::create({{field, rt::Type::Character, 6}});
    c->appendBlank();
    c->goTop();
    s.open(std::move(c), alias);
}

// Reads a stored arrangement such as "cname, dmovein" back into names. Unlike a source list, an
// empty one is allowed and gives no names.
QStringList splitNames(const QString& list) {
    QStringList names;
    for (const QString& n : list.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!rt::trimBlanks(n).isEmpty()) names << rt::trimBlanks(n);
    return names;
}

// Leaves exactly one element, an empty one if the list had none, so that code that reads or writes
// element 0 of the goApp lists finds it.
void cutToFirst(QStringList& list) { list = QStringList{list.value(0)}; }

// The engine follows each notification letter with the page of the next cMerge row: the merge
// cursor that the get-data operation left becomes the ticked rows of the first data source (its
// copy, fetched from it), in their order, so that each letter is followed by its own record's page.
void mergefollowsticks(rt::DataSession& s) {
    // After page 1 the first data source is cFirst, the cursor that carries the ticks. Without it,
    // without a cMerge to replace, or without a tick field, nothing is changed.
    const rt::Cursor* first = s.cursor(rt::trimBlanks(goApp->adatasources.value(0)));
    if (!first || !s.cursor(QStringLiteral("cMerge")) || first->fieldIndex(QStringLiteral("lselected")) < 0) return;
    const int tick = first->fieldIndex(QStringLiteral("lselected"));
    auto merge = rt::Cursor::create(first->fields());
    for (int recNo : first->visibleRecNos()) {
        if (!first->valueAt(recNo, tick).toBool()) continue;
        merge->appendBlank();
        for (int f = 0; f < first->fields().size(); ++f) merge->setValue(f, first->valueAt(recNo, f));
    }
    merge->goTop();
    // The new cursor is complete before the old cMerge is closed, and the close has to come before
    // the open because both use the same alias.
    s.close(QStringLiteral("cMerge"));
    s.open(std::move(merge), QStringLiteral("cMerge"));
}

// The letter box: a letter typed or walked to runs the page's choice of letter once it is stored.
class letterbox : public asearchtextbox {
public:
    explicit letterbox(letterprintpage1* page) : asearchtextbox(page), m_page(page) {}
    void doreplacement() override {
        // The base class goes first: it stores the key in cEditLet, and refreshtype reads the
        // letter from there.
        asearchtextbox::doreplacement();
        m_page->refreshtype();
    }

private:
    letterprintpage1* m_page;
};

// A letter picked from the list takes the same path as a typed one. If both paths run for one
// choice, the second call of refreshtype finds the letter unchanged and returns.
class letterpopup : public apopupbutton {
public:
    explicit letterpopup(letterprintpage1* page) : apopupbutton(page), m_page(page) {}

protected:
    void afterchoice(QObject* box) override {
        apopupbutton::afterchoice(box);
        m_page->refreshtype();
    }

private:
    letterprintpage1* m_page;
};

// The tick cell of the record grid: a click on it or Space reverses the current row's tick.
class tickcell : public cCheckBox {
public:
    explicit tickcell(letterprintpage2* page) : cCheckBox(page), m_page(page) {}
    KeyHandling KeyPress(int nKeyCode, int nShiftAltCtrl) override {
        // 32 is the space bar. With Shift, Alt or Ctrl held, and for other keys, the base class
        // keeps its own handling.
        if (nKeyCode != 32 || nShiftAltCtrl != 0) return cCheckBox::KeyPress(nKeyCode, nShiftAltCtrl);
        m_page->toggletick();
        return KeyHandling::NoDefault;
    }
    // The base class is not called: toggletick writes the tick into the record and the refreshed
    // grid shows it, so the cell holds no state of its own.
    void Click() override { m_page->toggletick(); }

private:
    letterprintpage2* m_page;
};

} // namespace

// --- the pages' base --------------------------------------------------------------------------

letterprintpage::letterprintpage(const QString& text, QWidget* parent) : awizardpage(parent) {
    // The pages add their controls to this layout and cast layout() back to QVBoxLayout, so it has
    // to stay one.
    auto* column = new QVBoxLayout(this);
    edtInstruction = member<ceditbox>(this, "edtInstruction");
    edtInstruction->setPlainText(text);
    edtInstruction->setReadOnly(true);
    edtInstruction->setFocusPolicy(Qt::NoFocus);
    edtInstruction->setMaximumHeight(48);
    column->addWidget(edtInstruction);
}

// Null while the page does not stand in a letterprintform; the choice and Next handlers of page 1
// test for that.
letterprintform* letterprintpage::form() const { return qobject_cast<letterprintform*>(wizard()); }

// Returns false in every case, so that a caller can show the message and refuse the step in one
// statement.
bool letterprintpage::refuse(const QString& message) const {
    rt::ui::messageBox(message, 16, appName());
    return false;
}

// --- page 1 -------------------------------------------------------------------------------------

letterprintpage1::letterprintpage1(QWidget* parent)
    : letterprintpage(QStringLiteral("Select the document you want to print. You may select the query for filtering "
                                     "the data. "),
                      parent) {
    auto* grid = new QGridLayout;
    static_cast<QVBoxLayout*>(layout())->addLayout(grid);
    static_cast<QVBoxLayout*>(layout())->addStretch();
    lblLetter = label(this, "lblLetter", "Document Name ");
    txtLetter = new letterbox(this);
    txtLetter->setObjectName(QStringLiteral("txtLetter"));
    cmdLetter = new letterpopup(this);
    cmdLetter->setObjectName(QStringLiteral("cmdLetter"));
    // The box lists cLetList by cname and writes the chosen row's key into cEditLet.clettid. That
    // field, not the text in the box, is what the rest of the form takes as the chosen letter.
    linkLookup(*txtLetter, *cmdLetter, kLetList, QStringLiteral("cname"), QStringLiteral("Letter Name"),
           kEditLet + QStringLiteral(".clettid"));
    lblQuery = label(this, "lblQuery", "Query ");
    txtQuery = member<asearchtextbox>(this, "txtQuery");
    cmdQuery = member<apopupbutton>(this, "cmdQuery");
    // Offers the rows v_letquery holds at the moment, which refreshtype limits to the chosen
    // letter's type. The chosen key goes to cQuery.cqueryid; leaving it empty means no filter.
    linkLookup(*txtQuery, *cmdQuery, kQueries, QStringLiteral("cdesc"), QStringLiteral("Query Description"),
           kQuery + QStringLiteral(".cqueryid"));
    lblType = label(this, "lblType", "Type ");
    txtType = member<atextbox>(this, "txtType");
    txtType->setReadOnly(true);
    txtType->setFocusPolicy(Qt::NoFocus);
    const QList<std::tuple<QWidget*, QWidget*, QWidget*>> rows = {
        {lblLetter, txtLetter, cmdLetter}, {lblQuery, txtQuery, cmdQuery}, {lblType, txtType, nullptr}};
    for (int r = 0; r < rows.size(); ++r) {
        grid->addWidget(std::get<0>(rows[r]), r, 0);
        grid->addWidget(std::get<1>(rows[r]), r, 1);
        if (QWidget* button = std::get<2>(rows[r])) grid->addWidget(button, r, 2);
    }
    grid->setColumnStretch(1, 1);
    resize(sizeHint().expandedTo(QSize(520, 320)));
}

bool letterprintpage1::Init() {
    // The name is put together here and not in the constructor, because the form sets the page's
    // object name only after constructing it.
    csetfocusobject = objectName() + QStringLiteral(".txtLetter");
    cmdLetter->Init();
    cmdQuery->Init();
    return letterprintpage::Init();
}

bool letterprintpage1::AllowAccess() {
    // Remembers the letter the page is entered with, so that refreshtype reloads only when the
    // choice really changes.
    if (letterprintform* f = form()) m_lastletter = current(f->datasession(), kEditLet, QStringLiteral("clettid"));
    return letterprintpage::AllowAccess();
}

// Brings everything that depends on the letter in line with cEditLet.clettid: letter row, type,
// saved queries, arrangement and field lists. The order matters, since the type key comes from the
// letter row, the queries and the type row from that key, and the column lists from the data
// fields filled last.
void letterprintpage1::refreshtype() {
    letterprintform* f = form();
    if (!f) return;
    rt::DataSession& s = f->datasession();
    rt::DataSession::Activation active(s);
    const QString letter = current(s, kEditLet, QStringLiteral("clettid"));
    // Leaving the box without a new choice must not reload, since that would clear the chosen
    // query and the column selection.
    if (letter == m_lastletter) return;
    m_lastletter = letter;
    rt::Cursor& letters = *s.cursor(kLetters);
    rt::Cursor& types = *s.cursor(kTypes);
    // Pending changes are dropped before the cursors move to another letter, so an edit meant for
    // the previous one can't be saved with this one.
    letters.revert(rt::Scope::AllRows);
    types.revert(rt::Scope::AllRows);
    position(letters, letter);
    // Kept for initcolumnarray, which uses it at the end of this method.
    f->ccolumnarrangement = current(s, kLetters, QStringLiteral("mfldarrang"));
    const QString type = current(s, kLetters, QStringLiteral("ctypeid"));
    rt::Parameters p;
    // The letter parameter gets the registered empty-parameter value and only the type is bound to
    // a real key, so the queries follow the letter's type.
    rt::setParameter(p, QStringLiteral("vp_clettid"),
                     rt::ProcedureRegistry::instance().call(QStringLiteral("comminitemptyviewparameter")));
    rt::setParameter(p, QStringLiteral("vp_ctypeid"), rt::Value(type));
    rt::Cursor& queries = *s.cursor(kQueries);
    queries.revert(rt::Scope::AllRows);
    queries.requery(p);
    queries.goTop();
    // The query chosen before belonged to the previous letter and may not be among the new rows,
    // so the choice is emptied along with the list.
    s.cursor(kQuery)->setValue(QStringLiteral("cqueryid"), rt::Value::character(QString(), 6));
    txtQuery->Refresh();
    position(types, type);
    txtType->setText(current(s, kTypes, QStringLiteral("ctype")));
    // Fields and sources of the previous type are dropped even if the new letter's type is not
    // found; one empty element stands for an empty list.
    for (QStringList* list : {&goApp->aDataFields, &goApp->adatasources, &goApp->aAvailableFields, &goApp->aSelectedFields})
        *list = QStringList{QString()};
    if (happlication* app = housingApp(); app && types.hasCurrentRow()) app->fillfieldarray(&s);
    // Divides aDataFields into shown and available columns, so it has to follow fillfieldarray.
    f->cntLetterPrintPage2->initcolumnarray();
}

// Checks the choice, then prepares page 2 in a fixed order: the type's get-data method, then
// getrecords on the sources in goApp, then the grid on the resulting cFirst. A failure in any of
// the three shows its message and keeps the user on this page.
bool letterprintpage1::AllowNext() {
    letterprintform* f = form();
    if (!f) return false;
    rt::DataSession& s = f->datasession();
    rt::DataSession::Activation active(s);
    if (current(s, kEditLet, QStringLiteral("clettid")).isEmpty()) {
        refuse(QStringLiteral("No Document has been selected to print"));
        txtLetter->setFocus();
        return false;
    }
    const QString method = current(s, kTypes, QStringLiteral("cmethod"));
    // The method name is data from the letter type's row, so it is checked against the known
    // methods before it is run.
    if (method.isEmpty() || !getdatamethods::exists(method)) {
        ErrorMsg(QStringLiteral("Letter Type not found, Please contact supervisor"));
        return false;
    }
    // Painting is off while cursors are replaced and the grid is rebuilt. Both ways out must
    // switch it on again, and the failing one does so before its message box appears.
    f->setUpdatesEnabled(false);
    try {
        f->datamethods().run(method);
        getrecords();
        f->cntLetterPrintPage2->creategrid();
    } catch (const rt::Error& e) {
        f->setUpdatesEnabled(true);
        // A saved query that no longer fits its sources is refused by the checker, not run.
        return refuse(e.message());
    }
    f->setUpdatesEnabled(true);
    f->cntLetterPrintPage2->grdSelection->Refresh();
    return letterprintpage::AllowNext();
}

// Joins the data sources into cFirst, filtered and sorted by the chosen query. The caller has to
// have activated the form's session, because the procedure that builds cFirst1 works in the
// current one.
void letterprintpage1::getrecords() {
    rt::DataSession& s = form()->datasession();
    const QStringList sources = goApp->adatasources;
    const QString first = rt::trimBlanks(sources.value(0));
    QStringList joins;
    // Each further source is tied to the first by cid: with the sources cA, cB and cC the
    // condition becomes "cA.cid=cB.cid AND cA.cid=cC.cid". A single source gives no join term.
    for (int i = 1; i < sources.size(); ++i) joins << first + QStringLiteral(".cid=") + rt::trimBlanks(sources[i]) + QStringLiteral(".cid");
    QString condition = joins.join(QStringLiteral(" AND "));
    QString query, order;
    // The chosen key is tested because v_letquery has a current row even without a choice:
    // refreshtype puts it at the top. Without this test the first saved query would filter the
    // records unasked.
    if (!current(s, kQuery, QStringLiteral("cqueryid")).isEmpty()) {
        query = current(s, kQueries, QStringLiteral("mquery"));
        order = current(s, kQueries, QStringLiteral("morder"));
    }
    if (!query.isEmpty()) condition += (condition.isEmpty() ? QString() : QStringLiteral(" AND ")) + query;
    // One source and no query leave no condition at all; .T. then keeps every row.
    if (condition.isEmpty()) condition = QStringLiteral(".T.");
    hs8hwizalettegetre1(first, sources.join(QLatin1Char(',')), condition, order);
    // The old cFirst is closed only after cFirst1 is built, so a query refused with an error does
    // not take the previous records away.
    if (s.cursor(QStringLiteral("cFirst"))) s.close(QStringLiteral("cFirst"));
    MakeUpdatableCursor(QStringLiteral("cFirst1"), QStringLiteral("cFirst"));
    // From here on the first source is the copy with the ticks: the grid, the tick buttons, the
    // print check and the merge all find their records through element 0.
    goApp->adatasources[0] = QStringLiteral("cFirst");
    s.cursor(QStringLiteral("cFirst"))->goTop();
}

// --- page 2 -------------------------------------------------------------------------------------

letterprintpage2::letterprintpage2(QWidget* parent)
    : letterprintpage(QStringLiteral("Select records for printing. For each record document will be printed"), parent) {
    grdSelection = member<agrid>(this, "grdSelection");
    grdSelection->lresizable = true;
    grdSelection->verticalHeader()->hide(); // no record mark, no delete mark
    grdSelection->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdSelection->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    auto* buttons = new QHBoxLayout;
    const auto button = [&](const char* name, const char* tip, auto action) {
        auto* b = member<acommandbutton>(this, name);
        b->setText(QString::fromLatin1(tip));
        b->setToolTip(QString::fromLatin1(tip));
        connect(b, &QPushButton::clicked, this, action);
        buttons->addWidget(b);
        return b;
    };
    // The argument of setticks is 1 to tick, 0 to untick and -1 to reverse.
    cmdSelectAll = button("cmdSelectAll", "Select All Records", [this] { setticks(1); });
    cmdUnselectAll = button("cmdUnselectAll", "Unselect All Records", [this] { setticks(0); });
    cmdInvert = button("cmdInvert", "Invert Selection", [this] { setticks(-1); });
    cmdColumns = button("cmdColumns", "Column Selection", [this] { columnselection(); });
    cmdPrint = button("cmdPrint", "Print Document", [this] { printdocument(); });
    cmdPrintList = button("cmdPrintList", "Print List", [this] {
        // The list procedure is called by name and gets no session, so the form's session is made
        // current for the length of the click.
        rt::DataSession::Activation active(form()->datasession());
        rt::ProcedureRegistry::instance().call(QStringLiteral("calllistprintmethod"), {grdSelection}, {});
    });
    auto* column = static_cast<QVBoxLayout*>(layout());
    column->addWidget(grdSelection, 1);
    column->addLayout(buttons);
    resize(sizeHint().expandedTo(QSize(720, 360)));
}

bool letterprintpage2::Init() {
    csetfocusobject = objectName() + QStringLiteral(".cmdSelectAll");
    return letterprintpage::Init();
}

// Divides the data fields between the columns shown and those the user can still add. Both lists
// end up with at least one element, an empty one if there are no names.
void letterprintpage2::initcolumnarray() {
    letterprintform* f = form();
    goApp->aSelectedFields = QStringList{QString()};
    goApp->aAvailableFields = QStringList{QString()};
    const QStringList fields = goApp->aDataFields;
    if (rt::trimBlanks(fields.value(0)).isEmpty()) return;
    QStringList selected, available;
    if (f && !f->ccolumnarrangement.isEmpty()) {
        // The stored arrangement sets both which columns are shown and their order; the fields it
        // does not name become available in data field order.
        selected = splitNames(f->ccolumnarrangement);
        for (const QString& name : fields)
            if (!selected.contains(name)) available << name;
        // The arrangement is used once. refreshtype reads it again from the letter row when
        // another letter is chosen.
        f->ccolumnarrangement.clear();
    } else {
        // With 7 data fields the first 5 are shown and 2 are available; with 5 or fewer all are
        // shown and the available list gets its single empty element.
        selected = fields.mid(0, kDefaultColumns);
        available = fields.mid(kDefaultColumns);
    }
    goApp->aSelectedFields = selected.isEmpty() ? QStringList{QString()} : selected;
    goApp->aAvailableFields = available.isEmpty() ? QStringList{QString()} : available;
}

// Rebuilds the grid from aSelectedFields, when page 1 is left and again after the column
// selection. The tick column always comes first and is the only one that can be changed.
void letterprintpage2::creategrid() {
    rt::DataSession& s = form()->datasession();
    const QString source = rt::trimBlanks(goApp->adatasources.value(0));
    const rt::Cursor* records = s.cursor(source);
    QStringList shown;
    for (const QString& name : std::as_const(goApp->aSelectedFields))
        if (!rt::trimBlanks(name).isEmpty()) shown << rt::trimBlanks(name);
    grdSelection->RecordSource = source;
    grdSelection->setColumnCount(1 + int(shown.size()));
    cgridcolumn* tick = grdSelection->column(1);
    tick->Caption = QStringLiteral("Selected");
    tick->ControlSource = source + QStringLiteral(".lselected");
    tick->ReadOnly = false;
    grdSelection->setcell(1, new tickcell(this));
    // Grid columns count from 1 and the first is the tick, so shown[0] goes into column 2.
    for (int k = 0; k < shown.size(); ++k) {
        cgridcolumn* c = grdSelection->column(k + 2);
        c->Caption = shown[k];
        c->ControlSource = source + QLatin1Char('.') + shown[k];
        c->ReadOnly = true;
    }
    grdSelection->Init();
    // The first build binds the grid to the form's session; later ones only give the bound grid
    // its source again.
    if (grdSelection->isbound()) grdSelection->setRecordSource(source);
    else grdSelection->bindrecordsource(&s);
    const int cell = grdSelection->fontMetrics().averageCharWidth();
    const int head = grdSelection->horizontalHeader()->fontMetrics().averageCharWidth();
    // Wide enough for the field or its heading, whichever is longer, plus two heading characters.
    // A 30-character field cname at 7 pixels a character, with 8 for the heading, gives max(210,
    // 40) + 16 = 226. A name that is no field counts as one character.
    const auto width = [&](const QString& name) {
        const int f = records ? records->fieldIndex(name) : -1;
        const int chars = f >= 0 ? std::max(records->fields().at(f).width, 1) : 1;
        return std::max(chars * cell, int(name.size()) * head) + 2 * head;
    };
    // The view's own sections count from 0, so the tick is section 0 and shown[k] is section k +
    // 1, one less than in the column() calls above.
    grdSelection->setColumnWidth(0, width(QStringLiteral("lSelected")));
    for (int k = 0; k < shown.size(); ++k) grdSelection->setColumnWidth(k + 1, width(shown[k]));
}

// Writes the tick of every visible record. setValue works on the current row, so the loop moves
// the cursor along, and afterwards the first row is current whichever row the user was on.
void letterprintpage2::setticks(int how) {
    rt::DataSession& s = form()->datasession();
    rt::Cursor* records = s.cursor(rt::trimBlanks(goApp->adatasources.value(0)));
    if (!records) return;
    const int f = records->fieldIndex(QStringLiteral("lselected"));
    for (int recNo : records->visibleRecNos()) {
        records->go(recNo);
        const bool ticked = how < 0 ? !records->valueAt(recNo, f).toBool() : how > 0;
        records->setValue(f, rt::Value(ticked));
    }
    records->goTop();
    grdSelection->Refresh();
    form()->refreshform();
}

void letterprintpage2::toggletick() {
    rt::Cursor* records = form()->datasession().cursor(rt::trimBlanks(goApp->adatasources.value(0)));
    // On an empty record list there is no row to tick, so a click or Space does nothing.
    if (!records || !records->hasCurrentRow()) return;
    records->setValue(QStringLiteral("lselected"), rt::Value(!records->value(QStringLiteral("lselected")).toBool()));
    grdSelection->Refresh();
}

// The selection form works on the goApp lists and hands back its two answers in uparameter1 and
// uparameter2. They are kept in the form until beforesave reads them; each visit replaces the
// answers of the one before.
void letterprintpage2::columnselection() {
    DoForm(QStringLiteral("FieldSelectionForm"));
    creategrid();
    letterprintform* f = form();
    f->lsavecolarrangtoletter = goApp->uparameter1.toBool();
    f->lsavecolarrangtoboth = goApp->uparameter2.toBool();
    // The parameters belong to the whole application, so they are cleared once read and a later
    // reader does not meet these answers.
    goApp->uparameter1 = false;
    goApp->uparameter2 = false;
}

void letterprintpage2::printdocument() {
    const rt::Cursor* records = form()->datasession().cursor(rt::trimBlanks(goApp->adatasources.value(0)));
    bool any = false;
    if (records) {
        const int f = records->fieldIndex(QStringLiteral("lselected"));
        // A missing record cursor counts as nothing ticked, so both cases end in the same message.
        for (int recNo : records->visibleRecNos()) any = any || records->valueAt(recNo, f).toBool();
    }
    if (!any) {
        refuse(QStringLiteral("No record has been selected to print"));
        return;
    }
    form()->printletterprocess();
}

// --- the form -----------------------------------------------------------------------------------

letterprintform::letterprintform(QWidget* parent) : aWizardForm(parent) {
    setcaption(QStringLiteral("Print Document"));
    // The environment registered under this name opens the letter, type and query views, and its
    // save list names the first two.
    cdataenvironment = QStringLiteral("LetterPrintEnvironment");
    cntLetterPrintPage1 = new letterprintpage1(this);
    cntLetterPrintPage1->setObjectName(QStringLiteral("cntLetterPrintPage1"));
    cntLetterPrintPage2 = new letterprintpage2(this);
    cntLetterPrintPage2->setObjectName(QStringLiteral("cntLetterPrintPage2"));
    cstGetDataMethods = new getdatamethods(this);
    cstGetDataMethods->setObjectName(QStringLiteral("cstGetDataMethods"));
}

letterprintform::~letterprintform() = default;

void letterprintform::initializepagearray() {
    // The wizard's pages in walking order, by the object names the constructor gives them; a page
    // renamed in one place has to be renamed in the other.
    apages = {QStringLiteral("cntLetterPrintPage1"), QStringLiteral("cntLetterPrintPage2")};
}

bool letterprintform::Init(const std::optional<QVariant>& parameter) {
    if (happlication* app = housingApp()) {
        app->lnewletter = false;
        app->leditletter = false;
    }
    // The parameter is the module whose letters are offered; without one it is empty. It is stored
    // before the base class initializes, because requery binds it to the views.
    cmodule = rt::trimBlanks(parameter.value_or(QVariant()).toString());
    cutToFirst(goApp->aDataFields);
    return aWizardForm::Init(parameter);
}

// Loads the module's letters and types and starts with no letter and no query chosen. Returns 0
// when the views are not open. The saved queries are left alone here, since they depend on a type
// and are fetched once a letter is chosen.
int letterprintform::requery() {
    rt::DataSession& s = datasession();
    rt::DataSession::Activation active(s);
    if (!s.cursor(kLetters) || !s.cursor(kTypes)) return 0;
    rt::Parameters p;
    rt::setParameter(p, QStringLiteral("vp_cmodule"), rt::Value(cmodule));
    s.cursor(kLetters)->requery(p);
    hs8hwizalettereque2(cmodule);
    s.cursor(kTypes)->requery(p);
    oneRow(s, kEditLet, QStringLiteral("clettid"));
    oneRow(s, kQuery, QStringLiteral("cqueryid"));
    return 1;
}

// Decides what the save writes. Only the column arrangement is ever stored, and only if the user
// asked for it in the column selection.
bool letterprintform::beforesave() {
    rt::DataSession& s = datasession();
    rt::Cursor* letters = s.cursor(kLetters);
    rt::Cursor* types = s.cursor(kTypes);
    if (!letters || !types) return false;
    // Without such a request both cursors are reverted, so Finish leaves the letter and type rows
    // as they are in the database.
    if (!lsavecolarrangtoletter && !lsavecolarrangtoboth) {
        letters->revert(rt::Scope::AllRows);
        types->revert(rt::Scope::AllRows);
        return aWizardForm::beforesave();
    }
    QStringList shown;
    for (const QString& name : std::as_const(goApp->aSelectedFields))
        if (!rt::trimBlanks(name).isEmpty()) shown << rt::trimBlanks(name);
    // Stored as names separated by commas, such as "cname,dmovein", the form splitNames reads back
    // when the letter is chosen next time.
    const rt::Value arrangement(shown.join(QLatin1Char(',')));
    // The letter row is written for either request; the type row only when the request for both
    // stands alone, so with both flags set the letter-only one wins.
    if (letters->hasCurrentRow()) letters->setValue(QStringLiteral("mfldarrang"), arrangement);
    if (lsavecolarrangtoboth && !lsavecolarrangtoletter && types->hasCurrentRow())
        types->setValue(QStringLiteral("mfldarrang"), arrangement);
    return aWizardForm::beforesave();
}

// Finish passes the same check as Next, then saves. A refusal or a save result other than 0 keeps
// the wizard open with its lists intact; only after a good save are the shared lists cut back and
// the form closed.
void letterprintform::finishclick() {
    if (cwizardpage* page = currentpageobject(); page && !page->AllowNext()) return;
    if (save() != 0) return;
    for (QStringList* list : {&goApp->aDataFields, &goApp->adatasources, &goApp->aAvailableFields, &goApp->aSelectedFields})
        cutToFirst(*list);
    exit();
}

// Prints the chosen letter for the ticked records; printdocument has already made sure there is at
// least one. The file name comes from the current row of v_letters, where refreshtype put the
// cursor.
void letterprintform::printletterprocess() {
    rt::DataSession& s = datasession();
    rt::DataSession::Activation active(s);
    const QString stem = current(s, kLetters, QStringLiteral("cdiskfile"));
    // A document or print the word processor refuses is told; the ticks stay for another try.
    try {
        rt::ProcedureRegistry::instance().call(QStringLiteral("getmsword"));
        // Done before the branch below, so that both ways of printing find cMerge with only the
        // ticked rows.
        mergefollowsticks(s);
        const happlication* app = housingApp();
        // Module LR prints through its own procedure and returns before goWordObj is looked at.
        if (app && app->cmodule == QStringLiteral("LR")) {
            rt::ProcedureRegistry::instance().call(QStringLiteral("RunLowRentPrintLetter"), {rt::Value(stem)});
            return;
        }
        if (!goWordObj || !goWordObj->apprunning()) return;
        // The merge reads its rows from the form's session, so the word object is told which one
        // it is before mergeprint starts.
        goWordObj->ndatasession = &s;
        rt::ui::waitWindow(QStringLiteral("Generating Letter Form"), {true});
        goWordObj->mergeprint(stem);
    } catch (const rt::Error& e) {
        // The error ends here because this runs from a button's click, and Qt does not support
        // exceptions passing out of a slot. 48 gives the box its warning icon.
        rt::ui::messageBox(e.message(), 48, appName());
    }
}
