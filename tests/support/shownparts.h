#pragma once
// What a window shows the user, control by control, for tests of where things stand on it.
//
// shownControls(window) lists the controls the window means to show: not hidden, not a part the
// program put out of sight on purpose (a container moved away and switched off); a container
// stands for nothing of its own, only for what it holds; a compound control (a list with its
// scroll bars, a spinner with its arrows, a combo box) is one control. shownPart() is where a
// control shows something, in a window's coordinates: a label its text, any other control the
// whole of it.
//
//   for (const QWidget* c : shownparts::shownControls(form))
//       EXPECT_TRUE(form->rect().contains(shownparts::shownPart(c, form)));
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QList>
#include <QStyle>
#include <QWidget>

namespace shownparts {

inline bool compound(const QWidget* w) {
    return qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QComboBox*>(w);
}

inline QRect shownPart(const QWidget* w, const QWidget* window) {
    const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
    if (const auto* label = qobject_cast<const QLabel*>(w); label && !label->text().isEmpty())
        return label->style()
            ->itemTextRect(label->fontMetrics(), label->contentsRect(), int(label->alignment()),
                           label->isEnabled(), label->text())
            .translated(r.topLeft());
    return r;
}

inline void collect(QWidget* parent, QList<QWidget*>& controls) {
    for (QObject* child : parent->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow() || w->isHidden()) continue;
        if (!w->isEnabled() && !parent->rect().intersects(w->geometry())) continue;
        bool holds = false;
        for (QObject* grandchild : w->children())
            if (auto* g = qobject_cast<QWidget*>(grandchild); g && !g->isWindow() && !g->isHidden()) holds = true;
        if (compound(w) || !holds) controls << w;
        else collect(w, controls);
    }
}

inline QList<QWidget*> shownControls(QWidget* window) {
    QList<QWidget*> controls;
    collect(window, controls);
    return controls;
}

} // namespace shownparts
