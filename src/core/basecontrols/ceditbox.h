#pragma once
// ceditbox: the framework's edit box, a text of several lines (a memo). Enter starts a new
// line; Tab moves on. A read-only box has the read-only look (core/basecontrols/readonlylook.h).
#include "platform/ui/focuscoordinator.h"
#include "platform/ui/controleventadapter.h"
#include "platform/value/value.h"

#include <QPlainTextEdit>

class ceditbox : public QPlainTextEdit, public rt::ui::ControlEventHandler {
    Q_OBJECT
    Q_PROPERTY(double cversion MEMBER cversion)
    Q_PROPERTY(QString ccontrolsource MEMBER ccontrolsource)
    Q_PROPERTY(QString cviewparameter MEMBER cviewparameter)
    Q_PROPERTY(QString ControlSource MEMBER ControlSource)
public:
    explicit ceditbox(QWidget* parent = nullptr);
    virtual bool Init();
    // Ends the control at once; it leaves its container.
    Q_INVOKABLE void release() { rt::ui::releaseWidget(this); }
    rt::ui::ControlEventAdapter& events() { return m_events; }

    rt::Value value() const { return rt::Value::memo(toPlainText()); }
    // Sets the text from code: ProgrammaticChange.
    void setValue(const rt::Value& value);
    Q_INVOKABLE void Refresh();
    void storeValue() override;

    double cversion = 1.01;
    QString ccontrolsource;
    QString cviewparameter;
    QString ControlSource;

protected:
    void changeEvent(QEvent* event) override;

private:
    rt::ui::ControlEventAdapter m_events;
};
