/*
 * Draws report items, which are laid out in millimetres, by scaling them to the pixels of whatever
 * device the painter is on. Both ways out end in paintPage: paintDocument calls it for each sheet
 * of a paged device, pageImage once on a picture in memory. No state is kept between calls. Items
 * are painted in list order, so a later one covers an earlier one where they overlap.
 */
#include "platform/report/reportpainter.h"

#include <QPainter>

namespace rt {

void ReportPainter::paintPage(QPainter& painter, const ReportDocument& doc, int index,
                              double dpiX, double dpiY) {
    // There are 25.4 mm to the inch: at 96 pixels per inch, a box 50.8 mm wide becomes 192 pixels.
    const double sx = dpiX / 25.4, sy = dpiY / 25.4;
    auto toDevice = [&](const QRectF& mm) {
        return QRectF(mm.x() * sx, mm.y() * sy, mm.width() * sx, mm.height() * sy);
    };
    const ReportPage& page = doc.pages.at(index);
    painter.save();
    for (const ReportItem& item : page.items) {
        const QRectF r = toDevice(item.rect);
        QPen pen(Qt::black);
        // Qt draws a pen of width 0 as a line one pixel wide, so a Line item of width 0 still
        // shows; a Box tests for it and drops its outline.
        pen.setWidthF(item.penWidth * sx);
        switch (item.kind) {
        case ReportItem::Kind::Text:
            painter.setFont(item.font);
            painter.setPen(Qt::black);
            painter.drawText(r, int(item.align | Qt::AlignTop | Qt::TextDontClip), item.text);
            break;
        case ReportItem::Kind::Line:
            painter.setPen(pen);
            painter.drawLine(r.topLeft(), r.bottomRight());
            break;
        case ReportItem::Kind::Box:
            painter.setPen(item.penWidth > 0 ? pen : QPen(Qt::NoPen));
            painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
            painter.drawRect(r);
            painter.setBrush(Qt::NoBrush);
            break;
        case ReportItem::Kind::Picture:
            painter.drawImage(r, item.picture);
            break;
        case ReportItem::Kind::Drawing:
            // A drawing may change the painter as it likes; the items after it get the former
            // state back.
            painter.save();
            item.drawing->paint(painter, r);
            painter.restore();
            break;
        }
    }
    painter.restore();
}

bool ReportPainter::paintDocument(const ReportDocument& doc, QPagedPaintDevice& device) {
    // Set before begin(), so that the first sheet already has the report's size.
    device.setPageLayout(QPageLayout(doc.pageSize, doc.orientation, QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (int i = 0; i < doc.pages.size(); ++i) {
        // begin() has opened the first sheet, so a new one is asked for only from the second page
        // on.
        if (i > 0 && !device.newPage())
            return false;
        paintPage(painter, doc, i, device.logicalDpiX(), device.logicalDpiY());
    }
    return painter.end();
}

QImage ReportPainter::pageImage(const ReportDocument& doc, int index, double dpi) {
    const QSize size(qRound(doc.pageSizeMm.width() / 25.4 * dpi),
                     qRound(doc.pageSizeMm.height() / 25.4 * dpi));
    QImage image(size, QImage::Format_RGB32);
    // Points become pixels through the image's own resolution, so it must be set before the
    // painter is made. 96 dpi gives 3780 dots per metre, which reads back as 96.
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paintPage(painter, doc, index, image.logicalDpiX(), image.logicalDpiY());
    return image;
}

} // namespace rt
