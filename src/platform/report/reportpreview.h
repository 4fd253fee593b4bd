#pragma once
// rt::ReportPreview: the preview window of a report: one page at a time, with buttons to the
// first, previous, next and last page and "Page N of M".
//
//   rt::ReportPreview preview(doc, mainWindow);
//   preview.exec();          // modal, as the run time's preview is
//
// The pages are painted by rt::ReportPainter, as on paper.
#include "platform/report/reportdocument.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace rt {

class ReportPreview : public QDialog {
    Q_OBJECT
public:
    explicit ReportPreview(const ReportDocument& doc, QWidget* parent = nullptr);

    int pageCount() const { return int(m_doc.pages.size()); }
    int currentPage() const { return m_page; }   // 0-based
    void showPage(int index);
    // The picture shown for the current page.
    QImage shownImage() const { return m_image; }
    QString pageCaption() const;
    // The report it shows.
    const ReportDocument& document() const { return m_doc; }

private:
    void refresh();

    ReportDocument m_doc;
    int m_page = 0;
    QImage m_image;
    QLabel* m_view = nullptr;
    QLabel* m_caption = nullptr;
    QPushButton *m_first = nullptr, *m_prev = nullptr, *m_next = nullptr, *m_last = nullptr;
};

} // namespace rt
