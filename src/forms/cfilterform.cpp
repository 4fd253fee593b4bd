#include "forms/cfilterform.h"

#include "core/app/capplication.h"
#include "core/basecontrols/ccommandbutton.h"
#include "core/basecontrols/cgrid.h"
#include "core/basecontrols/cgridcolumn.h"
#include "core/basecontrols/cpageframe.h"
#include "core/basecontrols/ctextbox.h"
#include "core/data/ccursor.h"
#include "core/data/cdataenvironment.h"
#include "core/data/cdeloader.h"
#include "core/data/queryregistry.h"
#include "core/settings/csetup.h"
#include "forms/ctoolbar.h"
#include "forms/listformgrid.h"
#include "forms/recordstatus.h"
#include "forms/typeaheadsearch.h"
#include "platform/data/datasession.h"
#include "platform/object/classregistry.h"
#include "platform/object/objectproperty.h"
#include "platform/ui/controlsource.h"
#include "platform/ui/keyboardbuffer.h"
#include "platform/ui/messageboxstyle.h"
#include "platform/ui/services.h"
#include "platform/ui/sessioncontrolsources.h"
#include "platform/value/textcompare.h"
#include "core/app/doform.h"
#include "core/data/recordprocs.h"
#include "core/strings/messages.h"
#include "core/strings/stringtables.h"
#include "core/procs/utility.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTabBar>

using namespace recordstatus;

namespace {

const rt::ClassRegistration registration("forms", "cfilterform", "cTransactionForm",
                                         [] { return new cfilterform; });


RecordPolicy filterPolicy() {
    RecordPolicy p;
    p.priorStaysAfterDroppingBlankRow = false; // a blank new record is dropped and the move goes on
    p.priorDiscardsFirst = false;
    p.commitTableBufferedDelete = false;       // by table a deletion waits for the save
    p.failedSaveAnswersNothingDone = false;    // -6, or the error's number
    p.noticeAfterFailedSave = false;
    return p;
}

// The filter form's loader: its Init is the form's.
class FilterLoader : public CDELoader {
public:
    explicit FilterLoader(cfilterform& form) : m_form(form) {}
    bool Init() override { return CDELoader::Init() && m_form.loaderinit(*this); }

private:
    cfilterform& m_form;
};


QString appTitle() { return GetString(QStringLiteral("APPNAME_LOC"), QStringLiteral("appincl")); }

// Keeps the selected work area of a session and selects it again on leaving.
struct AreaKeeper {
    explicit AreaKeeper(rt::DataSession& s) : session(s), area(s.selectedArea()) {}
    ~AreaKeeper() { session.select(area); }
    rt::DataSession& session;
    int area;
};

const QStringList kMoving{"cmdTop", "cmdPrior", "cmdNext", "cmdBottom"};

} // namespace

// The list's grid: its own events keep the row the user is on.
class FilterGrid : public listformgrid {
public:
    FilterGrid(QWidget* parent, cfilterform* form)
        : listformgrid(parent, form->labouttoleavegrid, [form] { form->ncurrentrec = 0; }),
          m_form(form) {}
    // A move in the list brings the entry view to the new row.
    void AfterRowColChange(int) override {
        const rt::Cursor* list = m_form->listcursor();
        const int recNo = list && list->hasCurrentRow() ? list->recNo() : 0;
        if (recNo != m_row) m_form->requery1tomany();
        m_row = recNo;
    }

private:
    cfilterform* m_form;
    int m_row = 0;
};

