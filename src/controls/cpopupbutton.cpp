#include "controls/cpopupbutton.h"

#include "controls/csearchpopup.h"
#include "core/app/capplication.h"
#include "core/app/doform.h"
#include "core/basecontrols/cgrid.h"
#include "core/basecontrols/cgridcolumn.h"
#include "core/basecontrols/ctextbox.h"
#include "core/data/ccursormodel.h"
#include "core/data/cselect.h"
#include "forms/cbaseform.h"
#include "platform/data/datasession.h"
#include "platform/object/classregistry.h"
#include "platform/object/objectpath.h"
#include "platform/object/objectproperty.h"
#include "platform/ui/services.h"
#include "platform/ui/sessioncontrolsources.h"
#include "platform/value/textcompare.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTabWidget>

namespace {

const rt::ClassRegistration registration("controls", "cpopupbutton", "cCommandButton",
                                         [] { return new cpopupbutton; });

const QString kNoForm = QStringLiteral("The form to run has not been specified in cFromToRun property");

} // namespace

cpopupbutton::cpopupbutton(QWidget* parent) : cCommandButton(parent) {
    setPicture(QStringLiteral("..\\graphics\\popup.bmp"));
    setText(QString());
    setFocusPolicy(Qt::ClickFocus); // not a tab stop
}

bool cpopupbutton::Init() {
    if (!cCommandButton::Init()) return false;
    // The margin of the width test: a sizable window's frame and a minimized window's icon.
    nscrollbarwidth = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth) +
                      style()->pixelMetric(QStyle::PM_LargeIconSize);
    Tag = getpath();
    if (checksaccess() && goApp && goApp->lallowsecurity && !cformtorun.trimmed().isEmpty() &&
        !AllowedAccess(cformtorun.trimmed(), 1))
        lnewbutton = leditbutton = false;
    return true;
}

CBaseForm* cpopupbutton::form() const { return dynamic_cast<CBaseForm*>(window()); }

QString cpopupbutton::getpath() const {
    QStringList names{objectName()};
    for (const QObject* p = parent(); p && p != window(); p = p->parent())
        names.prepend(p->objectName());
    names.prepend(QStringLiteral("THISFORM"));
    return names.join(QLatin1Char('.'));
}

csearchpopup* cpopupbutton::popup() const {
    QWidget* f = window();
    return f ? qobject_cast<csearchpopup*>(rt::childNamed(f, popupname())) : nullptr;
}

QObject* cpopupbutton::linkedbox() const {
    return rt::resolvePath(clinkedobj, {const_cast<cpopupbutton*>(this), window(), {}});
}

csearchpopup* cpopupbutton::createpopup(QWidget* f) const { return new csearchpopup(f); }

int cpopupbutton::buttonstop(const QWidget* grid) const { return grid->y() + grid->height() + 1; }

bool cpopupbutton::searchesdisplayfield(const QString& boxClass) const {
    return boxClass.compare(QLatin1String("csearchtextbox"), Qt::CaseInsensitive) == 0;
}

int cpopupbutton::alignmentleft() const {
    return window() ? mapTo(window(), QPoint(0, 0)).x() : x();
}

QString cpopupbutton::columnsource(const QString& column) const {
    const QString c = column.trimmed();
    return c.contains(QLatin1Char('.')) ? c : calias.trimmed() + QLatin1Char('.') + c;
}

QString cpopupbutton::column(int n) const {
    const QString* columns[] = {&ccolumn1, &ccolumn2, &ccolumn3, &ccolumn4};
    return n >= 1 && n <= 4 ? *columns[n - 1] : QString();
}

QString cpopupbutton::header(int n) const {
    const QString* headers[] = {&cheader1, &cheader2, &cheader3, &cheader4};
    return n >= 1 && n <= 4 ? *headers[n - 1] : QString();
}

void cpopupbutton::setreturnvariant(const QVariant& v) {
    creturnvalue = v.metaType() == QMetaType::fromType<rt::Value>() ? v.value<rt::Value>()
                                                                    : rt::Value::fromVariant(v);
}

void cpopupbutton::Click() {
    CBaseForm* f = form();
    if (!f || rt::readProperty(f, QStringLiteral("lPrototypeForm")).toBool()) return;
    showpopup();
}

void cpopupbutton::showpopup() {
    CBaseForm* f = form();
    rt::DataSession::Activation current(f->datasession());
    CSelect guard(&f->datasession());
    if (!guard.Init(calias)) return;
    csearchpopup* list = popup();
    if (!list) {
        list = createpopup(f);
        if (!list) return;
        list->setObjectName(popupname());
        list->Init();
        // A page turned while the list is open hides it.
        for (QTabWidget* pages : f->findChildren<QTabWidget*>())
            connect(pages, &QTabWidget::currentChanged, list, [list] { list->UIEnable(true); });
    }
    cgrid* grid = list->Grid1;
    grid->RecordSource.clear();
    list->rows()->setSource(nullptr, QString());
    grid->setColumnCount(1);
    grid->setColumnCount(std::max(columncount, 0));
    list->nboundcolumn = nboundcolumn;
    grid->RecordSource = calias.trimmed();
    list->rows()->setSource(&f->datasession(), calias);
    list->Init(); // every member non-bold, font size 8
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    styleheaders(grid);

    list->cpopupbutton = Tag;
    list->ctextbox = clinkedobj;
    QObject* box = linkedbox();
    if (box && searchesdisplayfield(rt::className(box)))
        list->csearchfield = rt::readProperty(box, QStringLiteral("cdisplayfield")).toString();

    QStringList sources;
    for (int n = 1; n <= columncount; ++n) {
        cgridcolumn* c = grid->column(n);
        c->ControlSource = columnsource(column(n));
        if (ldisplayheaders) c->Caption = header(n);
        sources << c->ControlSource;
    }
    list->rows()->setFields(sources);
    list->setupcells();
    grid->Init();
    sizecolumns(list);
    place(list);
    grid->horizontalHeader()->setFixedHeight(ldisplayheaders ? 15 : 0);
    grid->horizontalHeader()->setVisible(ldisplayheaders);
    list->cmdNew->setVisible(lnewbutton);
    list->cmdEdit->setVisible(leditbutton);
    list->cmdSearch->setVisible(lsearchbutton);
    list->Refresh();
    list->show();
    list->raise();
    grid->setFocus(Qt::OtherFocusReason);
}

