#pragma once
// ctextbox: the framework's text box.
//
// It holds a value of the run time's types and shows it through its input mask and format
// codes; what the user types is read back into a value of the same type (a text, a number, a
// date or a logical). Bound to a control source (alias.field or a bare field of the selected
// cursor), Refresh() shows the field and the value goes back into the field when the focus
// leaves after Valid has accepted it, or at once when code sets it.
//
// Init() gives a box without an input mask, bound to a character field, a mask of as many "X"
// as the field is wide: a C(8) field gets "XXXXXXXX". A right click on a box bound to a numeric
// field (currency excluded) while lallowcalculator is true offers the shortcut menu
// "textboxpopup" with one bar, "Calculator", between two separators; choosing it runs the
// application's calculator and the box takes the calculator's result as its value; a calculator
// closed without a result leaves the value as it was.
//
//   ctextbox box(form);
//   box.setControlSource("v_person.cname");   // C(8)
//   box.Init();                               // InputMask() == "XXXXXXXX"
//
// A read-only box has the read-only look (core/basecontrols/readonlylook.h): the window's
// colour behind a text in the normal colour.
#include "platform/ui/focuscoordinator.h"
#include "platform/ui/controleventadapter.h"
#include "platform/value/value.h"

#include <QLineEdit>

class ctextbox : public QLineEdit, public rt::ui::ControlEventHandler {
    Q_OBJECT
    Q_PROPERTY(double cversion MEMBER cversion)
    Q_PROPERTY(QString ccontrolsource MEMBER ccontrolsource)
    Q_PROPERTY(QString cviewparameter MEMBER cviewparameter)
    Q_PROPERTY(bool lallowcalculator MEMBER lallowcalculator)
    Q_PROPERTY(QString ControlSource READ ControlSource WRITE setControlSource)
    Q_PROPERTY(QString InputMask READ InputMask WRITE setInputMask)
    Q_PROPERTY(QString Format READ Format WRITE setFormat)
    Q_PROPERTY(bool SelectOnEntry READ SelectOnEntry WRITE setSelectOnEntry)
public:
    explicit ctextbox(QWidget* parent = nullptr);

    virtual bool Init();
    // Ends the control at once; it leaves its container.
    Q_INVOKABLE void release() { rt::ui::releaseWidget(this); }
    // Shows the control source's value again; no change event.
    Q_INVOKABLE void Refresh();

    rt::Value value() const;
    // Sets the value from code: ProgrammaticChange, and the control source takes it.
    void setValue(const rt::Value& value);

    QString ControlSource() const { return m_controlSource; }
    void setControlSource(const QString& source) { m_controlSource = source; }
    QString InputMask() const { return m_events.inputMask().text(); }
    void setInputMask(const QString& mask);
    QString Format() const { return m_events.format(); }
    void setFormat(const QString& format);
    bool SelectOnEntry() const { return m_selectOnEntry; }
    void setSelectOnEntry(bool on);

    rt::ui::ControlEventAdapter& events() { return m_events; }

    void RightClick() override;
    void storeValue() override;

    double cversion = 1.01;
    QString ccontrolsource;
    QString cviewparameter;
    bool lallowcalculator = true;

protected:
    void changeEvent(QEvent* event) override;

private:
    bool calculatorOffered() const;
    void show(const rt::Value& value);
    rt::Value parsed() const;

    rt::ui::ControlEventAdapter m_events;
    QString m_controlSource;
    bool m_selectOnEntry = true;
    rt::Value m_value = rt::Value(QString());
    QString m_shown; // the text show() wrote for m_value
};
