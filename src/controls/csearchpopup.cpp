#include "controls/csearchpopup.h"

#include "controls/cpopupgridtextbox.h"

#include "core/app/capplication.h"
#include "core/basecontrols/ccommandbutton.h"
#include "core/data/ccursormodel.h"
#include "core/basecontrols/cgrid.h"
#include "core/basecontrols/cgridcolumn.h"
#include "core/data/cselect.h"
#include "core/basecontrols/ctextbox.h"
#include "forms/cbaseform.h"
#include "forms/ctransactionform.h"
#include "platform/data/datasession.h"
#include "platform/object/classregistry.h"
#include "platform/object/objectpath.h"
#include "platform/object/objectproperty.h"
#include "platform/ui/sessioncontrolsources.h"
#include "platform/ui/keyboardbuffer.h"
#include "platform/value/textcompare.h"

#include <QHeaderView>
#include <QRegularExpression>
#include <QScrollBar>
#include <functional>

namespace {

const rt::ClassRegistration registration("controls", "csearchpopup", "container",
                                         [] { return new csearchpopup; });

// A button of the popup: its click and its getting the focus go to the popup.
class PopupButton : public cCommandButton {
public:
    PopupButton(QWidget* parent, const char* name, const char* picture, std::function<void()> click)
        : cCommandButton(parent), m_click(std::move(click)) {
        setObjectName(QString::fromLatin1(name));
        setPicture(QString::fromLatin1(picture));
        setFocusPolicy(Qt::ClickFocus);
    }
    void Click() override { m_click(); }
    void GotFocus() override { m_gotFocus ? m_gotFocus() : void(); }
    std::function<void()> m_gotFocus;

private:
    std::function<void()> m_click;
};

} // namespace

// The popup's grid: its cells (cpopupgridtextbox) turn keys and double clicks into the popup's
// buttons.
class PopupGrid : public cgrid {
public:
    PopupGrid(csearchpopup* popup) : cgrid(popup), m_popup(popup) {}
    // Qt makes the first row current when a grid without one gets the focus; here the grid
    // keeps showing no current row (the lookup cursor past its last row after a failed search).
    void focusInEvent(QFocusEvent* e) override {
        const bool had = currentIndex().isValid();
        const bool syncing = m_popup->m_syncing;
        m_popup->m_syncing = true;
        cgrid::focusInEvent(e);
        if (!had) selectionModel()->clearCurrentIndex();
        m_popup->m_syncing = syncing;
    }

private:
    csearchpopup* m_popup;
};

// The search box: Enter or Tab marks that the search runs when the box is left.
class PopupSearchBox : public ctextbox {
public:
    explicit PopupSearchBox(csearchpopup* popup) : ctextbox(popup), m_popup(popup) {}
    void GotFocus() override { m_popup->searchgotfocus(); }
    KeyHandling KeyPress(int nKeyCode, int nShiftAltCtrl) override {
        (void)nShiftAltCtrl;
        m_popup->searchkey(nKeyCode);
        return KeyHandling::Default;
    }
    void LostFocus() override { m_popup->searchlostfocus(); }

private:
    csearchpopup* m_popup;
};

csearchpopup::csearchpopup(QWidget* parent) : ccontainerwidget(parent), m_rows(new ccursormodel(this)) {
    setObjectName(QStringLiteral("oPopupList"));
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    setAutoFillBackground(true);
    hide();

    auto* grid = new PopupGrid(this);
    Grid1 = grid;
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->ReadOnly = true;
    Grid1->verticalHeader()->hide(); // no record mark, no delete mark
    Grid1->setShowGrid(true);
    Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->setRowHeight(17);
    Grid1->horizontalHeader()->setFixedHeight(17);
    Grid1->setRecordSourceModel(m_rows);
    connect(Grid1->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { bringtofront(); });
    connect(Grid1->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { bringtofront(); });
    connect(Grid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& now, const QModelIndex& before) {
                if (m_syncing) return; // the popup shows the cursor's row: not a move of the user
                if (now.row() != before.row()) gridMoved(now.row());
                bringtofront();
            });

    cmdExit = new PopupButton(this, "cmdExit", "..\\graphics\\clos.bmp", [this] { LostFocus(); });
    cmdSearch = new PopupButton(this, "cmdSearch", "..\\graphics\\search.bmp", [this] { searchclick(); });
    cmdSearch->setFocusPolicy(Qt::StrongFocus); // the one button that is a tab stop
    auto* search = new PopupSearchBox(this);
    txtSearch = search;
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->hide();
    cmdEdit = new PopupButton(this, "cmdEdit", "..\\graphics\\editpop.bmp", [this] { editclick(); });
    cmdSelect = new PopupButton(this, "cmdSelect", "..\\graphics\\slectpop.bmp", [this] { LostFocus(1); });
    cmdNew = new PopupButton(this, "cmdNew", "..\\graphics\\newpop.bmp", [this] { newclick(); });
    for (cCommandButton* b : {cmdSearch, cmdEdit, cmdSelect, cmdNew})
        static_cast<PopupButton*>(b)->m_gotFocus = [this] { Refresh(); };
    getdefault();
}

