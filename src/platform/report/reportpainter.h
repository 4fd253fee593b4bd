#pragma once
// rt::ReportPainter: paints the pages of a rt::ReportDocument with QPainter, the one drawing
// code behind the printer, the PDF file and the preview.
//
//   QPdfWriter pdf(path);
//   rt::ReportPainter::paintDocument(doc, pdf);        // every page, one sheet each
//   QImage page = rt::ReportPainter::pageImage(doc, 0, 96); // the preview's picture of page 1
//
// Millimetres become device pixels through the device's resolution; fonts keep their point
// sizes, so a page looks the same on paper, in the PDF and on screen.
#include "platform/report/reportdocument.h"

#include <QPagedPaintDevice>

namespace rt {

class ReportPainter {
public:
    // Paints page `index` on a painter whose device has dpiX x dpiY pixels per inch.
    static void paintPage(QPainter& painter, const ReportDocument& doc, int index, double dpiX,
                          double dpiY);
    // Sets the device's page to the report's and paints every page; false when the device
    // cannot be painted on (a printer that refuses the job).
    static bool paintDocument(const ReportDocument& doc, QPagedPaintDevice& device);
    // Page `index` as a white image at `dpi`.
    static QImage pageImage(const ReportDocument& doc, int index, double dpi);
};

} // namespace rt
