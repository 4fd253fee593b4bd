/*
 * Gathers the analysed states of the calculator's multistate cursor into report cursors, shows
 * them with a total row, prints them, and steers the wizard to the next state still to be
 * analysed. setpagedata copies, sorts and sums; showgrid then reads cRegSummary, while printclick
 * reads cRegSumRepo. AllowAccess rebuilds all of it on entry, so the page keeps no results of its
 * own between visits. The multistate cursor is shared and is read by moving its current row, so
 * the methods that walk it note the row first and go back to it afterwards.
 */
#include "analysis/localesummaryrepopage.h"

#include "analysis/acalcmain.h"
#include "analysis/aqvwizardform.h"
#include "analysis/summaryrepopage.h"
#include "analysis/stateselectionpage.h"
#include "core/data/cursorreport.h"
#include "controls/cwizardform.h"
#include "core/basecontrols/cgrid.h"
#include "core/basecontrols/cgridcolumn.h"
#include "core/data/cselect.h"
#include "platform/data/cursor.h"
#include "platform/data/datasession.h"
#include "platform/object/classregistry.h"
#include "platform/report/reportformat.h"

#include <QFont>
#include <QHeaderView>
#include <QListWidget>
#include <QStandardItemModel>
#include <algorithm>

namespace {

const rt::ClassRegistration registration("analysis", "localesummaryrepopage", "aqvwizardpage",
                                         [] { return new localesummaryrepopage; });

// Field names of the report cursors in grid column order. kMultiFields names the source field at
// the same index, and the grid headers follow the same order, so a column has to be moved in all
// of them together. Indexes 3 to 6 are the columns that get totals.
const char* const kFields[7] = {"cstate", "ncurrusage", "nfutusage", "nfatprev", "nmais25prev", "nmais1prev", "necosaving"};
const char* const kMultiFields[7] = {"cState", "nCurrUsage", "nFutUsage", "nFatPrev", "nMAIS25Prev", "nMAIS1Prev",
                                     "nEcoSaving"};

QList<rt::FieldInfo> summaryfields() {
    return {{QStringLiteral("cstate"), rt::Type::Character, 30, 0},   {QStringLiteral("ncurrusage"), rt::Type::Numeric, 6, 2},
            {QStringLiteral("nfutusage"), rt::Type::Numeric, 6, 2},   {QStringLiteral("nfatprev"), rt::Type::Numeric, 6, 0},
            {QStringLiteral("nmais25prev"), rt::Type::Numeric, 6, 0}, {QStringLiteral("nmais1prev"), rt::Type::Numeric, 6, 0},
            {QStringLiteral("necosaving"), rt::Type::Numeric, 17, 2}};
}

// A cursor of the form's session, made (empty) when it is not open, emptied when it is.
rt::Cursor& freshcursor(rt::DataSession& s, const QString& name, const QList<rt::FieldInfo>& fields) {
    // On later visits the cursor is already open and is only emptied, so the field list matters
    // just the first time. The session owns the cursor; the caller gets a reference.
    if (!s.cursor(name)) {
        rt::DataSession::Activation active(s);
        CSelect keep;
        keep.Init();
        s.open(rt::Cursor::create(fields), name);
    }
    rt::Cursor& c = *s.cursor(name);
    c.zap();
    return c;
}

// Reads the current row, so the caller must have moved to the row it means.
bool analysed(rt::Cursor& c) { return c.value(QStringLiteral("lResults")).toBool(); }

} // namespace