bool csearchpopup::Init() {
    for (QWidget* w : findChildren<QWidget*>()) {
        QFont f = w->font();
        f.setBold(false);
        f.setPointSize(8);
        w->setFont(f);
    }
    raise();
    return true;
}

void csearchpopup::getdefault() {
    resize(320, 177);
    Grid1->setGeometry(3, 2, 314, 147);
    placebuttons(151);
}

void csearchpopup::placebuttons(int top) {
    // Exit at the left, the search pair next to it, Edit, Select and New at the right.
    const int size = 22;
    cmdExit->setGeometry(3, top, size, size);
    cmdSearch->setGeometry(3 + size + 2, top, size, size);
    txtSearch->setGeometry(3 + 2 * (size + 2), top, 140, size);
    cmdEdit->setGeometry(width() - 3 - 3 * size - 4, top, size, size);
    cmdSelect->setGeometry(width() - 3 - 2 * size - 2, top, size, size);
    cmdNew->setGeometry(width() - 3 - size, top, size, size);
}

rt::DataSession* csearchpopup::session() const {
    auto* form = dynamic_cast<CBaseForm*>(window());
    return form ? &form->datasession() : nullptr;
}

rt::Cursor* csearchpopup::lookup() const { return m_rows->cursor(); }

QObject* csearchpopup::popupbutton() const {
    return rt::resolvePath(cpopupbutton, {const_cast<csearchpopup*>(this), window(), {}});
}

QObject* csearchpopup::textbox() const {
    return rt::resolvePath(ctextbox, {const_cast<csearchpopup*>(this), window(), {}});
}

void csearchpopup::Refresh() {
    m_rows->reload();
    const rt::Cursor* c = lookup();
    const int row = c && !c->eof() ? m_rows->rowOf(c->recNo()) : -1;
    m_syncing = true;
    const int column = std::max(Grid1->currentIndex().column(), 0);
    if (row < 0)
        Grid1->selectionModel()->clearCurrentIndex();
    else
        Grid1->setCurrentIndex(Grid1->model()->index(row, column));
    m_syncing = false;
}

void csearchpopup::getdata() {
    rt::Value chosen;
    QObject* box = textbox();
    const QString keyField = box ? rt::readProperty(box, QStringLiteral("ccursorfield")).toString().trimmed()
                                 : QString();
    if (rt::DataSession* s = session(); !keyField.isEmpty() && s) {
        chosen = rt::ui::SessionControlSources(*s).read(keyField);
    } else if (rt::Cursor* c = lookup()) {
        if (nboundcolumn < 1 || nboundcolumn > c->fields().size()) nboundcolumn = 1;
        chosen = c->value(nboundcolumn - 1);
    }
    if (QObject* button = popupbutton())
        rt::writeProperty(button, QStringLiteral("creturnvalue"), QVariant::fromValue(chosen));
}

void csearchpopup::close() {
    if (QObject* box = textbox()) QMetaObject::invokeMethod(box, "Refresh");
    LostFocus();
}

void csearchpopup::LostFocus(int tnCall) {
    hide();
    if (tnCall == 1) getdata();
    callbutton("AfterClose", tnCall);
}

void csearchpopup::UIEnable(bool lEnable) {
    (void)lEnable;
    if (isVisible()) hide();
}

void csearchpopup::callbutton(const char* method, int argument) {
    QObject* button = popupbutton();
    if (!button) return;
    if (argument < 0)
        QMetaObject::invokeMethod(button, method);
    else
        QMetaObject::invokeMethod(button, method, Q_ARG(int, argument));
}

