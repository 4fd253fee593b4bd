#pragma once
// rt::ui::FocusCoordinator: decides every move of the focus between the controls of a window
// the run time's way (see ControlEventHandler for the order of When, Valid, LostFocus and
// GotFocus).
//
// Qt moves the focus first and tells afterwards, so the coordinator watches every FocusIn of the
// program. It keeps, per window, the control that holds the focus in the run time's sense; when
// Qt's focus lands somewhere else in that window it runs the events of the move and either
// accepts the move, passes on to a later control (a refusing When on the keyboard), or gives the
// focus back to the control that had it (a refusing Valid, or a refusing When on the mouse or
// from code), swallowing the FocusIn of the refused widget so that it never shows the focus.
// Moves to another window, and back, change nothing. The first adapter installs it.
//
// While a move runs, Qt is still delivering the focus to the widget it chose, so that widget
// and its window must outlive the move: controls end themselves through releaseWidget(), which
// takes a widget out of its container at once and destroys it when the move is over.
#include <QHash>
#include <QObject>
#include <QPointer>

class QWidget;

namespace rt::ui {

class ControlEventAdapter;

class FocusCoordinator : public QObject {
    Q_OBJECT
public:
    static FocusCoordinator& instance();

    // The control holding the focus in the run time's sense in that window; nullptr when none.
    QWidget* focusedControl(const QWidget* window) const;
    // The next (or previous) widget after `from` that Tab would reach, in from's window.
    static QWidget* nextInTabOrder(QWidget* from, bool forward);
    // True while the events of a move run.
    bool isMoving() const { return m_busy; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FocusCoordinator();
    // The control a focus widget belongs to: itself or its nearest ancestor with an adapter in
    // the same window; the widget itself when none has one.
    static QWidget* controlOf(QWidget* widget);
    // Runs the move to `target`; true when Qt's FocusIn of `target` must be swallowed.
    bool move(QWidget* target, int reason);
    QWidget* passOverRefusing(QWidget* target, QWidget* previous, bool forward);
    void giveBack(QWidget* previous, QWidget* refused);
    void settle(QWidget* window, QWidget* control);

    QHash<const QWidget*, QPointer<QWidget>> m_focused; // window -> control
    bool m_busy = false;
};

// Ends a control: at once, or, while a move of the focus runs, hidden and out of its container
// at once and destroyed when the event loop next runs.
void releaseWidget(QWidget* widget);

} // namespace rt::ui