namespace localesummary {

// Gives the nIndex of the first row, in record order, that is neither deleted nor analysed, or 0
// when there is none. It leaves the cursor on the row where it stopped; callers that need the old
// position must save and restore it.
int nextstateindex(rt::Cursor& multistate) {
    for (int n = 1; n <= multistate.recCount(); ++n) {
        multistate.go(n);
        if (!multistate.isDeleted() && !analysed(multistate)) return int(multistate.value(QStringLiteral("nIndex")).toInt());
    }
    return 0;
}

// Finds the page by its type, so the result stays right if pages are added before it. Pages count
// from 1, which leaves 0 free to mean that there is none.
int statepagenumber(cWizardForm& form) {
    for (int n = 1; n <= form.pagecount(); ++n)
        if (qobject_cast<stateselectionpage*>(form.page(n))) return n;
    return 0;
}

bool gotostate(cWizardForm& form, int index) {
    auto* qv = qobject_cast<aqvwizardform*>(&form);
    acalcmain* calc = qv ? qv->calculator() : nullptr;
    auto* list = calc ? qobject_cast<QListWidget*>(calc->ostatelstobj) : nullptr;
    // index counts from 1 and list rows from 0, so index 3 selects row 2. Anything outside the
    // list is refused before the selection is touched.
    if (!list || index < 1 || index > list->count()) return false;
    // In a list that allows several selections, earlier ones could otherwise remain beside the new
    // state.
    list->clearSelection();
    list->setCurrentRow(index - 1);
    const int statepage = statepagenumber(form);
    // The target is the page right after the state selection: with that on page 2, the wizard goes
    // to page 3. Without a state selection page the result is false, although the list's row has
    // already changed.
    return statepage > 0 && form.gopage(statepage + 1);
}

} // namespace localesummary

localesummaryrepopage::localesummaryrepopage(QWidget* parent) : aqvwizardpage(parent) {
    using namespace pagecontrols;
    resize(680, 400);
    lallowsavepageselections = false;
    cpagecaption = QStringLiteral("Locale Summary");
    cmdPageHelp->ctopic = QStringLiteral("Locale Summary");
    cmdNextState = button(this, QStringLiteral("cmdNextState"), QStringLiteral("Next State"), 10, 10, 120);
    cmdFirstPage = button(this, QStringLiteral("cmdFirstPage"), QStringLiteral("Return to Region Selection"), 140, 10, 200);
    cmdPrint = button(this, QStringLiteral("cmdPrint"), QStringLiteral("Print ?"), 350, 10, 100);
    cmdNextState->onClick = [this] { setnextstate(); };
    cmdFirstPage->onClick = [this] { firstpageclick(); };
    cmdPrint->onClick = [this] { printclick(); };
    grdLocaleSum = new cgrid(this);
    grdLocaleSum->setObjectName(QStringLiteral("grdLocaleSum"));
    grdLocaleSum->setGeometry(10, 50, 660, 340);
    grdLocaleSum->ReadOnly = true;
    grdLocaleSum->setColumnCount(7);
    const char* headers[7] = {"State", "Curr. Usage", "Fut. Usage", "Fatal Prev.", "MAIS2-5 Prev.", "MAIS 1 Prev.", "Eco. Savings"};
    // The grid counts its columns from 1, while the header array and the model count from 0.
    for (int i = 1; i <= 7; ++i) grdLocaleSum->column(i)->Caption = QString::fromLatin1(headers[i - 1]);
    grdLocaleSum->horizontalHeader()->setMinimumHeight(36);
    grdLocaleSum->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_model = new QStandardItemModel(0, 7, this);
    for (int i = 0; i < 7; ++i) m_model->setHeaderData(i, Qt::Horizontal, QString::fromLatin1(headers[i]));
    grdLocaleSum->setRecordSourceModel(m_model);
}

bool localesummaryrepopage::Init() {
    // Put together here and not in the constructor, because the path contains the page's object
    // name, which the constructor does not set.
    csetfocusobject = objectName() + QStringLiteral(".cmdPrint");
    return aqvwizardpage::Init();
}

// Null when there is no calculator or wizard, or when the session has no cursor of that name;
// callers check for this before using it.
rt::Cursor* localesummaryrepopage::multistate() const {
    const acalcmain* calc = calculator();
    cWizardForm* form = wizard();
    return calc && form ? form->datasession().cursor(calc->cmultistatecur) : nullptr;
}

// The kind of analysis is read from the wizard's make-up: it counts as helmet use when a
// helmetsummaryrepopage is a direct child of the form.
bool localesummaryrepopage::helmet() const {
    const cWizardForm* form = wizard();
    return form && form->findChild<helmetsummaryrepopage*>(QString(), Qt::FindDirectChildrenOnly);
}

bool localesummaryrepopage::AllowAccess() {
    // Refreshed on each entry, because more states may have been analysed since the last one.
    // Access is never refused.
    refreshobjects();
    if (const acalcmain* calc = calculator())
        cpagecaption = calc->creglocselected.trimmed() + QStringLiteral(" Summary");
    return true;
}

