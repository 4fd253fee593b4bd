/*
 * Registers the toolbar classes by name and builds their buttons. A factory constructs the bar,
 * whose constructor adds the buttons, and then calls Init. Most buttons only name an operation,
 * which is looked up on whatever form is active at the moment of the click; the lease history,
 * inspection and register buttons have handlers of their own. Lease history passes its condition
 * to the form it opens through the shared goApp->cFilterString.
 */
#include "forms/securitytoolbar.h"

#include "core/app/happlication.h"
#include "forms/cbaseform.h"
#include "forms/ctoolbarbutton.h"
#include "forms/formcall.h"
#include "platform/data/datasession.h"
#include "platform/object/classregistry.h"
#include "platform/object/objectproperty.h"
#include "platform/object/procedureregistry.h"
#include "platform/ui/services.h"
#include "core/app/doform.h"
#include "core/strings/stringtables.h"
#include "platform/error.h"
#include "platform/expr/builder.h"
#include "platform/expr/printer.h"
#include "platform/value/textcompare.h"

namespace {

// Init runs after the constructor has finished, so the override of the finished class is the one
// called. A bar created without this factory needs its own call to Init. The factory keeps no hold
// on the object it returns.
template <class Bar> rt::ClassRegistry::Factory made() {
    return [] {
        auto* bar = new Bar;
        bar->Init();
        return bar;
    };
}

const rt::ClassRegistration registrations[] = {
    {"forms", "SecurityToolbar", "cnavtoolbar", made<SecurityToolbar>()},
    {"forms", "cTarvoNavToolbar", "cnavtoolbar", made<cTarvoNavToolbar>()},
    {"forms", "cTarvoFiltNavToolbar", "cfiltnavtoolbar", made<cTarvoFiltNavToolbar>()},
    {"forms", "cTarvoListToolBar", "cTarvoNavToolbar", made<cTarvoListToolBar>()},
    // The agency form's record toolbar: the housing navigation toolbar.
    {"forms", "alrTarvonavtoolbar", "cTarvoNavToolbar", made<cTarvoNavToolbar>()},
};

// The button is fully set up before it joins the bar, and buttons are added in the order of the
// calls.
ctoolbarbutton* addButton(ctoolbar* bar, const char* name, const char* picture, const char* tip,
                          const char* text, std::function<int()> click) {
    auto* b = new ctoolbarbutton;
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(QString::fromLatin1(tip));
    b->setgraphic(QString::fromLatin1(picture));
    b->ctext = QString::fromLatin1(text);
    b->onclick = std::move(click);
    bar->addbutton(b);
    return b;
}

// A button's work that fails is told to the user; the list or record stays as it was and the
// program goes on.
void reportfailure(const rt::Error& e) {
    rt::ui::messageBox(QStringLiteral("This cannot be done now: %1").arg(e.message()), 16, appName());
}

// The operation of that name on the active form; its result is not used.
std::function<int()> onActiveForm(const char* operation) {
    return [operation] {
        try {
            callform(CBaseForm::activeform(), operation);
        } catch (const rt::Error& e) {
            reportfailure(e);
        }
        return 0;
    };
}

// The lease history of the unit of the list's current row.
int leaseHistory() {
    CBaseForm* form = CBaseForm::activeform();
    if (!form || !goApp) return 0;
    // The unit list form names its cursor in a property; any other form is asked for its alias.
    const QString alias = rt::className(form).toUpper() == QLatin1String("UNITLISTFORM")
                              ? rt::readProperty(form, QStringLiteral("cfilteredlistcursor")).toString()
                              : form->getalias();
    const rt::Cursor* c = form->datasession().cursor(alias);
    // Without an open cursor, a current row or a cid field the click does nothing and shows no
    // message.
    if (!c || !c->hasCurrentRow() || c->fieldIndex(QStringLiteral("cid")) < 0) return 0;
    // The key is a literal of the condition, whatever it holds.
    using B = rt::expr::Builder;
    // Trailing blanks are trimmed from the key first: a cid of "A1  " yields a condition comparing
    // cunitid with "A1".
    const auto condition = B::paren(B::binary(QStringLiteral("="), B::field(QStringLiteral("cunitid")),
                                              B::text(rt::trimBlanks(c->value(QStringLiteral("cid")).toString()))));
    // Must be set before the form is opened, since the filter is not passed as an argument.
    goApp->cFilterString = rt::expr::Printer::canonical(*condition, rt::expr::Style::Spaced);
    openformforbutton(QStringLiteral("LeaseHistoryListForm"));
    // A history that did not open leaves its filter to no other list.
    goApp->cFilterString.clear();
    return 0;
}

// The inspection entry of the unit list's current unit, through the housing procedure.
int unitInspection() {
    const QString procedure = QStringLiteral("commcallinspectionentry");
    // Tested first so that an absent procedure gets its own message instead of the general failure
    // text.
    if (!rt::ProcedureRegistry::instance().exists(procedure)) {
        rt::ui::messageBox(QStringLiteral("The unit inspection is not installed: it cannot be opened."), 16, appName());
        return 0;
    }
    try {
        rt::ProcedureRegistry::instance().call(procedure, {rt::Value(QStringLiteral("cUnitLst"))});
    } catch (const rt::Error& e) {
        reportfailure(e);
    }
    return 0;
}

} // namespace

