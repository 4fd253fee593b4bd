/*
 * Applies the navigation mode to filter forms: Init takes the mode and may turn the form modal
 * before the base initialises, Activate applies it after the base, and Destroy releases it before
 * the base. Unlike the entry form, it names module "S8" alone.
 */
#include "housing/ctarvofilterform.h"

#include "housing/tarvokeycheck.h"
#include "platform/object/classregistry.h"
#include "platform/object/objectproperty.h"

namespace {
const rt::ClassRegistration registration("housing", "cTarvoFilterForm", "cfilterform",
                                         [] { return new cTarvoFilterForm; });
} // namespace

cTarvoFilterForm::cTarvoFilterForm(QWidget* parent) : cfilterform(parent) {
    ctoolbar = QStringLiteral("cTarvoFiltNavToolbar");
}

bool cTarvoFilterForm::Init(const std::optional<QVariant>& parameter) {
    if (m_mode.take(rt::className(this), {QStringLiteral("S8")})) {
        setmodal(true);
        TarvoFormMode::makedialog(this);
    }
    lisfrommenu = m_mode.frommenu;
    return cfilterform::Init(parameter);
}

void cTarvoFilterForm::Activate() {
    cfilterform::Activate();
    m_mode.activate(this);
}

void cTarvoFilterForm::Destroy() {
    m_mode.release();
    cfilterform::Destroy();
}

bool cTarvoFilterForm::iskeyvaluefound(const QString& tccontrolname) {
    // The leading :: selects the free function; unqualified, the name would find this one-argument
    // member.
    return ::iskeyvaluefound(this, datasession(), tccontrolname, QStringLiteral("HS8HformCtarvIskey1"));
}
