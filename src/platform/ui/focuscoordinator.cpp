#include "platform/ui/focuscoordinator.h"

#include "platform/ui/controleventadapter.h"

#include <QApplication>
#include <QFocusEvent>
#include <QSet>
#include <QWidget>

namespace rt::ui {
namespace {

// Marks the coordinator busy while it moves the focus itself, so that the FocusIn events of its
// own moves are not taken for new moves.
class BusyScope {
public:
    explicit BusyScope(bool& busy) : m_busy(busy), m_was(busy) { m_busy = true; }
    ~BusyScope() { m_busy = m_was; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& m_busy;
    bool m_was;
};

} // namespace

FocusCoordinator& FocusCoordinator::instance() {
    static QPointer<FocusCoordinator> coordinator;
    if (!coordinator) {
        coordinator = new FocusCoordinator;
        coordinator->setParent(qApp);
        qApp->installEventFilter(coordinator);
    }
    return *coordinator;
}

FocusCoordinator::FocusCoordinator() = default;

QWidget* FocusCoordinator::focusedControl(const QWidget* window) const {
    return m_focused.value(window);
}

QWidget* FocusCoordinator::nextInTabOrder(QWidget* from, bool forward) {
    QWidget* w = from;
    for (int guard = 0; guard < 100000; ++guard) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == from) return nullptr;
        if (w->window() != from->window() || from->isAncestorOf(w) || w->focusProxy()) continue;
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isEnabled() && w->isVisible())
            return w;
    }
    return nullptr;
}

QWidget* FocusCoordinator::controlOf(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (ControlEventAdapter::of(w)) return w;
        if (w->isWindow()) break;
    }
    return widget;
}

bool FocusCoordinator::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::FocusIn || m_busy || !watched->isWidgetType()) return false;
    return move(static_cast<QWidget*>(watched), static_cast<QFocusEvent*>(event)->reason());
}

bool FocusCoordinator::move(QWidget* target, int reason) {
    QWidget* window = target->window();
    QPointer<QWidget> control = controlOf(target);
    QPointer<QWidget> previous = m_focused.value(window);
    if (control == previous) return false;
    // An event may close the window or release a control; what left the window takes no
    // further part, and the focus goes on from wherever Qt then put it.
    const QPointer<QWidget> targetAlive = target;
    const auto gone = [window](const QWidget* w) { return !w || w->window() != window || !w->isVisible(); };

    bool swallow = false;
    {
        BusyScope busy(m_busy);
        ControlEventAdapter* to = ControlEventAdapter::of(control);
        // The first control of a window is found the way Tab finds one.
        const bool keyboard = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                              (!previous && reason != Qt::MouseFocusReason);
        const bool forward = reason != Qt::BacktabFocusReason;

        if (!keyboard && to && !to->raiseWhen()) {
            if (targetAlive) giveBack(previous, target);
            return true;
        }
        ControlEventAdapter* from = ControlEventAdapter::of(previous);
        if (from && !from->raiseValid()) {
            if (targetAlive) giveBack(previous, target);
            return true;
        }
        if (from && previous) from->raiseLostFocus();
        m_focused.remove(window);
        swallow = true;
        if (!gone(target) && !gone(control)) {
            QWidget* landing =
                keyboard && to ? passOverRefusing(control, previous, forward) : control.data();
            if (!landing) {
                target->clearFocus();
                return true;
            }
            settle(window, landing);
            swallow = landing != control;
            if (swallow) landing->setFocus(Qt::FocusReason(reason));
            if (ControlEventAdapter* got = ControlEventAdapter::of(landing)) got->raiseGotFocus();
        }
    }
    // GotFocus may have sent the focus on from code: that is a move of its own.
    // A focus that stays on a hidden widget settles nowhere; following it again would not end.
    QWidget* now = QApplication::focusWidget();
    if (now && now->window() == window && now->isVisible() &&
        controlOf(now) != m_focused.value(window)) {
        move(now, Qt::OtherFocusReason);
        return true;
    }
    return swallow || !targetAlive || now != target;
}

QWidget* FocusCoordinator::passOverRefusing(QWidget* target, QWidget* previous, bool forward) {
    QSet<QWidget*> asked;
    for (QWidget* candidate = target; candidate && !asked.contains(candidate);) {
        // Round the whole window and back: the control that had the focus takes it again.
        if (candidate == previous) return previous;
        ControlEventAdapter* adapter = ControlEventAdapter::of(candidate);
        if (!adapter || adapter->raiseWhen()) return candidate;
        asked.insert(candidate);
        QWidget* next = nextInTabOrder(candidate, forward);
        candidate = next ? controlOf(next) : nullptr;
    }
    return nullptr;
}

void FocusCoordinator::giveBack(QWidget* previous, QWidget* refused) {
    if (previous)
        previous->setFocus(Qt::OtherFocusReason);
    else
        refused->clearFocus();
}

void releaseWidget(QWidget* widget) {
    if (!FocusCoordinator::instance().isMoving()) {
        delete widget;
        return;
    }
    widget->hide();
    widget->setParent(nullptr);
    widget->deleteLater();
}

void FocusCoordinator::settle(QWidget* window, QWidget* control) { m_focused.insert(window, control); }

} // namespace rt::ui