bool localesummaryrepopage::AllowPrior() {
    // The belt-use results page shows its graph again, as it was drawn; the helmet-use one has none.
    cWizardForm* form = wizard();
    auto* results = form ? form->findChild<summaryrepopage*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (results && !results->helmet()) results->cntGraph->makevisible();
    return true;
}

void localesummaryrepopage::refreshobjects() {
    setenabledobj();
    setpagedata();
}

void localesummaryrepopage::setenabledobj() {
    rt::Cursor* c = multistate();
    if (!c) return;
    // nextstateindex moves the cursor, so the row is noted first. 0 stands for no current row, in
    // which case there is nothing to go back to.
    const int keep = c->hasCurrentRow() ? c->recNo() : 0;
    cmdNextState->setEnabled(localesummary::nextstateindex(*c) > 0);
    if (keep > 0) c->go(keep);
}

// Fills four cursors from one pass. cRegSumTemp and cRegSumRepo hold just the state rows,
// cRegSummary the same rows plus a closing TOTAL row, and cRegSumTot a single row of sums. Without
// a multistate cursor or a wizard, the earlier contents stay as they were.
void localesummaryrepopage::setpagedata() {
    rt::Cursor* c = multistate();
    cWizardForm* form = wizard();
    if (!c || !form) return;
    rt::DataSession& s = form->datasession();
    const int keep = c->hasCurrentRow() ? c->recNo() : 0;
    // The analysed states in name order.
    QList<QList<rt::Value>> rows;
    for (int n = 1; n <= c->recCount(); ++n) {
        c->go(n);
        if (c->isDeleted() || !analysed(*c)) continue;
        QList<rt::Value> row;
        // Values are collected in kMultiFields order, so row[i] belongs to kFields[i] when it is
        // written below.
        for (const char* f : kMultiFields) row << c->value(QString::fromLatin1(f));
        rows << row;
    }
    if (keep > 0) c->go(keep);
    // Names are compared trimmed, so padding has no influence, and by character code, so capitals
    // sort before small letters. Rows with equal names keep their record order.
    std::stable_sort(rows.begin(), rows.end(), [](const QList<rt::Value>& l, const QList<rt::Value>& r) {
        return l[0].toString().trimmed() < r[0].toString().trimmed();
    });
    rt::Cursor& temp = freshcursor(s, QStringLiteral("cRegSumTemp"), summaryfields());
    rt::Cursor& summary = freshcursor(s, QStringLiteral("cRegSummary"), summaryfields());
    rt::Cursor& repo = freshcursor(s, QStringLiteral("cRegSumRepo"), summaryfields());
    rt::Cursor& total = freshcursor(s, QStringLiteral("cRegSumTot"),
                                    {{QStringLiteral("nfatprev"), rt::Type::Numeric, 12, 0},
                                     {QStringLiteral("nmais25prev"), rt::Type::Numeric, 12, 0},
                                     {QStringLiteral("nmais1prev"), rt::Type::Numeric, 12, 0},
                                     {QStringLiteral("necosaving"), rt::Type::Numeric, 20, 2}});
    double sums[4] = {};
    for (const QList<rt::Value>& row : std::as_const(rows)) {
        for (rt::Cursor* target : {&temp, &summary, &repo}) {
            target->appendBlank();
            for (int i = 0; i < 7; ++i) target->setValue(QString::fromLatin1(kFields[i]), row[i]);
        }
        // sums[0] to sums[3] belong to columns 3 to 6. Two states with 12 and 30 in nfatprev give
        // sums[0] = 42. The two usage columns are left out of the sums.
        for (int i = 0; i < 4; ++i) sums[i] += row[3 + i].toDouble();
    }
    // Added even when no state has been analysed, so cRegSumTot and the TOTAL row then hold zeros
    // instead of being absent.
    total.appendBlank();
    summary.appendBlank();
    summary.setValue(QStringLiteral("cstate"), rt::Value::character(QStringLiteral("TOTAL"), 30));
    summary.setValue(QStringLiteral("ncurrusage"), rt::Value(0.0, 2));
    summary.setValue(QStringLiteral("nfutusage"), rt::Value(0.0, 2));
    for (int i = 0; i < 4; ++i) {
        // The savings, at i == 3, keep two decimals; the three counts have none, matching the
        // field definitions.
        const rt::Value v(sums[i], i == 3 ? 2 : 0);
        total.setValue(QString::fromLatin1(kFields[3 + i]), v);
        summary.setValue(QString::fromLatin1(kFields[3 + i]), v);
    }
    // Adding rows moves the current row along, so both cursors are put back at their start for
    // whoever reads them next.
    summary.goTop();
    repo.goTop();
    showgrid();
}

