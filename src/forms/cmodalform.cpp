#include "forms/cmodalform.h"

#include "core/app/ccollection.h"
#include "core/app/capplication.h"
#include "platform/object/classregistry.h"

#include <utility>

namespace {
const rt::ClassRegistration registration("forms", "cModalForm", "CBaseForm",
                                         [] { return new cModalForm; });

CToolbarCollection* applicationToolbars() {
    return goApp ? goApp->oToolbars() : nullptr;
}

// The dialogs open now that switched the toolbars off.
int& openDialogs() {
    static int count = 0;
    return count;
}
} // namespace

cModalForm::cModalForm(QWidget* parent) : CBaseForm(parent) {
    setcaption(QStringLiteral("cModalForm"));
    setmodal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

bool cModalForm::Init(const std::optional<QVariant>& parameter) {
    if (!CBaseForm::Init(parameter)) return false;
    // The dialog's size is fixed from here on: it is first made large enough for everything its
    // layout holds, since a form never shown still has a widget's small default size.
    resize(size().expandedTo(sizeHint()));
    setFixedSize(size());
    m_toolbarsOff = switchtoolbarsoff();
    return true;
}

bool cModalForm::switchtoolbarsoff() {
    CToolbarCollection* bars = applicationToolbars();
    if (!bars) return false;
    bars->setenabled(false);
    ++openDialogs();
    return true;
}

void cModalForm::givetoolbarsback() {
    if (--openDialogs() == 0)
        if (CToolbarCollection* bars = applicationToolbars()) bars->setenabled(true);
}

cModalForm::~cModalForm() { giveToolbarsBack(); }

void cModalForm::giveToolbarsBack() {
    if (std::exchange(m_toolbarsOff, false)) givetoolbarsback();
}

void cModalForm::Destroy() {
    giveToolbarsBack();
    CBaseForm::Destroy();
}
