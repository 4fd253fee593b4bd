/*
 * A bare frame with no shape and zero line width.
 */
#include "core/basecontrols/ccontainerwidget.h"

ccontainerwidget::ccontainerwidget(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::NoFrame);
    setLineWidth(0);
}