// Needs a wizard, which setpagedata has checked before calling. It turns cRegSummary into text
// items, so the grid shows a copy and has to be rebuilt after the cursor changes.
void localesummaryrepopage::showgrid() {
    rt::Cursor* summary = wizard()->datasession().cursor(QStringLiteral("cRegSummary"));
    // Emptied before the cursor is checked, so old rows do not stay on show when there is no
    // cursor.
    m_model->setRowCount(0);
    if (!summary) return;
    for (int n = 1; n <= summary->recCount(); ++n) {
        summary->go(n);
        if (summary->isDeleted()) continue;
        // The total row is recognised only by its text, so this word must match the one
        // setpagedata writes. Trimming is needed because the name was written at a width of 30.
        const bool totalrow = summary->value(QStringLiteral("cstate")).toString().trimmed() == QLatin1String("TOTAL");
        QList<QStandardItem*> items;
        for (int i = 0; i < 7; ++i) {
            const rt::Value v = summary->value(QString::fromLatin1(kFields[i]));
            QString text;
            // Column 0 is plain text, 1 and 2 show two decimals, 3 to 5 whole numbers and 6 a
            // dollar amount.
            if (i == 0) text = v.toString().trimmed();
            else if (i == 6) text = rt::formatReportValue(v, QStringLiteral("$999,999,999,999,999,999.99"));
            else text = rt::formatReportValue(v, i <= 2 ? QStringLiteral("999,999,999,999.99") : QStringLiteral("999,999,999,999,999"));
            auto* item = new QStandardItem(text);
            if (i > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (totalrow) {
                QFont f = item->font();
                f.setBold(true);
                item->setFont(f);
            }
            items << item;
        }
        // The model takes ownership of the items, so they are not deleted here.
        m_model->appendRow(items);
    }
    summary->goTop();
}

void localesummaryrepopage::setnextstate() {
    rt::Cursor* c = multistate();
    cWizardForm* form = wizard();
    if (!c || !form) return;
    const int keep = c->hasCurrentRow() ? c->recNo() : 0;
    const int index = localesummary::nextstateindex(*c);
    // Restored before the wizard moves, so the page that opens next does not find the shared
    // cursor on the row where the search stopped.
    if (keep > 0) c->go(keep);
    if (index > 0) localesummary::gotostate(*form, index);
}

void localesummaryrepopage::firstpageclick() {
    if (cWizardForm* form = wizard()) form->gopage(localesummary::statepagenumber(*form));
}

// For a belt-use wizard with the region "OHIO VALLEY" this gives "VELKAR OHIO VALLEY Summary".
// Without a calculator the region part is empty.
QString localesummaryrepopage::reporttitle() const {
    const acalcmain* calc = calculator();
    return (helmet() ? QStringLiteral("Zovave Daz ") : QStringLiteral("VELKAR ")) +
           (calc ? calc->creglocselected.trimmed() : QString()) + QStringLiteral(" Summary");
}

void localesummaryrepopage::printclick() {
    cWizardForm* form = wizard();
    rt::Cursor* repo = form ? form->datasession().cursor(QStringLiteral("cRegSumRepo")) : nullptr;
    // The cursor exists once setpagedata has run to its end; before that a click does nothing.
    if (!repo) return;
    rt::ReportVariables vars;
    vars.set(QStringLiteral("pcrepotitle"), rt::Value(reporttitle()));
    repo->goTop();
    // Both kinds of analysis print through this one layout, so the title passed in vars is what
    // tells them apart. The rows come from cRegSumRepo, which has no TOTAL row.
    printcursor(QStringLiteral("Reports\\BeltLocSum"), *repo, vars);
    // Puts the cursor back at its start, wherever printing left it.
    repo->goTop();
}
