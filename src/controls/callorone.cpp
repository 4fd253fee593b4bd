/*
 * Builds the all-or-one pickers on a shared base that owns the tick box and knows the value
 * control only as a plain widget. Each derived constructor creates its control, hands it to
 * setvaluecontrol and lays out the row. A toggle calls the virtual refreshvalue, so the derived
 * class refreshes its control before the base sets the enabled state. RowSource has to be set
 * before Init, which reads the rows once.
 */
#include "controls/callorone.h"

#include "forms/formcall.h"
#include "platform/data/cursor.h"
#include "platform/data/datasession.h"
#include "platform/object/classregistry.h"
#include "platform/value/textcompare.h"

#include <QHBoxLayout>

namespace {

const rt::ClassRegistration regCombo("controls", "callorone", "ccontainer", [] { return new callorone; });
const rt::ClassRegistration regText("controls", "calloronetextbox", "ccontainer",
                                    [] { return new calloronetextbox; });
const rt::ClassRegistration regFilter("controls", "crepfilt", "ccontainer", [] { return new crepfilt; });

} // namespace

allorone::allorone(QWidget* parent) : ccontainerwidget(parent) {
    chkALL = new cCheckBox(this);
    chkALL->setObjectName(QStringLiteral("chkALL"));
    chkALL->setText(QStringLiteral("ALL"));
    connect(chkALL, &QCheckBox::toggled, this, [this] { refreshvalue(); });
}

bool allorone::all() const { return chkALL->isChecked(); }

void allorone::refreshvalue() {
    // The pointer is null until a derived constructor has named its control.
    if (m_value) m_value->setEnabled(!all());
}

callorone::callorone(QWidget* parent) : allorone(parent) {
    cboValue = new acombobox(this);
    setvaluecontrol(cboValue);
    cboValue->setObjectName(QStringLiteral("cboValue"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(cboValue, 1);
    row->addWidget(chkALL);
}

bool callorone::Init() {
    // Emptied first, so that a repeated Init does not list the rows twice; a RowSource that is
    // blank or not open leaves the list empty.
    cboValue->clear();
    const rt::Cursor* rows = datasessionof(window()).cursor(RowSource.trimmed());
    if (!RowSource.trimmed().isEmpty() && rows) {
        for (int recNo : rows->visibleRecNos()) {
            QStringList columns;
            for (int field = 0; field < rows->fields().size(); ++field)
                columns << rt::trimBlanks(rows->valueAt(recNo, field).toString());
            cboValue->addRow(columns);
        }
    }
    cboValue->Init();
    refreshvalue();
    return true;
}

void callorone::refreshvalue() {
    cboValue->Refresh();
    // Called after Refresh so that the tick has the last word on whether the control is enabled.
    allorone::refreshvalue();
}

calloronetextbox::calloronetextbox(QWidget* parent) : allorone(parent) {
    txtValue = new atextbox(this);
    setvaluecontrol(txtValue);
    txtValue->setObjectName(QStringLiteral("txtValue"));
    lblValue = new aLabel(this);
    lblValue->setObjectName(QStringLiteral("lblValue"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(lblValue);
    row->addWidget(txtValue, 1);
    row->addWidget(chkALL);
}

void calloronetextbox::refreshvalue() {
    txtValue->Refresh();
    allorone::refreshvalue();
}

crepfilt::crepfilt(QWidget* parent) : ccontainerwidget(parent) {
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    // An explicitly hidden child does not appear with its parent; the holder has to show it.
    hide();
}
