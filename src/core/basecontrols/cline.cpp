/*
 * A frame reduced to a flat horizontal rule, with a registered factory that makes it.
 */
#include "core/basecontrols/cline.h"

#include "platform/object/classregistry.h"

namespace {
const rt::ClassRegistration registration("ccontrls", "cline", "line", [] { return new cline; });
}

cline::cline(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::HLine);
    setFrameShadow(QFrame::Plain);
}
