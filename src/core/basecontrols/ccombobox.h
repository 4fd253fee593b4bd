#pragma once
// ccombobox: the framework's combo box, a drop-down list: a value is picked from the rows,
// never typed. Each row has one or more columns; the first is shown, and the value is the text
// of the bound column (BoundColumn, from 1) of the selected row. Init applies the disabled
// colour rule (core/basecontrols/disabledcolour.h) and shows the control source's value.
//
//   box.addRow({"AMERICAN", "mm/dd/yy"});  box.addRow({"GERMAN", "dd.mm.yy"});
//   box.setCurrentIndex(1);  box.value() == "GERMAN";  box.getcolumnvalue(2) == "dd.mm.yy"
#include "platform/ui/focuscoordinator.h"
#include "platform/ui/controleventadapter.h"
#include "platform/value/value.h"

#include <QComboBox>

class ccombobox : public QComboBox, public rt::ui::ControlEventHandler {
    Q_OBJECT
    Q_PROPERTY(double cversion MEMBER cversion)
    Q_PROPERTY(QString ccontrolsource MEMBER ccontrolsource)
    Q_PROPERTY(QString cviewparameter MEMBER cviewparameter)
    Q_PROPERTY(QString ControlSource MEMBER ControlSource)
    Q_PROPERTY(int BoundColumn MEMBER BoundColumn)
public:
    explicit ccombobox(QWidget* parent = nullptr);
    virtual bool Init();
    // Ends the control at once; it leaves its container.
    Q_INVOKABLE void release() { rt::ui::releaseWidget(this); }
    rt::ui::ControlEventAdapter& events() { return m_events; }

    // The value of column tnColumn of the selected row.
    Q_INVOKABLE rt::Value getcolumnvalue(int tnColumn);

    void addRow(const QStringList& columns);
    // The bound column's text of the selected row; the empty text when no row is selected.
    rt::Value value() const;
    // Selects the first row whose bound column equals the value (none when no row does), from
    // code: ProgrammaticChange.
    void setValue(const rt::Value& value);
    Q_INVOKABLE void Refresh();
    void storeValue() override;

    double cversion = 1.01;
    QString ccontrolsource;
    QString cviewparameter;
    QString ControlSource;
    int BoundColumn = 1;

private:
    void select(const rt::Value& value);
    rt::ui::ControlEventAdapter m_events;
};
