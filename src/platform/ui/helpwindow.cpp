#include "platform/ui/helpwindow.h"

#include "platform/ui/screenfit.h"

#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace rt {

namespace {
// A window with the title bar and the boxes of the window system's frame that stands in front of
// the window it belongs to: the window systems keep a dialog, unlike a plain window, above its
// owner.
constexpr Qt::WindowFlags kFlags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
} // namespace

HelpWindow::HelpWindow(const QString& folder, QWidget* parent)
    : QWidget(parent, kFlags), m_folder(QDir(folder).absolutePath()) {
    setWindowTitle(QStringLiteral("Help"));
    auto* layout = new QVBoxLayout(this);
    m_browser = new QTextBrowser(this);
    m_browser->setOpenLinks(false);
    m_browser->setSearchPaths({m_folder});
    layout->addWidget(m_browser);
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this] {
        setWindowTitle(pageTitle().isEmpty() ? QStringLiteral("Help") : pageTitle());
    });
    // Window-wide, so that they work wherever the focus is in the window.
    connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this), &QShortcut::activated,
            m_browser, &QTextBrowser::backward);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &QWidget::close);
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

void HelpWindow::placeBeside(const QWidget* other) {
    const QScreen* screen = other ? other->screen() : this->screen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QMargins frame = ui::frameMargins(this);
    const QSize outer = size().grownBy(frame);
    const QRect beside = other ? other->frameGeometry() : QRect(area.topLeft(), QSize());
    int left = area.right() + 1 - outer.width(); // the screen's right edge
    if (area.right() - beside.right() >= outer.width())
        left = beside.right() + 1;
    else if (beside.left() - area.left() >= outer.width())
        left = beside.left() - outer.width();
    ui::place(this, ui::wholeWithin(QRect(QPoint(left, beside.top()), outer), frame, area), frame);
}

QUrl HelpWindow::currentPage() const { return m_browser->source(); }

QString HelpWindow::pageTitle() const { return m_browser->documentTitle(); }

QString HelpWindow::pageText() const { return m_browser->toPlainText(); }

} // namespace rt
