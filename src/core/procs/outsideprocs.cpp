/*
 * Collects procedures that other code can call by name through the registry: closing and cascading
 * forms, choosing a printer, reading and writing settings, requerying views and checking a typed
 * condition. The registration objects unpack the argument list and call the plain functions below.
 * Those functions get their context from global objects: the application object, the current data
 * session and the list of open forms. The settings functions allow for a missing application
 * object, and the requery functions act on whichever cursor is selected at the time of the call.
 */
#include "core/procs/outsideprocs.h"

#include "core/app/capplication.h"
#include "core/strings/stringtables.h"
#include "platform/data/datasession.h"
#include "platform/expr/checker.h"
#include "platform/expr/parser.h"
#include "platform/object/procedureregistry.h"
#include "platform/report/printerdialog.h"
#include "platform/report/reportprinter.h"
#include "platform/ui/form.h"
#include "platform/ui/mainwindow.h"
#include "platform/ui/services.h"

#include <QWidget>

namespace {
// Passes on the result, so a caller by name learns whether a form refused to close; procedures
// without a result answer true instead.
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
    // A database without the view is treated like one that is not open, and GetTarvoSysValue falls
    // back in both cases.
    if (!db || !db->catalog().view(QStringLiteral("lv_SysValue"))) return nullptr;
    return rt::Cursor::view(*db, QStringLiteral("lv_SysValue"));
}

const rt::ProcedureRegistration regControl("qvproc", "GetControlValue", [](const QList<rt::Value>& a) {
    return rt::Value(GetControlValue(a.value(0).toString(), a.value(1).toString()));
});

const rt::ProcedureRegistration regDefaultQuery(
    "qvproc", "glfltusrmodulefrmuseridrequery", [](const QList<rt::Value>& a) {
        glfltusrmodulefrmuseridrequery(a.value(0).toString(), a.value(1).toString(), a.value(2).toString());
        return rt::Value(true);
    });
const rt::ProcedureRegistration regSavedQueries(
    "qvproc", "glfiltercidmodulefrmrequery", [](const QList<rt::Value>& a) {
        glfiltercidmodulefrmrequery(a.value(0).toString(), a.value(1).toString(), a.value(2).toString());
        return rt::Value(true);
    });

const rt::ProcedureRegistration regVerify("qvproc", "hs8hcustqueryverif1", [](const QList<rt::Value>& a) {
    hs8hcustqueryverif1(a.value(0).toString(), a.value(1).toString());
    return rt::Value(true);
});

// A text parameter of the look-ups, without its padding.
rt::Value key(const QString& text) { return rt::Value(text.trimmed()); }

const rt::ProcedureRegistration regPut("qvproc", "PutControlValue", [](const QList<rt::Value>& a) {
    PutControlValue(a.value(0).toString(), a.value(1).toString());
    return rt::Value(true);
});

// Builds a separate list, so closing forms does not disturb the loop over it. Toolbars are left
// out of both closing and cascading.
QList<rt::ui::Form*> formsToClose() {
    QList<rt::ui::Form*> forms;
    for (rt::ui::Form* f : rt::ui::Form::openForms())
        if (!f->isToolbar()) forms << f;
    return forms;
}
} // namespace

bool CloseAllForms() {
    for (rt::ui::Form* form : formsToClose()) {
        // Closing one form may close others, and the list holds plain pointers, so each form must
        // be confirmed as open before it is used.
        if (!rt::ui::Form::isOpen(form)) continue;
        // The first refusal ends the run: forms released before it stay closed, and those after it
        // are not asked.
        if (!form->queryUnload()) return false;
        form->release();
    }
    return true;
}

void CascadeForms() {
    constexpr int kStep = 24;
    QPoint corner;
    // Without a main window the corner stays at 0, 0 and the cascade starts from there.
    if (auto* window = rt::ui::MainWindow::instance()) corner = window->geometry().topLeft();
    int n = 0;
    for (rt::ui::Form* form : formsToClose())
        if (QWidget* w = form->formWindow(); w && w->isVisible()) {
            // Counts visible windows only, so hidden forms leave no gap: the first goes 24 pixels
            // right and down of the corner, the second 48. Each is raised in turn, which puts the
            // last one on top.
            ++n;
            w->move(corner + QPoint(n * kStep, n * kStep));
            w->raise();
        }
}

