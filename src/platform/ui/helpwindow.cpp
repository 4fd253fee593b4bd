#include "platform/ui/helpwindow.h"

#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace rt {

HelpWindow::HelpWindow(const QString& folder, QWidget* parent)
    : QWidget(parent, Qt::Window), m_folder(QDir(folder).absolutePath()) {
    setWindowTitle(QStringLiteral("Help"));
    auto* layout = new QVBoxLayout(this);
    m_browser = new QTextBrowser(this);
    m_browser->setOpenLinks(false);
    m_browser->setSearchPaths({m_folder});
    layout->addWidget(m_browser);
    connect(m_browser, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
        const QUrl target = m_browser->source().resolved(link);
        const QString file = QDir::cleanPath(target.toLocalFile());
        if (target.isLocalFile() && QFileInfo(file).absolutePath() == m_folder)
            showPage(target);
    });
    resize(640, 520);
}

void HelpWindow::showPage(const QUrl& page) {
    m_browser->setSource(page);
    setWindowTitle(pageTitle().isEmpty() ? QStringLiteral("Help") : pageTitle());
}

QUrl HelpWindow::currentPage() const { return m_browser->source(); }

QString HelpWindow::pageTitle() const { return m_browser->documentTitle(); }

QString HelpWindow::pageText() const { return m_browser->toPlainText(); }

} // namespace rt
