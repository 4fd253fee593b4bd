#include "forms/ctransactionform.h"

#include "core/strings/stringtables.h"
#include "forms/reportprint.h"
#include "platform/data/datasession.h"
#include "platform/ui/services.h"
#include "platform/object/classregistry.h"
#include "platform/object/objectproperty.h"

#include <QApplication>
#include <QTabWidget>
#include <QTableView>

namespace {

const rt::ClassRegistration registration("forms", "cTransactionForm", "CBaseForm",
                                         [] { return new cTransactionForm; });

int discarding = 0;

// Whether the focus is in a grid of the form (the grid itself or a cell inside it); a list box is
// no grid.
bool inGrid(const QWidget* focus, const QWidget* form) {
    for (const QWidget* w = focus; w && w != form; w = w->parentWidget())
        if (qobject_cast<const QTableView*>(w)) return true;
    return false;
}

// Declares llDiscard for the routines the key handling calls.
struct DiscardScope {
    DiscardScope() { ++discarding; }
    ~DiscardScope() { --discarding; }
};

} // namespace

bool cTransactionForm::llDiscard() { return discarding > 0; }

cTransactionForm::cTransactionForm(QWidget* parent) : CBaseForm(parent) {
    setcaption(QStringLiteral("cTransactionForm"));
    ctoolbar = QStringLiteral("cnavtoolbar");
    lallownew = lallowdelete = lallowexit = true;
}

bool cTransactionForm::Init(const std::optional<QVariant>& parameter) {
    if (!CBaseForm::Init(parameter)) return false;
    initializearrays();
    return true;
}

void cTransactionForm::Activate() {
    CBaseForm::Activate();
    if (lrequerypopups) requerypopups();
}

int cTransactionForm::exit() {
    release();
    return 0;
}

namespace {

// The values of a cursor's rows as they are now, deleted ones left out, without moving its
// pointer.
QList<QList<rt::Value>> rowsOf(const rt::Cursor& cursor) {
    QList<QList<rt::Value>> rows;
    std::unique_ptr<rt::Cursor> copy = rt::Cursor::copyOf(cursor);
    for (copy->goTop(); !copy->eof(); copy->skip(1)) {
        if (copy->isDeleted()) continue;
        QList<rt::Value> values;
        for (int i = 0; i < copy->fields().size(); ++i) values << copy->value(i);
        rows.append(values);
    }
    return rows;
}

} // namespace

void cTransactionForm::printreport() {
    if (creporttorun.trimmed().isEmpty()) return;
    const rt::Cursor* cursor = datasession().cursor(getalias());
    QStringList fields;
    if (cursor)
        for (const rt::FieldInfo& f : cursor->fields()) fields << f.name;
    try {
        printNamedReport(creporttorun.trimmed(), fields,
                         cursor ? rowsOf(*cursor) : QList<QList<rt::Value>>());
    } catch (const rt::Error& e) {
        if (e.number() != rt::errc::PrinterNotReady) throw;
        rt::ui::messageBox(GetString(QStringLiteral("PRINTERNOTREADY_LOC")), 48);
    }
}

void cTransactionForm::requerypopups() {
    rt::DataSession::Activation current(datasession());
    for (Popup& p : apopups) {
        if (!p.stale) continue;
        if (rt::Cursor* c = datasession().cursor(p.alias)) {
            try {
                c->requery();
            } catch (const rt::Error&) {
                // Not looked at: the lookup shows what it had.
            }
        }
        p.stale = false;
    }
}

void cTransactionForm::loopopenforms() {
    for (rt::ui::Form* form : rt::ui::Form::openForms())
        if (auto* other = dynamic_cast<cTransactionForm*>(form); other && lrequerypopups)
            setrequeryflags(other);
    requerypopups();
}

void cTransactionForm::setrequeryflags(cTransactionForm* other) const {
    for (const QString& entry : arequery) {
        const QString wanted = entry.trimmed().toUpper();
        for (Popup& p : other->apopups) {
            if (p.table.trimmed().toUpper().startsWith(wanted)) {
                p.stale = true;
                break;
            }
        }
    }
}

void cTransactionForm::KeyPress(int nKeyCode, int) {
    DiscardScope declared;
    QWidget* focus = QApplication::focusWidget();
    // The form itself holding the focus is no control holding it.
    if (focus && (focus == this || !isAncestorOf(focus))) focus = nullptr;
    if (nKeyCode == 27 && lreleaseonesc) {
        QObject* container = focus ? focus->parent() : nullptr;
        if (!lallowexitonescape) {
            // A calendar's day cell has the focus: only the calendar closes.
            if (container) QMetaObject::invokeMethod(container, "LostFocus");
            nodefault();
            return;
        }
        if (!focus || !container ||
            !rt::className(container).toUpper().startsWith(QLatin1String("CSEARCHPOPUP"))) {
            exit();
            return;
        }
        const bool held = !updatesEnabled();
        setUpdatesEnabled(false);
        // The form's pick list; one kept under another name is the container that has the focus.
        QObject* list = findChild<QObject*>(QStringLiteral("oPopupList"));
        QMetaObject::invokeMethod(list ? list : container, "LostFocus");
        setUpdatesEnabled(!held);
        nodefault();
    }
    if (cpagename.isEmpty() || !focus || inGrid(focus, this)) return;
    if (nKeyCode == 18) turnpage(-1);
    else if (nKeyCode == 3) turnpage(1);
}

void cTransactionForm::turnpage(int step) {
    auto* pages = findChild<QTabWidget*>(cpagename);
    if (!pages) return;
    const int next = pages->currentIndex() + step;
    if (next >= 0 && next < pages->count()) pages->setCurrentIndex(next);
    nodefault();
}
