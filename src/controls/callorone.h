#pragma once
// The all-or-one pickers: a value control beside a tick box "ALL", for a filter that takes one
// value or every value. Each change of the tick refreshes the value control, which is enabled
// exactly while "ALL" is not ticked; "ALL" starts unticked.
//
//   callorone       combo box cboValue over the rows of the alias RowSource (every field of a row
//                   one column) and chkALL
//   calloronetextbox  label lblValue, text box txtValue and chkALL
//
//   picker.RowSource = "v_states"; picker.Init();   // cboValue lists the states, enabled
//   the user ticks ALL                              // cboValue disabled; unticked: enabled again
//
// crepfilt: a hidden frame with a border of one pixel, for a report's filter controls.
#include "controls/housingcontrols.h"
#include "core/basecontrols/ccheckbox.h"
#include "core/basecontrols/ccontainerwidget.h"

class allorone : public ccontainerwidget {
    Q_OBJECT
public:
    // Shows the value control again and enables it unless "ALL" is ticked.
    virtual void refreshvalue();
    bool all() const;

    cCheckBox* chkALL = nullptr;

protected:
    explicit allorone(QWidget* parent);
    // The control that "ALL" turns off.
    void setvaluecontrol(QWidget* value) { m_value = value; }

private:
    QWidget* m_value = nullptr;
};

class callorone : public allorone {
    Q_OBJECT
    Q_PROPERTY(QString RowSource MEMBER RowSource)
public:
    explicit callorone(QWidget* parent = nullptr);
    bool Init() override;
    void refreshvalue() override;

    acombobox* cboValue = nullptr;
    QString RowSource;
};

class calloronetextbox : public allorone {
    Q_OBJECT
public:
    explicit calloronetextbox(QWidget* parent = nullptr);
    void refreshvalue() override;

    aLabel* lblValue = nullptr;
    atextbox* txtValue = nullptr;
};

class crepfilt : public ccontainerwidget {
    Q_OBJECT
public:
    explicit crepfilt(QWidget* parent = nullptr);
};
