#include "controls/aselectedobjcursor.h"

#include "core/app/picturefile.h"
#include "platform/object/classregistry.h"
#include "platform/object/procedureregistry.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QStyle>

namespace {
const rt::ClassRegistration registration("controls", "aselectedobjcursor", "cimage",
                                         [] { return new aselectedobjcursor; });

const bool procedure = [] {
    rt::ProcedureRegistry::instance().add(
        QStringLiteral("qvproc"), QStringLiteral("commsetcursor"),
        [](const QList<QObject*>& objects, const QList<rt::Value>&) {
            if (objects.size() >= 2)
                commsetcursor(qobject_cast<QWidget*>(objects[0]), qobject_cast<QWidget*>(objects[1]));
            return rt::Value(true);
        });
    return true;
}();
} // namespace

aselectedobjcursor::aselectedobjcursor(QWidget* parent) : cimage(parent) {
    // Named from the class library's folder, as every picture a class names.
    setPicture(pictureFile(QStringLiteral("..\\graphics\\selcursor.bmp")));
    setFixedSize(16, 16);
    setScaledContents(true);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    // The arrow's own extent within the picture's clear border.
    const QImage arrow = pixmap().toImage().scaled(size()).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < arrow.height(); ++y)
        for (int x = 0; x < arrow.width(); ++x)
            if (qAlpha(arrow.pixel(x, y)) > 0) m_ink |= QRect(x, y, 1, 1);
    if (m_ink.isEmpty()) m_ink = rect();
}

namespace {

// A control whose parts are its own business (a list's scroll bars, a spinner's arrows).
bool compound(const QWidget* w) {
    return qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QComboBox*>(w);
}

// What a widget shows, in the coordinates of `holder`: a label its text, a compound control and a
// widget holding no other shown widget the whole of it; a container and a picture (what the
// controls stand on) nothing the marker could hide.
QRect inkOf(const QWidget* w, const QWidget* holder) {
    const QPoint at = w->mapTo(holder, QPoint(0, 0));
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->text().isEmpty()) return QRect(); // a picture the controls stand on
        return label->style()
            ->itemTextRect(label->fontMetrics(), label->contentsRect(), int(label->alignment()),
                           label->isEnabled(), label->text())
            .translated(at);
    }
    if (!compound(w))
        for (const QObject* child : w->children())
            if (const auto* c = qobject_cast<const QWidget*>(child); c && !c->isWindow() && c->isVisibleTo(w))
                return QRect();
    return QRect(at, w->size());
}

// Inside the holder, over nothing else it shows but the control itself.
bool freeAt(const QRect& place, QWidget* holder, const QWidget* marker, const QWidget* control) {
    if (!holder->rect().contains(place)) return false;
    for (const QWidget* w : holder->findChildren<QWidget*>()) {
        if (w == marker || w->isWindow() || !w->isVisibleTo(holder)) continue;
        if (w == control || control->isAncestorOf(w) || w->isAncestorOf(control)) continue;
        bool inCompound = false;
        for (const QWidget* up = w->parentWidget(); up && up != holder && !inCompound; up = up->parentWidget())
            inCompound = compound(up);
        if (!inCompound && inkOf(w, holder).intersects(place)) return false;
    }
    return true;
}

// The part of the control that holds the focus (an option of a group), else the control.
QWidget* focusedPart(QWidget* control) {
    QWidget* focus = QApplication::focusWidget();
    return focus && control->isAncestorOf(focus) ? focus : control;
}

} // namespace

void commsetcursor(QWidget* control, QWidget* form) {
    if (!control || !form) return;
    auto* marker = form->findChild<aselectedobjcursor*>(QStringLiteral("imgCursor"));
    if (!marker || marker == control || !control->parentWidget()) return;
    QWidget* part = focusedPart(control);
    const QRect ink = marker->ink();
    // Left of the control where that is free, else right of it: in the control's container, else
    // in the containers around it up to the form. Where no place is free the marker stays away
    // rather than cover another control.
    for (QWidget* holder = control->parentWidget(); holder; holder = holder->parentWidget()) {
        const QRect box(control->mapTo(holder, QPoint(0, 0)), control->size());
        const int middle = part->mapTo(holder, part->rect().center()).y();
        for (const int left : {box.left() - 2 - ink.width(), box.left() - ink.width(), box.right() + 3,
                               box.right() + 1}) {
            const QRect place(QPoint(left, middle - ink.height() / 2), ink.size());
            if (!freeAt(place, holder, marker, control)) continue;
            if (marker->parentWidget() != holder) marker->setParent(holder);
            marker->move(place.topLeft() - ink.topLeft());
            marker->show();
            marker->raise();
            return;
        }
        if (holder == form || holder->isWindow()) break;
    }
    marker->hide();
}

void commsetcursor(QWidget* control) {
    if (control) commsetcursor(control, control->window());
}
