#include "admin/modalentryform.h"

#include "core/app/capplication.h"
#include "core/app/ccollection.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
CToolbarCollection* applicationToolbars() { return goApp ? goApp->oToolbars() : nullptr; }
} // namespace

ModalEntryForm::ModalEntryForm(QWidget* parent) : cEntryForm(parent) {
    setmodal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    lsaveposition = false;
}

bool ModalEntryForm::Init(const std::optional<QVariant>& parameter) {
    if (!cEntryForm::Init(parameter)) return false;
    if (CToolbarCollection* bars = applicationToolbars()) bars->setenabled(false);
    centre();
    return true;
}

void ModalEntryForm::Destroy() {
    if (CToolbarCollection* bars = applicationToolbars()) bars->setenabled(true);
    cEntryForm::Destroy();
}

void ModalEntryForm::centre() {
    adjustSize();
    const QScreen* s = QGuiApplication::primaryScreen();
    const QSize screen = s ? s->geometry().size() : QSize(1024, 768);
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
}