SecurityToolbar::SecurityToolbar(QWidget* parent) : cnavtoolbar(parent) {
    // Added before the button so that the separator stands in front of it.
    addseparatorto(QStringLiteral("Separator6"));
    addButton(this, "cmdSecurity", "sec.bmp", "Edit Security", "Security", onActiveForm("editsecurity"));
}

cTarvoNavToolbar::cTarvoNavToolbar(QWidget* parent) : cnavtoolbar(parent) {
    button(QStringLiteral("cmdTop"))->setToolTip(QStringLiteral("Top"));
}

// Removes the separators only after the base Init has run, and answers the base's result
// unchanged.
bool cTarvoNavToolbar::Init() {
    const bool done = cnavtoolbar::Init();
    for (const char* separator : {"Separator5", "Separator1", "Separator2", "Separator3"})
        removemember(QString::fromLatin1(separator));
    return done;
}

cTarvoListToolBar::cTarvoListToolBar(QWidget* parent) : cTarvoNavToolbar(parent) {
    // Replaces the click handler of an inherited button, if the bar has one, instead of adding a
    // new button.
    if (ctoolbarbutton* reg = button(QStringLiteral("cmdRegister")))
        reg->onclick = [] {
            // The Section 8 update list of a tenant list's lease, in the housing module "S8" only.
            const auto* app = qobject_cast<const happlication*>(goApp);
            CBaseForm* form = CBaseForm::activeform();
            // The class name need only contain TENANTLISTFORM, so forms with a longer name match
            // as well. If either the module or the form does not fit, the click ends in the notice
            // below.
            if (app && app->cmodule.trimmed().toUpper() == QLatin1String("S8") && form &&
                rt::className(form).toUpper().contains(QLatin1String("TENANTLISTFORM"))) {
                const rt::Cursor* c = form->datasession().cursor(QStringLiteral("ctenlst"));
                // The form opens even without a current tenant row; it then receives an empty
                // lease key.
                openformforbutton(QStringLiteral("S8UpdateListForm"),
                                  QVariant(c && c->hasCurrentRow() ? c->value(QStringLiteral("cleaseid")).toString()
                                                                   : QString()));
                return 0;
            }
            rt::ui::waitWindow(QStringLiteral("Under Construction"), {.noWait = true});
            return 0;
        };
    // Each row makes one button. The array is gone after the constructor, but the operation names
    // are literals, so the click handlers can go on using them.
    const struct {
        const char* name;
        const char* picture;
        const char* tip;
        const char* text;
        const char* operation;
    } rows[] = {
        {"cmdAgent", "agent.bmp", "Show Agent", ">Agent", "showagent"},
        {"cmdOwner", "owner.bmp", "Show Owner", ">Owner", "showowner"},
        {"cmdUnit", "unit.bmp", "Show Unit", ">Unit", "showunit"},
        {"cmdTenant", "tenant.bmp", "Show Tenant", ">Tenant", "showtenant"},
        {"cmdMembers", "members.bmp", "Show Members", ">Member", "showmembers"},
        {"cmdTrans", "trans.bmp", "Show Transactions", ">Trans.", "showtransactions"},
        {"cmdChecks", "checkiss.bmp", "Show Checks", ">Checks", "showchecks"},
    };
    // The housing pictures are installed in the program's one graphics folder with the others.
    for (const auto& r : rows) addButton(this, r.name, r.picture, r.tip, r.text, onActiveForm(r.operation));
    ctoolbarbutton* lease = addButton(this, "cmdLease", "unitleas.bmp", "Historical Lease Information",
                                      "Lease Hist.", leaseHistory);
    lease->setFocusPolicy(Qt::NoFocus);
    // Hidden through its action, because a Qt toolbar shows or hides an added widget by its
    // action. The button stays a member of the bar, so it can be made visible later.
    if (QAction* action = memberaction(QStringLiteral("cmdLease"))) action->setVisible(false);
    addButton(this, "cmdUnitInsp", "unitinsp.bmp", "Unit inspection", "Unit Insp.", unitInspection);
}
