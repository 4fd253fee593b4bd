/*
 * Gives two buttons their picture and tool tip and registers both classes by name. With no
 * caption, the tip is the only text that tells the user what a button is for.
 */
#include "controls/cmdpreview.h"

#include "platform/object/classregistry.h"

namespace {
const rt::ClassRegistration regPreview("controls", "cmdpreview", "acommandbutton", [] { return new cmdpreview; });
const rt::ClassRegistration regPrint("controls", "cmdprint", "acommandbutton", [] { return new cmdprint; });
} // namespace

cmdpreview::cmdpreview(QWidget* parent) : acommandbutton(parent) {
    setPicture(QStringLiteral("..\\graphics\\csearch.bmp"));
    setToolTip(QStringLiteral("Preview"));
}

cmdprint::cmdprint(QWidget* parent) : acommandbutton(parent) {
    setPicture(QStringLiteral("..\\graphics\\print.bmp"));
    setToolTip(QStringLiteral("Print"));
}
