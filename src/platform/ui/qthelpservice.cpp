#include "platform/ui/qthelpservice.h"

#include "platform/ui/helpwindow.h"
#include "platform/ui/mainwindow.h"
#include "platform/ui/screenfit.h"

#include <QApplication>

namespace rt {

QtHelpService::QtHelpService(HelpIndex index) : m_index(std::move(index)) {}

QtHelpService::~QtHelpService() { delete m_window; }

void QtHelpService::open(const QUrl& page) {
    // The window belongs to the form the user works in, so that it stands in front of it and a
    // modal form does not shut it off; beside that form when it opens, and where the user moves
    // it, it stays.
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner) owner = ui::MainWindow::instance();
    if (!m_window) m_window = new HelpWindow(m_index.folder(), owner);
    const bool shown = m_window->isVisible();
    if (m_window->parentWidget() != owner) {
        const QPoint at = m_window->pos();
        m_window->setParent(owner, m_window->windowFlags());
        if (shown) m_window->move(at);
    }
    if (!shown) {
        m_window->placeBeside(owner);
        ui::watchFraming(m_window);
    }
    m_window->showPage(page);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

bool QtHelpService::showContextId(qint64 contextId) {
    const QUrl page = m_index.pageForId(contextId);
    open(page.isEmpty() ? m_index.contentsPage() : page);
    return !page.isEmpty();
}

bool QtHelpService::showTopic(const QString& topic) {
    const QUrl page = m_index.pageForTopic(topic);
    open(page.isEmpty() ? m_index.contentsPage() : page);
    return !page.isEmpty();
}

void QtHelpService::showContents() { open(m_index.contentsPage()); }

} // namespace rt
