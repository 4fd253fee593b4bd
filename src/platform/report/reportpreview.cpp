/*
 * Shows a report in a dialog, one page at a time, from its own copy of the document. Each button
 * goes through showPage, which settles the page number and then has refresh paint that page and
 * bring the caption and buttons into line with it. The constructor calls showPage last, because
 * refresh writes to widgets that must exist by then.
 */
#include "platform/report/reportpreview.h"

#include "platform/report/reportpainter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace rt {

namespace {
constexpr double kPreviewDpi = 96.0;
}

ReportPreview::ReportPreview(const ReportDocument& doc, QWidget* parent)
    : QDialog(parent), m_doc(doc) {
    setWindowTitle(doc.name);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    m_first = new QPushButton(QStringLiteral("|<"), this);
    m_prev = new QPushButton(QStringLiteral("<"), this);
    m_next = new QPushButton(QStringLiteral(">"), this);
    m_last = new QPushButton(QStringLiteral(">|"), this);
    m_caption = new QLabel(this);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    for (QWidget* w : {static_cast<QWidget*>(m_first), static_cast<QWidget*>(m_prev),
                       static_cast<QWidget*>(m_next), static_cast<QWidget*>(m_last),
                       static_cast<QWidget*>(m_caption)})
        bar->addWidget(w);
    bar->addStretch();
    bar->addWidget(close);
    layout->addLayout(bar);
    auto* scroll = new QScrollArea(this);
    // Made without a parent: setWidget below hands the label to the scroll area, which then owns
    // it.
    m_view = new QLabel;
    m_view->setAlignment(Qt::AlignCenter);
    scroll->setWidget(m_view);
    // Lets the label grow with the window, so a page smaller than the view is centred; a larger
    // one still scrolls.
    scroll->setWidgetResizable(true);
    layout->addWidget(scroll);
    connect(m_first, &QPushButton::clicked, this, [this] { showPage(0); });
    connect(m_prev, &QPushButton::clicked, this, [this] { showPage(m_page - 1); });
    connect(m_next, &QPushButton::clicked, this, [this] { showPage(m_page + 1); });
    connect(m_last, &QPushButton::clicked, this, [this] { showPage(pageCount() - 1); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    resize(900, 1000);
    showPage(0);
}

void ReportPreview::showPage(int index) {
    // With no pages the upper bound below would be -1, under the lower one, which std::clamp does
    // not allow.
    if (pageCount() == 0)
        return;
    // The buttons pass their target unchecked; a step back from page 0 asks for -1 and stays at 0.
    m_page = std::clamp(index, 0, pageCount() - 1);
    refresh();
}

QString ReportPreview::pageCaption() const {
    return QStringLiteral("Page %1 of %2").arg(m_page + 1).arg(pageCount());
}

// Must run after every change of m_page, since the picture, the caption and the buttons all follow
// from it.
void ReportPreview::refresh() {
    m_image = ReportPainter::pageImage(m_doc, m_page, kPreviewDpi);
    m_view->setPixmap(QPixmap::fromImage(m_image));
    m_caption->setText(pageCaption());
    m_first->setEnabled(m_page > 0);
    m_prev->setEnabled(m_page > 0);
    // With 3 pages this is off at m_page 2, the last one.
    m_next->setEnabled(m_page + 1 < pageCount());
    m_last->setEnabled(m_page + 1 < pageCount());
}

} // namespace rt
