#include "core/basecontrols/readonlylook.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

void applyReadOnlyLook(QWidget* box, bool readOnly) {
    // What the box would show without a look of its own: its container's colours.
    const QPalette inherited = box->parentWidget() ? box->parentWidget()->palette() : QApplication::palette(box);
    QPalette palette = box->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        const QPalette::ColorRole from = readOnly ? QPalette::Window : QPalette::Base;
        palette.setBrush(group, QPalette::Base, inherited.brush(group, from));
    }
    box->setPalette(palette);
}