cfilterform::cfilterform(QWidget* parent) : cEntryForm(parent, filterPolicy()) {
    setcaption(QStringLiteral("cFilterEntryForm"));
    ctoolbar = QStringLiteral("cfiltnavtoolbar");
    lallowfilter = false;
    lrequerypopups = true;
    csetfocusobject = QStringLiteral("cSetFocus");
    cOptionPage = new cpageframe(this);
    cOptionPage->setObjectName(QStringLiteral("cOptionPage"));
    cOptionPage->setPageCount(3);
    cOptionPage->setPageCaption(1, QStringLiteral("\\<List"));
    cOptionPage->setPageCaption(2, QStringLiteral("\\<Entry"));
    cOptionPage->setPageCaption(3, QStringLiteral("\\<Search"));
    cOptionPage->tabBar()->hide(); // the pages change through the form only
    grdList = new FilterGrid(page(1), this);
    grdList->setObjectName(QStringLiteral("grdList"));
    txtSearch = new TypeAheadBox(page(1), grdList, TypeAheadBox::Rules::Filter);
    txtSearch->moved = [this] { requery1tomany(); };
    cSetFocus = new ctextbox(page(2));
    cSetFocus->setObjectName(QStringLiteral("cSetFocus"));
    cSetFocus->hide();
    cSetFocus->setEnabled(false);
    cmdExecute = new cCommandButton(page(3));
    cmdExecute->setObjectName(QStringLiteral("cmdExecute"));
    cmdExecute->setText(QStringLiteral("&Execute"));
    connect(cmdExecute, &QPushButton::clicked, this, [this] { executeclick(); });
    resize(560, 360);
    cOptionPage->setGeometry(0, 0, 560, 360);
    grdList->setGeometry(0, 0, 550, 300);
}

QWidget* cfilterform::page(int number) const { return cOptionPage->page(number); }

std::unique_ptr<CDELoader> cfilterform::createloader() { return std::make_unique<FilterLoader>(*this); }

rt::Cursor* cfilterform::listcursor() const {
    return ccursorname.isEmpty() ? nullptr : datasession().cursor(ccursorname);
}

bool cfilterform::loaderinit(CDELoader& loader) {
    (void)loader;
    if (sqlfunction.trimmed().isEmpty()) {
        rt::ui::messageBox(QStringLiteral("Specify SQL function stored at DBC"), 0, appTitle());
        return false;
    }
    if (laviewpara.isEmpty()) {
        rt::ui::messageBox(QStringLiteral("Specify laViewPara at form level"), 0, appTitle());
        return false;
    }
    for (ViewParameter& p : laviewpara) p.last = p.defaultValue;
    return sqlproc();
}

bool cfilterform::sqlproc(bool llflag) {
    rt::DataSession& s = datasession();
    rt::DataSession::Activation current(s);
    if (llflag) {
        for (ViewParameter& p : laviewpara) {
            QObject* control = page(3)->findChild<QObject*>(p.control);
            rt::Value v;
            if (auto* box = qobject_cast<ctextbox*>(control)) v = box->value();
            else if (control) v = rt::Value::fromVariant(rt::readProperty(control, QStringLiteral("Value")));
            p.last = xEmpty(v) ? rt::Value(QString()) : v;
        }
    }
    // Closing the list cursor drops the grid's columns (griddefination puts them back); at load
    // the grid is not bound to it yet and keeps its designed columns.
    if (grdList->isbound()) grdList->setRecordSource(QString());
    if (listcursor()) s.close(ccursorname);
    rt::Parameters params;
    for (const ViewParameter& p : laviewpara) rt::setParameter(params, p.name, p.last);
    try {
        std::unique_ptr<rt::Cursor> result = QueryRegistry::instance().run(sqlfunction, s, params);
        // The list's rows are appended to and changed after saves: a writable copy of the result.
        if (result->kind() != rt::Cursor::Kind::Program || result->isReadOnly()) result = rt::Cursor::copyOf(*result);
        result->goTop();
        s.open(std::move(result), ccursorname);
        s.select(ccursorname);
    } catch (const rt::Error& e) {
        qWarning("The query %s failed: %s", qPrintable(sqlfunction), e.what());
    }
    if (!listcursor()) {
        rt::ui::messageBox(QStringLiteral("Cursor not found ....."), 0, appTitle());
        if (m_up) exit(); // at load the form is simply not made
        return false;
    }
    return true;
}

