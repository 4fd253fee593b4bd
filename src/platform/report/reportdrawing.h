#pragma once
// rt::ReportDrawing: something a caller hands a report to draw in a chart object's place (the
// lives-saved graph). It paints itself into a rectangle of device pixels of any painter, and
// names the texts it shows so that the plain-text output can list them.
#include <QPainter>
#include <QRectF>
#include <QStringList>

namespace rt {

class ReportDrawing {
public:
    virtual ~ReportDrawing() = default;
    virtual void paint(QPainter& painter, const QRectF& deviceRect) const = 0;
    virtual QStringList texts() const = 0;
};

} // namespace rt
