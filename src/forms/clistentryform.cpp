/*
 * Runs a record form whose List page and Entry page share the entry form's record operations. The
 * moves work on the cursor getalias() gives by default; save, delete and exit set m_onmain for
 * their duration, which turns getalias() to cmaincursor. Init settles the permissions, binds the
 * grid, places the record on a handed key, a new row or the start, and ends in list() or entry().
 * Those two requery and refresh before they turn the page, with m_switching held so that the turn
 * does not call them again.
 */
#include "forms/clistentryform.h"

#include "core/app/capplication.h"
#include "core/basecontrols/cgrid.h"
#include "core/basecontrols/cgridcolumn.h"
#include "core/basecontrols/clabel.h"
#include "core/basecontrols/cpageframe.h"
#include "core/data/recordmoves.h"
#include "core/settings/csetup.h"
#include "forms/ctoolbar.h"
#include "forms/listformgrid.h"
#include "forms/recordstatus.h"
#include "forms/typeaheadsearch.h"
#include "platform/data/datasession.h"
#include "platform/object/classregistry.h"
#include "platform/object/objectproperty.h"
#include "platform/ui/controleventadapter.h"
#include "platform/value/textcompare.h"
#include "core/app/doform.h"
#include "core/data/recordprocs.h"

#include <QAction>
#include <QLabel>
#include <QTabWidget>

using namespace recordstatus;

namespace {

const rt::ClassRegistration registration("forms", "clistentryform", "cTransactionForm",
                                         [] { return new clistentryform; });

RecordPolicy listEntryPolicy() {
    RecordPolicy p;
    p.priorStaysAfterDroppingBlankRow = false; // prior runs first's guard and moves on
    p.priorDiscardsFirst = false;
    p.commitTableBufferedDelete = false;       // by table a deletion waits for the save
    p.failedSaveAnswersNothingDone = false;    // -6, or the error's number
    p.noticeAfterFailedSave = false;
    return p;
}

// Sets a flag while it lives.
struct Hold {
    explicit Hold(bool& flag) : flag(flag), was(flag) { flag = true; }
    // Puts back the earlier value rather than false, so holds can nest: if a save runs inside
    // exit(), its end leaves m_onmain set for the rest of exit().
    ~Hold() { flag = was; }
    bool& flag;
    bool was;
};

const QStringList kMoving{"cmdTop", "cmdPrior", "cmdNext", "cmdBottom"};

} // namespace

clistentryform::clistentryform(QWidget* parent) : cEntryForm(parent, listEntryPolicy()) {
    setcaption(QStringLiteral("cFilterEntryForm"));
    ctoolbar = QStringLiteral("cfiltnavtoolbar");
    lallowfilter = false;
    lrequerypopups = true;
    KeyPreview = true;
    cSetFocus = new cLabel(this);
    cSetFocus->setObjectName(QStringLiteral("cSetFocus"));
    cSetFocus->hide();
    csetfocusobject = QStringLiteral("cSetFocus");
    cOptionPage = new cpageframe(this);
    cOptionPage->setObjectName(QStringLiteral("cOptionPage"));
    cOptionPage->setPageCaption(1, QStringLiteral("\\<List"));
    cOptionPage->setPageCaption(2, QStringLiteral("\\<Entry"));
    grdList = new listformgrid(page(1), labouttoleavegrid, [this] { ncurrentrec = 0; });
    grdList->setObjectName(QStringLiteral("grdList"));
    txtSearch = new TypeAheadBox(page(1), grdList, TypeAheadBox::Rules::List);
    resize(560, 360);
    cOptionPage->setGeometry(0, 0, 560, 360);
    grdList->setGeometry(0, 0, 550, 300);
    // Choosing a page is the page's Activate: the List page lists, the Entry page shows the row.
    connect(cOptionPage, &QTabWidget::currentChanged, this, [this](int index) {
        // setCurrentIndex() inside list() and entry() raises this signal too; without the flag
        // each programmed page turn would requery and refresh a second time.
        if (m_switching) return;
        if (index == 0) list();
        else if (index == 1) entry();
    });
}