bool cfilterform::Init(const std::optional<QVariant>& parameter) {
    rt::DataSession& s = datasession();
    const int kept = s.selectedArea();
    m_displayonly = displayOnlyHandOver() || (goApp && goApp->isdisplayonlyfor(rt::className(this)));
    if (m_displayonly && goApp) goApp->cleardisplayonly();
    m_newmode = goApp && goApp->lopenforminnewmode;
    if (parameter && parameter->typeId() == QMetaType::QString && !m_displayonly) {
        m_newmode = parameter->toString().startsWith(QLatin1Char('N'));
        cOptionPage->setCurrentIndex(1);
    }
    if (goApp) goApp->lopenforminnewmode = false;
    if (m_displayonly) lallowdelete = lallowsave = lallowdiscard = lallownew = lnewonentry = false;
    if (!cTransactionForm::Init(parameter)) return false;
    if (otoolbar) otoolbar->hide(); // Activate shows it
    if (m_displayonly) setdisplaybuttons();
    if (goSetup) {
        lallowforcedupdates = goSetup->lAllowForceUpdates;
        if (otoolbar && lallownew) {
            laftersavenew = goSetup->lNewOnSave;
            lnewonentry = goSetup->lNewOnEntry;
        }
    }
    grdList->RecordSource = ccursorname;
    for (int k = 1; k <= grdList->ColumnCount(); ++k)
        uselistcell(*grdList, k, QStringLiteral("CFilterListFormTextBox"));
    grdList->Init();
    grdList->bindrecordsource(&s);
    m_up = true;
    checkinitial();
    if (s.cursor(kept)) s.select(kept);
    return true;
}

void cfilterform::requiredbuttons() {
    // The rights alone remove buttons; the pages' button sets take the place of the flags.
    if (!otoolbar || !goApp || !goApp->lallowsecurity) return;
    const QString form = rt::className(this).trimmed().toUpper();
    const QStringList names = otoolbar->membernames();
    for (qsizetype i = names.size() - 1; i >= 0; --i)
        if (!AllowedAccess(form + QLatin1Char(',') + names[i].trimmed().toUpper(), 2))
            otoolbar->removemember(names[i]);
}

void cfilterform::checkinitial() {
    if (m_displayonly) {
        ldisplaymode = true;
        setentrycontrolsenabled();
        entry();
    } else if (m_newmode) {
        lnewonentry = leof = true;
        new_();
        newrecord = true;
        entry();
    } else {
        list();
    }
    if (lprototypeform) writebuffer();
}

void cfilterform::setentrycontrolsenabled() {
    for (QWidget* w : page(2)->findChildren<QWidget*>()) {
        const bool label = qobject_cast<QLabel*>(w) != nullptr;
        const bool pages = rt::className(w).compare(QLatin1String("cpageframe"), Qt::CaseInsensitive) == 0 ||
                           (w->parentWidget() && qobject_cast<cpageframe*>(w->parentWidget()->parentWidget()));
        w->setEnabled(label || (!cpagename.isEmpty() && pages));
    }
}

void cfilterform::Activate() {
    cTransactionForm::Activate();
    if (otoolbar && goApp) {
        goApp->ltop = lbof;
        goApp->lbottom = leof;
    }
}

void cfilterform::refreshform(const QString& tcEofBof) {
    const bool held = !updatesEnabled();
    if (!held) setUpdatesEnabled(false);
    grdList->Refresh();
    CBaseForm::refreshform(tcEofBof);
    if (otoolbar) otoolbar->Refresh(tcEofBof, ccursorname);
    if (!held) setUpdatesEnabled(true);
}

void cfilterform::checkbutton(const QString& lcbuttonname, const QString& lcbuttonflag,
                              std::optional<bool> llbuttonenable) {
    (void)lcbuttonflag;
    if (lcbuttonname.isEmpty() || !llbuttonenable) {
        rt::ui::messageBox(QStringLiteral("Specify All Property required...."), 0, appTitle());
        return;
    }
    if (!otoolbar) return;
    if (QAction* a = otoolbar->memberaction(lcbuttonname)) a->setVisible(*llbuttonenable);
}

void cfilterform::showbuttons(const QStringList& shown, const QStringList& hidden) {
    if (!otoolbar) return;
    const bool visible = otoolbar->isVisible();
    otoolbar->hide();
    for (const QString& name : shown) checkbutton(name, QString(), true);
    for (const QString& name : hidden) checkbutton(name, QString(), false);
    otoolbar->setVisible(visible);
}

