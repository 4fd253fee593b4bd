#include "forms/cmodalform.h"

#include "core/app/ccollection.h"
#include "core/app/capplication.h"
#include "platform/object/classregistry.h"

namespace {
const rt::ClassRegistration registration("forms", "cModalForm", "CBaseForm",
                                         [] { return new cModalForm; });

CToolbarCollection* applicationToolbars() {
    return goApp ? goApp->oToolbars() : nullptr;
}
} // namespace

cModalForm::cModalForm(QWidget* parent) : CBaseForm(parent) {
    setcaption(QStringLiteral("cModalForm"));
    setmodal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

bool cModalForm::Init(const std::optional<QVariant>& parameter) {
    if (!CBaseForm::Init(parameter)) return false;
    setFixedSize(size());
    if (CToolbarCollection* bars = applicationToolbars()) bars->setenabled(false);
    return true;
}

void cModalForm::Destroy() {
    if (CToolbarCollection* bars = applicationToolbars()) bars->setenabled(true);
    CBaseForm::Destroy();
}