QWidget* clistentryform::page(int number) const { return cOptionPage->page(number); }

QString clistentryform::getalias() {
    if (m_onmain && !cmaincursor.trimmed().isEmpty()) return cmaincursor;
    return cEntryForm::getalias();
}

QString clistentryform::getmaindatasourcealias() {
    return clistcursor.trimmed().isEmpty() ? cEntryForm::getalias() : clistcursor;
}

void clistentryform::requiredbuttons() {
    cEntryForm::requiredbuttons();
    // There is nothing to find on this form: no Find button that would do nothing.
    if (otoolbar) otoolbar->removemember(QStringLiteral("cmdFind"));
}

bool clistentryform::Init(const std::optional<QVariant>& parameter) {
    const bool displayOnly =
        displayOnlyHandOver() || (goApp && goApp->isdisplayonlyfor(rt::className(this)));
    // The display-only request is used up here, so it does not reach the next form opened. Its
    // effect is kept by clearing the permissions before the base Init runs.
    if (displayOnly && goApp) goApp->cleardisplayonly();
    if (displayOnly) lallowdelete = lallowsave = lallowdiscard = lallownew = lnewonentry = false;
    if (!cTransactionForm::Init(parameter)) return false;
    if (displayOnly) setdisplaybuttons();
    if (goSetup) {
        lallowforcedupdates = goSetup->lAllowForceUpdates;
        // A display-only form has lallownew cleared above, so the setup cannot switch lnewonentry
        // back on and open it on a new row.
        if (otoolbar && lallownew) {
            laftersavenew = goSetup->lNewOnSave;
            lnewonentry = goSetup->lNewOnEntry;
        }
    }
    // The grid: every column's cell the list's own, over the list cursor.
    for (int k = 1; k <= grdList->ColumnCount(); ++k)
        uselistcell(*grdList, k, QStringLiteral("CListFormTextBox"));
    grdList->Init();
    // A record source already set on the grid is kept; clistcursor is the fallback. It has to be
    // settled before bindrecordsource() ties the grid to the session.
    if (grdList->RecordSource.isEmpty()) grdList->RecordSource = clistcursor;
    grdList->bindrecordsource(&datasession());

    rt::DataSession::Activation current(datasession());
    rt::DataSession& s = datasession();
    const int kept = s.selectedArea();
    rt::Cursor* cursor = s.cursor(cEntryForm::getalias());
    if (cursor) s.select(cursor->alias());
    // A handed key comes first, then a new row when the application or the setup asks for one,
    // then the start of the list. The work area selected before is restored after all three.
    if (goApp && !goApp->cKeyFieldName.trimmed().isEmpty()) {
        placeonhandedkey(cursor, displayOnly);
    } else {
        if (goApp && goApp->lopenforminnewmode) {
            goApp->lopenforminnewmode = false;
            lnewonentry = true;
        }
        if (lnewonentry) {
            leof = true;
            new_();
        } else {
            lbof = true;
            leof = false;
            requery1tomany();
        }
    }
    s.select(kept);
    if (lprototypeform) writebuffer();
    if (lnewonentry) entry();
    else list();
    return true;
}

void clistentryform::placeonhandedkey(rt::Cursor* cursor, bool displayOnly) {
    const QString name = goApp->cKeyFieldName.trimmed();
    // Cuts the name after its last dot: "v_Bugs.cid" gives "cid". Without a dot lastIndexOf()
    // answers -1, so the cut starts at 0 and keeps the whole name.
    const QString field = name.mid(name.lastIndexOf(QLatin1Char('.')) + 1);
    const QString key = goApp->cKeyFieldValue;
    // Both were copied first; they are emptied at once so that the next form does not open on this
    // key.
    goApp->cKeyFieldName.clear();
    goApp->cKeyFieldValue.clear();
    lbof = leof = false;
    if (cursor) {
        const bool found = cursor->fieldIndex(field) >= 0 && cursor->locate([&](const rt::RowView& r) {
            return rt::textEquals(r.value(field).toString(), key, rt::Exact::Off);
        });
        if (found) {
            // After a hit the flags tell whether the row found is the first or the last. A key
            // that is not found shows the first row instead, with leof left false.
            const recordmoves::Ends ends = recordmoves::lookAround(*cursor);
            lbof = ends.first;
            leof = ends.last;
        } else {
            cursor->goTop();
            lbof = true;
        }
    }
    if (displayOnly) {
        ldisplaymode = true;
        // Labels stay enabled so that their text is not greyed; the search reaches nested children
        // of the Entry page as well.
        for (QWidget* w : page(2)->findChildren<QWidget*>())
            if (!qobject_cast<QLabel*>(w)) w->setEnabled(false);
    }
    requery1tomany();
}