void cfilterform::list() {
    if (isnewmode()) {
        entry();
        return;
    }
    if (isdatamodified()) {
        rt::ui::messageBox(QStringLiteral("Data Modified..."), 0, appTitle());
        return;
    }
    llistpage = true;
    const bool held = !updatesEnabled();
    if (!held) setUpdatesEnabled(false);
    showbuttons({"cmdNew", "cmdEdit", "cmdDisplay", "cmdSearch", "cmdFind", "cmdExit"},
                {"cmdTop", "cmdPrior", "cmdNext", "cmdBottom", "cmdDiscard", "cmdDelete", "cmdRegister", "cmdFilter",
                 "cmdPrint", "cmdSave", "cmdList"});
    requery1tomany();
    refreshform();
    cOptionPage->setCurrentIndex(0);
    if (!held) setUpdatesEnabled(true);
    grdList->setFocus(Qt::OtherFocusReason);
}

void cfilterform::entry() {
    llistpage = false;
    if (newrecord) {
        const bool requery = lrequery1tomany;
        lrequery1tomany = false;
        requery1tomany();
        lrequery1tomany = requery;
        refreshform(QStringLiteral("EOF"));
    } else {
        requery1tomany();
        refreshform();
    }
    QStringList shown{"cmdTop", "cmdPrior", "cmdNext", "cmdBottom", "cmdNew", "cmdDiscard", "cmdDelete",
                      "cmdPrint", "cmdSave", "cmdExit"};
    QStringList hidden{"cmdRegister", "cmdFilter", "cmdEdit", "cmdDisplay", "cmdSearch", "cmdFind"};
    (isnewmode() ? hidden : shown) << QStringLiteral("cmdList");
    showbuttons(shown, hidden);
    cOptionPage->setCurrentIndex(1);
    const QString path = csetfocusobject.trimmed();
    if (path.isEmpty()) {
        rt::ui::waitWindow(QStringLiteral("Specify cSetFocusObject for this form"), {.noWait = true});
    } else if (QWidget* w = findChild<QWidget*>(path); w && w != cSetFocus) {
        w->setFocus(Qt::OtherFocusReason);
    }
}

void cfilterform::find() {
    if (isnewmode()) {
        entry();
        return;
    }
    if (isdatamodified()) {
        rt::ui::messageBox(QStringLiteral("Data Modified..."), 0, appTitle());
        return;
    }
    llistpage = true;
    const bool held = !updatesEnabled();
    if (!held) setUpdatesEnabled(false);
    if (otoolbar) {
        QStringList hidden;
        for (const QString& name : otoolbar->membernames())
            if (name != QLatin1String("cmdFind") && otoolbar->button(name)) hidden << name;
        showbuttons({"cmdFind"}, hidden);
    }
    requery1tomany();
    refreshform();
    cOptionPage->setCurrentIndex(2);
    if (!held) setUpdatesEnabled(true);
    cmdExecute->setFocus(Qt::OtherFocusReason);
}

void cfilterform::edit(const QString&) {
    if (!lallowedit) return;
    entry();
}

void cfilterform::display() {
    if (!lallowdisplay) return;
    entry();
}

void cfilterform::executeclick() {
    if (lfirsttime) {
        getgrdinformation();
        lfirsttime = false;
    }
    if (!sqlproc(true)) return;
    griddefination();
    list();
}

void cfilterform::getgrdinformation() {
    if (!grdList) {
        lfirsttime = true;
        return;
    }
    grddef.clear();
    for (int k = 1; k <= grdList->ColumnCount(); ++k) {
        const cgridcolumn* c = grdList->column(k);
        const auto* cell = qobject_cast<const ctextbox*>(grdList->cell(k));
        ColumnDefinition d;
        d.controlSource = c->ControlSource;
        d.fontSize = grdList->font().pointSize();
        d.name = c->objectName();
        d.width = grdList->columnWidth(k - 1);
        d.headerAlignment = int(grdList->horizontalHeader()->defaultAlignment());
        d.caption = c->Caption;
        d.headerName = QStringLiteral("Header1");
        d.cellName = cell ? cell->objectName() : QString();
        d.cellFormat = cell ? cell->Format() : QString();
        d.cellInputMask = cell ? cell->InputMask() : QString();
        d.cellFontSize = cell ? cell->font().pointSize() : 0;
        grddef.append(d);
    }
}

