#include "core/basecontrols/disabledcolour.h"

#include <QPalette>
#include <QWidget>

void applyDisabledColour(QWidget* control) {
    const QWidget* parent = control->parentWidget();
    if (!parent) return;
    // A colour of its own: set on the parent itself, not inherited from the application's.
    const QPalette::ColorRole role = parent->backgroundRole();
    if (!parent->testAttribute(Qt::WA_SetPalette) ||
        !parent->palette().isBrushSet(QPalette::Active, role))
        return;
    const QColor colour = parent->palette().color(QPalette::Active, role);
    QPalette palette = control->palette();
    for (const QPalette::ColorRole r : {QPalette::Window, QPalette::Base, QPalette::Button})
        palette.setColor(QPalette::Disabled, r, colour);
    control->setPalette(palette);
    control->setAutoFillBackground(true);
}