void clistentryform::Activate() {
    cTransactionForm::Activate();
    if (otoolbar && goApp) {
        goApp->ltop = lbof;
        goApp->lbottom = leof;
    }
}

void clistentryform::movingbuttons(bool shown) {
    if (!otoolbar) return;
    for (const QString& name : kMoving)
        if (QAction* a = otoolbar->memberaction(name)) a->setVisible(shown);
}

void clistentryform::list() {
    movingbuttons(false);
    requery1tomany();
    refreshform();
    Hold switching(m_switching);
    cOptionPage->setCurrentIndex(0);
}

void clistentryform::entry() {
    movingbuttons(true);
    requery1tomany();
    refreshform();
    Hold switching(m_switching);
    cOptionPage->setCurrentIndex(1);
}

void clistentryform::search() { txtSearch->open(ncolumn); }

void clistentryform::edit(const QString&) {
    if (lallowedit) entry();
}

void clistentryform::afternew() {
    rt::DataSession::Activation current(datasession());
    // The new key belongs to the record edited, so cmaincursor is selected before the key is made;
    // the entry form's alias serves when no main cursor is named. An error is handed to capture()
    // and does not leave this method.
    rt::Cursor* c = cursorOf(cmaincursor.trimmed().isEmpty() ? cEntryForm::getalias() : cmaincursor);
    if (!c) return;
    datasession().select(c->alias());
    try {
        GetNewPrimaryKeyValue(true);
    } catch (const rt::Error& e) {
        capture(e);
    }
}

bool clistentryform::ischanged(const QString& tcalias) {
    // An empty alias means the record edited. getalias() would give the list's cursor here unless
    // m_onmain happens to be set.
    return RecordOperations::ischanged(tcalias.trimmed().isEmpty() ? cmaincursor : tcalias);
}

int clistentryform::discard(bool) {
    if (lprototypeform) return Done;
    rt::DataSession::Activation current(datasession());
    rt::DataSession& s = datasession();
    try {
        // A cursor of the save list that is not open has nothing to revert.
        for (const UpdateCursor& u : updatecursors())
            if (rt::Cursor* c = cursorOf(u.alias)) c->revert(u.allRows ? rt::Scope::AllRows : rt::Scope::CurrentRow);
        if (rt::Cursor* c = cursorOf(getmaindatasourcealias())) {
            s.select(c->alias());
            // Reverting an appended row can leave the pointer past the end; one step back puts it
            // on the last row. With both flags set, as in an empty cursor, there is no row to step
            // to.
            if (c->eof() && !c->bof()) c->skip(-1);
        }
    } catch (const rt::Error& e) {
        return e.number();
    }
    requery1tomany();
    refreshform();
    return Done;
}

int clistentryform::save(bool tlallrows, bool tlforce) {
    Hold main(m_onmain);
    const int result = RecordOperations::save(tlallrows, tlforce);
    // The save worked on the main cursor while the grid shows the list cursor, so the grid is
    // refreshed whatever the result.
    grdList->Refresh();
    return result;
}

int clistentryform::delete_() {
    int result = NothingDone;
    {
        Hold main(m_onmain);
        result = RecordOperations::delete_();
    }
    grdList->Refresh();
    return result;
}

int clistentryform::exit() {
    Hold main(m_onmain);
    return cEntryForm::exit();
}

void clistentryform::erroruniqueindexviolated(bool tlskipmessage) {
    if (!tlskipmessage) errormessage(formstring(QStringLiteral("RECORDALREADYEXISTS_LOC")));
}