void cfilterform::griddefination() {
    if (!grdList) {
        lfirsttime = true;
        return;
    }
    if (grddef.isEmpty()) return;
    grdList->setColumnCount(int(grddef.size()));
    for (int k = 1; k <= grddef.size(); ++k) {
        const ColumnDefinition& d = grddef[k - 1];
        uselistcell(*grdList, k, QStringLiteral("CFilterListFormTextBox"));
        cgridcolumn* c = grdList->column(k);
        c->ControlSource = d.controlSource;
        c->setObjectName(d.name);
        c->Caption = d.caption;
        if (auto* cell = qobject_cast<ctextbox*>(grdList->cell(k))) {
            cell->setFormat(d.cellFormat);
            cell->setInputMask(d.cellInputMask);
        }
    }
    grdList->setRecordSource(ccursorname);
    for (int k = 1; k <= grddef.size(); ++k) grdList->setColumnWidth(k - 1, grddef[k - 1].width);
}

void cfilterform::requery1tomany() {
    if (!oDataEnvironment || oDataEnvironment->aCursors.isEmpty()) return;
    const CCursor* first = oDataEnvironment->cursorMember(oDataEnvironment->aCursors.first());
    rt::Cursor* view = first ? datasession().cursor(first->Alias) : nullptr;
    if (!view || view->kind() != rt::Cursor::Kind::View) return;
    rt::Parameters params = view->parameters();
    if (!ldisplaymode) {
        if (!lrequery1tomany) return;
        rt::Cursor* list = listcursor();
        const rt::Value key = list && list->hasCurrentRow() ? rt::Value(list->value(QStringLiteral("cid")).toString())
                                                            : rt::Value(QString());
        rt::setParameter(params, QStringLiteral("vp_cid"), key);
    } else if (goApp && !goApp->cKeyFieldName.trimmed().isEmpty()) {
        rt::setParameter(params, QStringLiteral("vp_cid"), rt::Value(goApp->cKeyFieldValue));
        goApp->cKeyFieldName.clear();
        goApp->cKeyFieldValue.clear();
        lbof = leof = false;
    } else if (!params.contains(QStringLiteral("vp_cid"))) {
        const bool go = YesNo(QStringLiteral("Specity Cid for Display on Record\rIt's take time to display record "
                                             "without index value Continue..."),
                              36);
        if (!go) {
            exit();
            return;
        }
        rt::setParameter(params, QStringLiteral("vp_cid"), rt::Value(QString()));
    }
    try {
        view->revert(rt::Scope::AllRows);
        view->requery(params);
    } catch (const rt::Error& e) {
        rt::ui::messageBox(e.message(), 48, appTitle());
    }
}

void cfilterform::repllistvalue() {
    rt::Cursor* list = listcursor();
    if (lalistpara.isEmpty() || !list) return;
    rt::DataSession& s = datasession();
    AreaKeeper keep(s);
    try {
        s.select(list->alias());
        if (newrecord) {
            list->appendBlank();
            newrecord = false;
        }
        rt::ui::SessionControlSources fields(s);
        for (const ListField& f : lalistpara) {
            if (f.field.isEmpty() || (f.source.isEmpty() && !f.compute)) continue;
            list->setValue(f.field, f.compute ? f.compute(*this) : fields.read(f.source));
        }
        const QList<UpdateCursor> saved = updatecursors();
        if (!saved.isEmpty())
            if (rt::Cursor* first = s.cursor(saved.first().alias); first && first->fieldIndex(QStringLiteral("cid")) >= 0)
                list->setValue(QStringLiteral("cid"), first->value(QStringLiteral("cid")));
    } catch (const rt::Error& e) {
        rt::ui::messageBox(e.message(), 48, appTitle());
    }
    grdList->Refresh();
}