void PrinterSetup() {
    // Has to come first, since the steps below ask for a job on the current printer.
    if (rt::printSystem().printerNames().isEmpty()) {
        rt::ui::messageBox(GetString(QStringLiteral("NOPRINTER_LOC")), 48);
        return;
    }
    const std::unique_ptr<rt::PrintJob> job =
        rt::printSystem().job(rt::ReportPrinter::currentPrinterName(), false);
    // The job serves only to carry the choice through the dialog. Its printer name is taken over
    // when the dialog reports success; otherwise the current printer stays.
    if (rt::printerDialog().setUp(*job))
        rt::ReportPrinter::setCurrentPrinterName(job->printerName());
}

QString GetControlValue(const QString& key, const QString& defaultValue) {
    return goApp ? goApp->getsetting(QStringLiteral("Control Values"), key, defaultValue)
                 : defaultValue;
}

// The caller must select the view's cursor first, as no alias is passed. The parameter names have
// to match those the view uses.
void glfltusrmodulefrmuseridrequery(const QString& tcModule, const QString& tcForm, const QString& tcUserKey) {
    rt::Parameters p;
    rt::setParameter(p, QStringLiteral("vp_cmodule"), key(tcModule));
    rt::setParameter(p, QStringLiteral("vp_cfrmnm"), key(tcForm));
    rt::setParameter(p, QStringLiteral("vp_cuserid"), key(tcUserKey));
    rt::DataSession::current().selected().requery(p);
}

void glfiltercidmodulefrmrequery(const QString& tcFilterId, const QString& tcModule, const QString& tcForm) {
    rt::Parameters p;
    rt::setParameter(p, QStringLiteral("vp_cid"), key(tcFilterId));
    rt::setParameter(p, QStringLiteral("vp_cmodule"), key(tcModule));
    rt::setParameter(p, QStringLiteral("vp_cfrmnm"), key(tcForm));
    rt::DataSession::current().selected().requery(p);
}

void hs8hcustqueryverif1(const QString& tcDataSources, const QString& tcCondition) {
    // A blank condition returns before the data sources are looked up, so an alias that is not
    // open raises no error in that case.
    if (tcCondition.trimmed().isEmpty()) return;
    rt::DataSession& s = rt::DataSession::current();
    // The schema receives the names and types of the fields of each listed cursor, so the
    // condition can be checked without reading a row.
    rt::expr::Schema schema;
    for (const QString& name : tcDataSources.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const rt::Cursor* c = s.cursor(name.trimmed());
        if (!c)
            throw rt::Error(rt::errc::AliasNotFound, QStringLiteral("Alias '%1' is not found.").arg(name.trimmed()),
                            name.trimmed());
        QList<rt::expr::SchemaField> fields;
        for (const rt::FieldInfo& f : c->fields()) fields.append({f.name, f.type});
        schema.addTable(c->alias(), fields);
    }
    // Parsing uses the session's date settings, so date constants are read as they are elsewhere
    // in the session. Nothing is returned.
    const std::unique_ptr<rt::expr::Node> tree = rt::expr::Parser::parse(tcCondition, s.settings().dates());
    rt::expr::Checker(schema).checkCondition(*tree);
}

void PutControlValue(const QString& key, const QString& value) {
    // Writes to the section GetControlValue reads; without an application object the value is
    // dropped.
    if (goApp) goApp->setsetting(QStringLiteral("Control Values"), key, rt::Value(value));
}

QString GetTarvoSysValue(const QString& tcKey, const QString& tcDefault) {
    // The installation's settings stand in for a value the housing database does not hold.
    const QString fallback = goApp ? goApp->getsetting(QStringLiteral("Tarvo System Values"), tcKey, tcDefault)
                                   : tcDefault;
    std::unique_ptr<rt::Cursor> values = housingSysValues();
    if (!values) return fallback;
    // Both sides are trimmed and put in upper case, so padding and letter case do not affect the
    // match.
    const QString key = tcKey.trimmed().toUpper();
    if (!values->locate([&](const rt::RowView& r) {
            return r.value(QStringLiteral("ckey")).toString().trimmed().toUpper() == key;
        }))
        return fallback;
    // Reads from the row locate has just found, so it must follow the search.
    const QString value = values->value(QStringLiteral("cvalue")).toString().trimmed();
    return value.isEmpty() ? fallback : value;
}
