#include "platform/ui/qthelpservice.h"

#include "platform/ui/helpwindow.h"
#include "platform/ui/mainwindow.h"

namespace rt {

QtHelpService::QtHelpService(HelpIndex index) : m_index(std::move(index)) {}

QtHelpService::~QtHelpService() { delete m_window; }

void QtHelpService::open(const QUrl& page) {
    if (!m_window)
        m_window = new HelpWindow(m_index.folder());
    // Beside the main window when it opens; where the user moves it, it stays.
    if (!m_window->isVisible()) m_window->placeBeside(ui::MainWindow::instance());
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