void cfilterform::afternew() {
    rt::DataSession::Activation current(datasession());
    rt::Cursor* c = cursorOf(getalias());
    if (!c) return;
    datasession().select(c->alias());
    try {
        GetNewPrimaryKeyValue(true);
    } catch (const rt::Error& e) {
        capture(e);
    }
}

int cfilterform::new_() {
    if (lprototypeform) return Done;
    rt::DataSession::Activation current(datasession());
    if (!passesguard()) return NothingDone;
    rt::DataSession& s = datasession();
    if (rt::Cursor* selected = s.cursor(s.selectedArea())) lbof = selected->bof();
    rt::Cursor* c = cursorOf(getalias());
    if (!c) return NothingDone;
    try {
        s.select(c->alias());
        c->appendBlank();
    } catch (const rt::Error& e) {
        return e.number();
    }
    afternew();
    newrecord = true;
    if (llistpage) {
        entry();
    } else {
        const bool requery = lrequery1tomany;
        lrequery1tomany = false;
        requery1tomany();
        lrequery1tomany = requery;
        refreshform(QStringLiteral("EOF"));
    }
    return Done;
}

int cfilterform::delete_() {
    // The list cursor moves as the entry form moves its key list.
    clistcursoralias = ccursorname;
    const int result = cEntryForm::delete_();
    clistcursoralias.clear();
    if (result == LastDeleted) newrecord = true;
    grdList->Refresh();
    return result;
}

int cfilterform::discard(bool) {
    if (lprototypeform) return Done;
    rt::DataSession::Activation current(datasession());
    rt::DataSession& s = datasession();
    try {
        for (const UpdateCursor& u : updatecursors())
            if (rt::Cursor* c = cursorOf(u.alias)) c->revert(u.allRows ? rt::Scope::AllRows : rt::Scope::CurrentRow);
        if (rt::Cursor* c = cursorOf(getalias())) {
            s.select(c->alias());
            if (c->eof() && !c->bof()) c->skip(-1);
        }
    } catch (const rt::Error& e) {
        return e.number();
    }
    newrecord = false;
    requery1tomany();
    refreshform();
    return Done;
}

int cfilterform::save(bool tlallrows, bool tlforce) {
    const int result = RecordOperations::save(tlallrows, tlforce);
    // Only a record that was saved shows in its list row.
    if (result == Done) repllistvalue();
    return result;
}

void cfilterform::erroruniqueindexviolated(bool tlskipmessage) {
    if (!tlskipmessage) errormessage(formstring(QStringLiteral("RECORDALREADYEXISTS_LOC")));
}

bool cfilterform::writebuffer() {
    {
        // The control being edited gives up the focus, and with it its value to the buffer.
        const bool held = !updatesEnabled();
        if (!held) setUpdatesEnabled(false);
        cSetFocus->setVisible(true);
        cSetFocus->setEnabled(true);
        cSetFocus->setFocus(Qt::OtherFocusReason);
        cSetFocus->hide();
        cSetFocus->setEnabled(false);
        if (!held) setUpdatesEnabled(true);
    }
    const QString path = csetfocusobject.trimmed();
    if (path.isEmpty()) {
        rt::ui::waitWindow(QStringLiteral("Specify cSetFocusObject for this form"), {.noWait = true});
        return true;
    }
    if (QWidget* w = findChild<QWidget*>(path); w && w != cSetFocus) w->setFocus(Qt::OtherFocusReason);
    return true;
}

int cfilterform::exit() {
    if (!llistpage && !ldisplaymode && !isnewmode()) {
        const bool aftersavenew = laftersavenew;
        laftersavenew = false;
        if (isnewandempty()) discard();
        else if (isdatamodified()) {
            laftersavenew = aftersavenew;
            return NothingDone;
        }
        laftersavenew = aftersavenew;
        list();
        return Done;
    }
    // New mode: what was typed is not dropped without a question.
    if (isnewmode() && !ldisplaymode) {
        if (isnewandempty()) discard();
        else if (isdatamodified()) return NothingDone;
    }
    if (goApp) goApp->lopenforminnewmode = false;
    return cTransactionForm::exit();
}

void cfilterform::search() { txtSearch->open(ncolumn); }
