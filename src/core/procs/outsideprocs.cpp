#include "core/procs/outsideprocs.h"

#include "core/app/capplication.h"
#include "core/strings/stringtables.h"
#include "platform/data/datasession.h"
#include "platform/object/procedureregistry.h"
#include "platform/report/printerdialog.h"
#include "platform/report/reportprinter.h"
#include "platform/ui/form.h"
#include "platform/ui/mainwindow.h"
#include "platform/ui/services.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

namespace {
const rt::ProcedureRegistration regClose("qvproc", "CloseAllForms", [](const QList<rt::Value>&) {
    return rt::Value(CloseAllForms());
});
const rt::ProcedureRegistration regCascade("qvproc", "CascadeForms", [](const QList<rt::Value>&) {
    CascadeForms();
    return rt::Value(true);
});
const rt::ProcedureRegistration regPrinter("qvproc", "PrinterSetup", [](const QList<rt::Value>&) {
    PrinterSetup();
    return rt::Value(true);
});
const rt::ProcedureRegistration regSysValue("qvproc", "GetTarvoSysValue", [](const QList<rt::Value>& a) {
    return rt::Value(GetTarvoSysValue(a.value(0).toString(), a.value(1).toString()));
});

// The housing system values of the housing database the current session has open; null without it.
std::unique_ptr<rt::Cursor> housingSysValues() {
    rt::Database* db = rt::DataSession::current().database(QStringLiteral("TARVO"));
    if (!db || !db->catalog().view(QStringLiteral("lv_SysValue"))) return nullptr;
    return rt::Cursor::view(*db, QStringLiteral("lv_SysValue"));
}

const rt::ProcedureRegistration regControl("qvproc", "GetControlValue", [](const QList<rt::Value>& a) {
    return rt::Value(GetControlValue(a.value(0).toString(), a.value(1).toString()));
});

const rt::ProcedureRegistration regPut("qvproc", "PutControlValue", [](const QList<rt::Value>& a) {
    PutControlValue(a.value(0).toString(), a.value(1).toString());
    return rt::Value(true);
});

QList<rt::ui::Form*> formsToClose() {
    QList<rt::ui::Form*> forms;
    for (rt::ui::Form* f : rt::ui::Form::openForms())
        if (!f->isToolbar()) forms << f;
    return forms;
}
} // namespace

bool CloseAllForms() {
    for (rt::ui::Form* form : formsToClose()) {
        if (!rt::ui::Form::isOpen(form)) continue;
        if (!form->queryUnload()) return false;
        form->release();
    }
    return true;
}

void CascadeForms() {
    constexpr int kStep = 24;
    QPoint corner;
    if (auto* window = rt::ui::MainWindow::instance()) corner = window->geometry().topLeft();
    int n = 0;
    for (rt::ui::Form* form : formsToClose())
        if (QWidget* w = form->formWindow(); w && w->isVisible()) {
            ++n;
            w->move(corner + QPoint(n * kStep, n * kStep));
            w->raise();
        }
}

void PrinterSetup() {
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        rt::ui::messageBox(GetString(QStringLiteral("NOPRINTER_LOC")), 48);
        return;
    }
    QPrinter printer;
    const QString current = rt::ReportPrinter::currentPrinterName();
    if (!current.isEmpty()) printer.setPrinterName(current);
    if (rt::printerDialog().setUp(printer))
        rt::ReportPrinter::setCurrentPrinterName(printer.printerName());
}

QString GetControlValue(const QString& key, const QString& defaultValue) {
    return goApp ? goApp->getsetting(QStringLiteral("Control Values"), key, defaultValue)
                 : defaultValue;
}

void PutControlValue(const QString& key, const QString& value) {
    if (goApp) goApp->setsetting(QStringLiteral("Control Values"), key, rt::Value(value));
}

QString GetTarvoSysValue(const QString& tcKey, const QString& tcDefault) {
    // The installation's settings stand in for a value the housing database does not hold.
    const QString fallback = goApp ? goApp->getsetting(QStringLiteral("Tarvo System Values"), tcKey, tcDefault)
                                   : tcDefault;
    std::unique_ptr<rt::Cursor> values = housingSysValues();
    if (!values) return fallback;
    const QString key = tcKey.trimmed().toUpper();
    if (!values->locate([&](const rt::RowView& r) {
            return r.value(QStringLiteral("ckey")).toString().trimmed().toUpper() == key;
        }))
        return fallback;
    const QString value = values->value(QStringLiteral("cvalue")).toString().trimmed();
    return value.isEmpty() ? fallback : value;
}
