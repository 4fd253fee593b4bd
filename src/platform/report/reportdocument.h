#pragma once
// rt::ReportDocument: a report laid out into pages, ready for any output.
//
// rt::ReportEngine fills it from a layout and its rows; rt::ReportPainter paints a page on a
// printer, a PDF writer or an image; rt::ReportTextWriter turns it into plain text. Every item
// sits at its place on the page in millimetres, so each output shows the same content.
#include "platform/report/reportdrawing.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>
#include <memory>

namespace rt {

struct ReportItem {
    enum class Kind { Text, Line, Box, Picture, Drawing };
    Kind kind = Kind::Text;
    QRectF rect;                 // mm on the page; a line runs from topLeft to bottomRight
    QString text;
    QFont font;
    Qt::Alignment align = Qt::AlignLeft;
    double penWidth = 0.3;       // mm
    QColor fill;
    QImage picture;
    std::shared_ptr<const ReportDrawing> drawing;
};

struct ReportPage {
    QList<ReportItem> items;
};

struct ReportDocument {
    QString name;
    QPageSize pageSize = QPageSize(QPageSize::Letter);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QSizeF pageSizeMm;           // orientation applied
    QList<ReportPage> pages;
};

} // namespace rt