void csearchpopup::editclick() {
    QObject* button = popupbutton();
    const QString keyField =
        button ? rt::readProperty(button, QStringLiteral("ckeyfieldname")).toString().trimmed() : QString();
    if (button && goApp && rt::readProperty(button, QStringLiteral("leditbutton")).toBool() &&
        !keyField.isEmpty()) {
        goApp->cKeyFieldName = keyField;
        rt::DataSession* s = session();
        goApp->cKeyFieldValue = s ? rt::ui::SessionControlSources(*s).read(keyField).toString() : QString();
    }
    close();
    callbutton("Edit");
}

void csearchpopup::newclick() {
    close();
    callbutton("New");
}

void csearchpopup::searchclick() {
    txtSearch->setVisible(true);
    txtSearch->raise();
    txtSearch->setFocus(Qt::OtherFocusReason);
}

void csearchpopup::bringtofront() {
    if (!isVisible()) return;
    const bool held = !updatesEnabled();
    setUpdatesEnabled(false);
    lower();
    raise();
    setUpdatesEnabled(!held);
}

void csearchpopup::cellChosen() {
    cmdSelect->setFocus(Qt::OtherFocusReason);
    LostFocus(1); // what the Select button's click does
}

void csearchpopup::cellTyped(int nKeyCode) {
    rt::ui::KeyboardBuffer::instance().pushText(QString(QChar(nKeyCode)));
    searchclick(); // what the Search button's click does
}

void csearchpopup::setupcells() {
    for (int n = 1; n <= Grid1->ColumnCount(); ++n)
        if (!qobject_cast<cpopupgridtextbox*>(Grid1->cell(n))) Grid1->setcell(n, new cpopupgridtextbox);
}

void csearchpopup::gridMoved(int row) {
    rt::Cursor* c = lookup();
    const int recNo = m_rows->recNoAt(row);
    if (c && recNo > 0 && recNo != c->recNo()) c->go(recNo);
}

QString csearchpopup::searchfieldname() const {
    const QString f = csearchfield.trimmed();
    return f.mid(f.lastIndexOf(QLatin1Char('.')) + 1);
}

void csearchpopup::searchgotfocus() {
    lsetfocustogrid = false;
    Refresh();
    // As many characters, any character, as the searched field is wide.
    int width = 0;
    if (const rt::Cursor* c = lookup()) {
        const int i = c->fieldIndex(searchfieldname());
        if (i >= 0) width = c->fields()[i].width;
    }
    if (width > 0) txtSearch->setInputMask(QString(width, QLatin1Char('X')));
}

void csearchpopup::searchkey(int nKeyCode) {
    if (nKeyCode == 13 || nKeyCode == 9) lsetfocustogrid = true;
}

void csearchpopup::searchlostfocus() {
    if (!lsetfocustogrid || cTransactionForm::llDiscard()) return;
    lsetfocustogrid = false;
    rt::DataSession* s = session();
    if (!s) return;
    CSelect guard(s);
    if (!guard.Init(Grid1->RecordSource)) return;
    if (keepswithoutfield() && csearchfield.trimmed().isEmpty()) return; // the box stays, with its text
    runsearch(txtSearch->text());
    Refresh();
    Grid1->setFocus(Qt::OtherFocusReason);
    closesearch();
}

void csearchpopup::closesearch() {
    {
        auto scope = txtSearch->events().silent();
        txtSearch->setText(QString());
    }
    txtSearch->hide();
}

namespace {

QString comparable(const QString& text) { return rt::trimBlanks(text).toUpper(); }

} // namespace

double csearchpopup::leadingnumber(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch m = number.match(text);
    return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0.0;
}

bool csearchpopup::matches(const rt::Value& value, const QString& typed) {
    if (value.isNumber()) return !value.isNull() && value.toDouble() == leadingnumber(typed);
    // Texts, and any other type by its text form (a date, a logical), begin with the typed text.
    return comparable(value.toString()).startsWith(comparable(typed));
}

void csearchpopup::runsearch(const QString& typed) {
    rt::Cursor* c = lookup();
    if (!c) return;
    const int field = c->fieldIndex(searchfieldname());
    if (field < 0) return;
    c->locate([&](const rt::RowView& r) { return matches(r.value(field), typed); });
}
