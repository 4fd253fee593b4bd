/*
 * Gives an entry form a fixed modal window, centred on the primary screen, and keeps the toolbars
 * off from a successful Init until Destroy or the destructor.
 */
#include "admin/modalentryform.h"

#include "forms/cmodalform.h"

#include <QGuiApplication>
#include <utility>
#include <QScreen>

ModalEntryForm::ModalEntryForm(QWidget* parent) : cEntryForm(parent) {
    setmodal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    lsaveposition = false;
}

ModalEntryForm::~ModalEntryForm() { givetoolbarsback(); }

bool ModalEntryForm::Init(const std::optional<QVariant>& parameter) {
    if (!cEntryForm::Init(parameter)) return false;
    m_toolbarsoff = cModalForm::switchtoolbarsoff();
    centre();
    return true;
}

void ModalEntryForm::givetoolbarsback() {
    // Destroy and the destructor both come here; clearing the flag makes the second call do
    // nothing.
    if (std::exchange(m_toolbarsoff, false)) cModalForm::givetoolbarsback();
}

void ModalEntryForm::Destroy() {
    givetoolbarsback();
    cEntryForm::Destroy();
}

void ModalEntryForm::centre() {
    // The size is settled first: a width of 400 on 1024 gives x = 312.
    adjustSize();
    const QScreen* s = QGuiApplication::primaryScreen();
    const QSize screen = s ? s->geometry().size() : QSize(1024, 768);
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
}
