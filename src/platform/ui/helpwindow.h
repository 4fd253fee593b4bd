#pragma once
// rt::HelpWindow: the help window, a browser over the help folder's pages. Links between the
// pages work; a link out of the help folder is not followed. Alt+Left goes back to the page
// shown before, Esc closes the window; its title is the page's.
//
//   HelpWindow help(folder);
//   help.placeBeside(mainWindow);   // to its right, else its left, else at the screen's edge
//   help.showPage(contents); help.show();
#include <QUrl>
#include <QWidget>

class QTextBrowser;

namespace rt {

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(const QString& folder, QWidget* parent = nullptr);

    void showPage(const QUrl& page);
    // Places the window beside another on that one's screen: where there is room on its right,
    // else on its left, else against the right edge of the screen over the other's right side;
    // level with its top, wholly on the screen, frame included (see screenfit.h).
    void placeBeside(const QWidget* other);
    QUrl currentPage() const;
    QString pageTitle() const;
    QString pageText() const;

private:
    QString m_folder;
    QTextBrowser* m_browser = nullptr;
};

} // namespace rt
