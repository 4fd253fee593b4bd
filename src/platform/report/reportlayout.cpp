/*
 * Gives the page's width and height in millimetres, swapping them for landscape.
 */
#include "platform/report/reportlayout.h"

namespace rt {

QSizeF ReportLayout::pageSizeMm() const {
    const QSizeF size = pageSize.size(QPageSize::Millimeter);
    return orientation == QPageLayout::Landscape ? size.transposed() : size;
}

} // namespace rt