void cpopupbutton::sizecolumns(csearchpopup* list) {
    cgrid* grid = list->Grid1;
    const rt::Cursor* lookup = list->lookup();
    const int average = QFontMetrics(font()).averageCharWidth();
    QList<int> widths;
    int total = 0;
    for (int n = 1; n <= grid->ColumnCount(); ++n) {
        const QString source = grid->column(n)->ControlSource;
        const QString field = source.mid(source.lastIndexOf(QLatin1Char('.')) + 1);
        const int i = lookup ? lookup->fieldIndex(field) : -1;
        const int w = std::max(i >= 0 ? lookup->fields()[i].width * average : 0, 50);
        widths << w;
        total += w;
    }
    list->getdefault();
    const bool both = list->width() < total + nscrollbarwidth;
    grid->setHorizontalScrollBarPolicy(both ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The share is cut toward zero, as the run time's integer part is.
    const int share = both || widths.isEmpty() ? 0 : (grid->width() - (total + nscrollbarwidth)) / int(widths.size());
    for (int i = 0; i < widths.size(); ++i) grid->setColumnWidth(i, widths[i] + share);
    if (nheight != 0) {
        list->resize(list->width(), list->height() + nheight);
        grid->resize(grid->width(), grid->height() + nheight);
        for (cCommandButton* b : {list->cmdExit, list->cmdSearch, list->cmdEdit, list->cmdSelect, list->cmdNew})
            b->move(b->x(), buttonstop(grid));
    }
    list->txtSearch->move(list->txtSearch->x(), list->cmdSearch->y());
}

void cpopupbutton::place(csearchpopup* list) {
    QWidget* f = window();
    auto* box = qobject_cast<QWidget*>(linkedbox());
    const QRect boxRect = box ? QRect(box->mapTo(f, QPoint(0, 0)), box->size()) : QRect(mapTo(f, QPoint(0, 0)), size());
    const int top = lupordown ? boxRect.top() + boxRect.height() + 2 : boxRect.top() - 2 - list->height();
    const int left = lalignment ? boxRect.left() : alignmentleft() + width() - list->width();
    list->move(left, top);
}

bool cpopupbutton::holds(const rt::Value& bound, const rt::Value& chosen) const {
    // Exactly the same value; trailing blanks of a text are its field's padding, not a difference.
    if (bound.isText() && chosen.isText())
        return rt::textEquals(bound.toString(), chosen.toString(), rt::Exact::On) &&
               rt::textEquals(chosen.toString(), bound.toString(), rt::Exact::On);
    return bound == chosen;
}

void cpopupbutton::AfterClose(int tnReplace) {
    csearchpopup* list = popup();
    if (list && refreshesonclose()) list->Refresh();
    QObject* box = linkedbox();
    CBaseForm* f = form();
    if (tnReplace == 1 && box && f) {
        // The fields named are those of the form's data session.
        rt::ui::SessionControlSources fields(f->datasession());
        rt::ui::ControlSources* sources = &fields;
        const QString display = rt::readProperty(box, QStringLiteral("cdisplayfield")).toString().trimmed();
        if (!display.isEmpty()) {
            const rt::Value shown = sources->read(display);
            if (auto* text = qobject_cast<ctextbox*>(box)) text->setValue(shown);
            else rt::writeProperty(box, QStringLiteral("Value"), shown.toVariant());
        }
        if (!rt::readProperty(box, QStringLiteral("ldisplayonly")).toBool()) {
            const QString bound = rt::readProperty(box, QStringLiteral("cboundfield")).toString().trimmed();
            if (!bound.isEmpty()) {
                CSelect guard(&f->datasession());
                if (bound.contains(QLatin1Char('.'))) guard.Init(bound.section(QLatin1Char('.'), 0, 0));
                if (!holds(sources->read(bound), creturnvalue)) sources->write(bound, creturnvalue);
                afterchoice(box);
            }
        }
    }
    if (auto* w = qobject_cast<QWidget*>(box)) w->setFocus(Qt::OtherFocusReason);
    if (list && refreshesonclose()) list->Refresh();
}

bool cpopupbutton::New(bool tlEditMode) {
    if (cformtorun.trimmed().isEmpty()) {
        rt::ui::waitWindow(kNoForm);
        return false;
    }
    if (!tlEditMode && goApp) goApp->lopenforminnewmode = true;
    if (FormRan(DoForm(cformtorun.trimmed()))) return true;
    // The hand-over was not taken: it must not reach the next form opened.
    if (goApp) goApp->lopenforminnewmode = false;
    return false;
}

void cpopupbutton::Edit() {
    if (!leditbutton || ckeyfieldname.trimmed().isEmpty()) return;
    if (!New(true) && goApp) {
        goApp->cKeyFieldName.clear();
        goApp->cKeyFieldValue.clear();
    }
}
