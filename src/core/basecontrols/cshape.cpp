/*
 * Registers cshape and sets up its border and its indifference to the mouse.
 */
#include "core/basecontrols/cshape.h"

#include "platform/object/classregistry.h"

namespace {
const rt::ClassRegistration registration("ccontrls", "cshape", "shape", [] { return new cshape; });
}

cshape::cshape(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    setEnabled(false);
    // Makes Qt look past the shape, so that even a sibling widget beneath it gets the click.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}
