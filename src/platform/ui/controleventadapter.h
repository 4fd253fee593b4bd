#pragma once
// rt::ui::ControlEventAdapter: turns what Qt tells a widget into the run time's control events
// (see ControlEventHandler for the order) and does the run time's default handling of keys.
//
// Every base control makes one for itself; the adapter is a child of the widget and watches it
// (and any part handed to watch(), such as a grid's viewport). The focus events come from one
// FocusCoordinator for the whole program, which decides each move of the focus.
//
// The control tells the adapter when its value has changed (valueChanged()); code that sets the
// value does it inside programmatic(), a refresh from the control source inside silent():
//
//   ControlEventAdapter events(box, box);
//   connect(box, &QLineEdit::textChanged, [&] { events.valueChanged(); });
//   { auto scope = events.programmatic(); box->setText("x"); }   // ProgrammaticChange
//   user types "y"                                                // KeyPress(121, 0), then
//                                                                 // InteractiveChange
//
// Default handling in a line edit: with an input mask, typed characters, Backspace, Delete and
// paste edit the text the mask's way (InputMask), never Qt's; the format code "!" puts typed
// letters in capitals; a numeric box takes digits, signs, the point and blanks only. Enter
// presses a command button and elsewhere moves on to the next control as Tab does (not in an
// editor of several lines, where it starts a new line). With SET CONFIRM OFF, typing into the
// last position of a mask moves on to the next control as well; with CONFIRM ON (the program's
// setting) or not set, a filled box is left only by Enter, Tab or the mouse.
// With select-on-entry (or the format code "K") the whole text is selected however the focus
// came, the mouse included.
#include "platform/ui/controleventhandler.h"
#include "platform/ui/formatcodes.h"
#include "platform/ui/inputmask.h"

#include <QObject>
#include <QPointer>

class QKeyEvent;
class QLineEdit;
class QWidget;

namespace rt::ui {

class ControlEventAdapter : public QObject {
    Q_OBJECT
public:
    ControlEventAdapter(QWidget* control, ControlEventHandler* handler);
    ~ControlEventAdapter() override;

    // The adapter of a widget, nullptr when it has none.
    static ControlEventAdapter* of(const QWidget* widget);

    QWidget* control() const { return m_control; }
    ControlEventHandler* handler() const { return m_handler; }
    // Watches one more widget that is part of the control for keys and the mouse.
    void watch(QWidget* part);

    void setInputMask(const InputMask& mask) { m_mask = mask; }
    const InputMask& inputMask() const { return m_mask; }
    void setFormat(const QString& format);
    const QString& format() const { return m_formatText; }
    const FormatCodes& formatCodes() const { return m_format; }
    void setNumeric(bool numeric) { m_numeric = numeric; }
    void setSelectOnEntry(bool on) { m_selectOnEntry = on; }
    bool selectOnEntry() const { return m_selectOnEntry || m_format.selectOnEntry; }
    // Whether Enter moves on to the next control (true but for editors of several lines).
    void setEnterMovesOn(bool on) { m_enterMovesOn = on; }

    // True while the control holds the focus in the run time's sense (its GotFocus has run and
    // its LostFocus has not).
    bool hasRuntimeFocus() const;

    // The control's value has changed.
    void valueChanged();
    // Raises Click; buttons call it from their clicked signal, which also covers the keyboard.
    void click();
    // Raises the control's events by hand, for controls that the coordinator drives.
    bool raiseWhen();
    bool raiseValid();
    void raiseGotFocus();
    void raiseLostFocus();

    class ChangeScope {
    public:
        ~ChangeScope();
        ChangeScope(const ChangeScope&) = delete;
        ChangeScope& operator=(const ChangeScope&) = delete;

    private:
        friend class ControlEventAdapter;
        ChangeScope(ControlEventAdapter* adapter, int mode);
        QPointer<ControlEventAdapter> m_adapter;
        int m_previous;
    };
    // Changes made while the scope lives raise ProgrammaticChange.
    [[nodiscard]] ChangeScope programmatic();
    // Changes made while the scope lives raise nothing.
    [[nodiscard]] ChangeScope silent();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum ChangeMode { Interactive, Programmatic, Silent };

    bool keyPress(QObject* watched, QKeyEvent* event);
    bool defaultKey(QObject* watched, QKeyEvent* event);
    bool maskedKey(QLineEdit* edit, QKeyEvent* event);
    bool mouseEvent(QObject* watched, QEvent* event);
    bool clicksAllowed() const;
    QLineEdit* lineEdit() const;

    QWidget* m_control;
    ControlEventHandler* m_handler;
    InputMask m_mask;
    QString m_formatText;
    FormatCodes m_format;
    bool m_numeric = false;
    bool m_selectOnEntry = false;
    bool m_enterMovesOn = true;
    int m_changeMode = Interactive;
};

} // namespace rt::ui
