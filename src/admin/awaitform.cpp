/*
 * A modal wait driven by a timer: showForm takes the starting window count and blocks in runModal,
 * while poll keeps comparing the current count with it. Both poll and the Esc key end the wait
 * through finish, which hides the dialog and so hands control back to showForm.
 */
#include "admin/awaitform.h"

#include "platform/object/classregistry.h"
#include "platform/office/documentserver.h"
#include "platform/ui/mainwindow.h"
#include "core/procs/utility.h"
#include "core/strings/messages.h"
#include "core/strings/stringtables.h"

#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {
const rt::ClassRegistration registration("admin", "aWaitForm", "form",
                                         [] { return new aWaitForm(rt::ui::MainWindow::instance()); });
} // namespace

aWaitForm::aWaitForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    lblWait = new QLabel(this);
    lblWait->setObjectName(QStringLiteral("lblWait"));
    layout->addWidget(lblWait);
    m_timer.setInterval(750);
    connect(&m_timer, &QTimer::timeout, this, &aWaitForm::poll);
}

bool aWaitForm::initForm(const std::optional<QVariant>&) {
    setWindowTitle(appName());
    lblWait->setText(QStringLiteral(" Waiting... Select 'Return to Tarvo' from the File menu in Word."));
    return true;
}

void aWaitForm::showForm() {
    const std::optional<int> start = rt::office::documentServer().openWindows();
    if (!start || *start < 1) return; // nothing to wait for
    m_start = *start;
    m_timer.start();
    setCursor(Qt::BlankCursor);
    rt::ui::runModal(this);
    m_timer.stop();
    unsetCursor();
}

void aWaitForm::poll() {
    const std::optional<int> now = rt::office::documentServer().openWindows();
    // Only a fall below the start counts. With 2 windows at the start, a third one opened
    // meanwhile changes nothing, and the wait ends at 1. An empty answer, with no word processor
    // to ask, ends it too.
    if (!now || *now < m_start) finish();
}

void aWaitForm::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        finish();
        return;
    }
    QDialog::keyPressEvent(e);
}

void aWaitForm::finish() {
    m_timer.stop();
    hide();
}
