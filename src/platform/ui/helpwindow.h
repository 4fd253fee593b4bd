#pragma once
// rt::HelpWindow: the help window, a browser over the help folder's pages. Links between the
// pages work; a link out of the help folder is not followed.
#include <QUrl>
#include <QWidget>

class QTextBrowser;

namespace rt {

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(const QString& folder, QWidget* parent = nullptr);

    void showPage(const QUrl& page);
    QUrl currentPage() const;
    QString pageTitle() const;
    QString pageText() const;

private:
    QString m_folder;
    QTextBrowser* m_browser = nullptr;
};

} // namespace rt
