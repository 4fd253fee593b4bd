/*
 * Gives housing record entry forms their opening mode and their link to payments. Init lets m_mode
 * decide whether the form runs modal before the base form initialises, and Activate and Destroy
 * later hand control back to that same object. Both payment commands pass through openpayments,
 * which has payeekey build a key from the current row and opens the requested form with it, or
 * shows a message when the key is unusable.
 */
#include "housing/ctarvoentryform.h"

#include "core/app/happlication.h"
#include "core/data/cselect.h"
#include "core/strings/stringtables.h"
#include "housing/tarvokeycheck.h"
#include "housing/tarvonavigation.h"
#include "platform/data/datasession.h"
#include "platform/object/classregistry.h"
#include "platform/object/objectproperty.h"
#include "platform/ui/services.h"
#include "platform/value/textcompare.h"

namespace {

const rt::ClassRegistration registration("housing", "cTarvoEntryForm", "cEntryForm",
                                         [] { return new cTarvoEntryForm; });

// The names are in capitals because payeekey upper-cases the class name before an exact
// comparison; a class without a row here gets an empty key.
const struct {
    const char* form;
    const char* payee;
} kPayees[] = {{"AGENTENTRYFORM", "A"}, {"TENANTENTRYFORM", "T"}, {"OWNERENTRYFORM", "O"}, {"UNITENTRYFORM", "U"}};

} // namespace

cTarvoEntryForm::cTarvoEntryForm(QWidget* parent) : cEntryForm(parent) {
    ctoolbar = QStringLiteral("cTarvoNavToolbar");
}

bool cTarvoEntryForm::Init(const std::optional<QVariant>& parameter) {
    if (m_mode.take(rt::className(this), {QStringLiteral("S8"), QStringLiteral("LR")})) {
        setmodal(true);
        TarvoFormMode::makedialog(this);
    }
    // Copied before the base Init, so code run from there already sees how the form was reached.
    lisfrommenu = m_mode.frommenu;
    if (!cEntryForm::Init(parameter)) return false;
    // Reached by navigation, a save stays on the record the user came to see.
    if (!m_mode.frommenu) laftersavenew = false;
    return true;
}

void cTarvoEntryForm::Activate() {
    cEntryForm::Activate();
    m_mode.activate(this);
}

void cTarvoEntryForm::Destroy() {
    m_mode.release();
    cEntryForm::Destroy();
}

QString cTarvoEntryForm::payeekey() {
    const QString cls = rt::className(this).toUpper();
    const rt::Cursor* c = datasession().cursor(getalias());
    if (!c || !c->hasCurrentRow() || c->fieldIndex(QStringLiteral("cid")) < 0) return QString();
    for (const auto& p : kPayees)
        if (cls == QLatin1String(p.form))
            return QString::fromLatin1(p.payee) + rt::trimBlanks(c->value(QStringLiteral("cid")).toString());
    return QString();
}

void cTarvoEntryForm::openpayments(const QString& form) {
    CSelect guard(&datasession());
    guard.Init();
    const QString payee = payeekey();
    // A blank cid leaves the payee letter alone: "T" has size 1 and is refused like an empty key,
    // while cid "12" gives "T12" and passes.
    if (payee.size() < 2) {
        // Only agents, owners, units and tenants are paid or pay: there is nothing to show.
        rt::ui::messageBox(QStringLiteral("There are no payments kept for this record."), 16, appName());
        return;
    }
    opentarvoform(form, QVariant(payee));
}

void cTarvoEntryForm::showtransactions() {
    if (auto* app = housingApp(); app && !lisfrommenu) app->lsecondlevel = true;
    openpayments(QStringLiteral("TransactionEntryForm"));
}

void cTarvoEntryForm::showchecks() { openpayments(QStringLiteral("ChecksEntryForm")); }

bool cTarvoEntryForm::iskeyvaluefound(const QString& tccontrolname) {
    return ::iskeyvaluefound(this, datasession(), tccontrolname, QStringLiteral("HS8HformCtarvIskey2"));
}
