/*
 * Lets the user choose between the national PDO rate and a local one, and keeps the calculator in
 * step through the rate box. The box is the single path to the calculator: clearing, refreshing
 * and typing all end in handrate, so the other methods set the box and leave the calculator's rate
 * to it. A change of option clears the box first and refreshes it afterwards, the order option 1
 * needs to end with the national rate.
 */
#include "analysis/crashpdopage.h"

#include "analysis/drumseycalc.h"
#include "platform/object/classregistry.h"
#include "platform/ui/helpshortcut.h"

namespace {
const rt::ClassRegistration registration("analysis", "crashpdopage", "aqvwizardpage",
                                         [] { return new crashpdopage; });
} // namespace

crashpdopage::crashpdopage(QWidget* parent) : aqvwizardpage(parent) {
    resize(560, 300);
    cpagecaption = QStringLiteral("Vehicles in Property Damage Only (PDO) Crashes");
    rt::setHelpContextId(cmdPageHelp, 1578394468);
    pagecontrols::label(this, QStringLiteral("lblHeading"),
                        QStringLiteral("Police Reported PDO Vehicles / Injury Rate"), 20, 20, 400, 22);
    opgPDO = pagecontrols::optiongroup(
        this, QStringLiteral("opgPDO"),
        {QStringLiteral("Default (National Rate)"), QStringLiteral("User Supplied Local Data")}, 1,
        20, 50, 300, 64);
    rt::setHelpContextId(opgPDO, 157839372);
    rt::setHelpContextId(opgPDO->button(1), 1578394371);
    rt::setHelpContextId(opgPDO->button(2), 1578394373);
    pagecontrols::label(this, QStringLiteral("lblPDORate"), QStringLiteral("PDO Rate"), 40, 130, 90, 22);
    txtPDORate = pagecontrols::numberbox(this, QStringLiteral("txtPDORate"), QStringLiteral("99.99"),
                                         140, 130, 80, 1578394468);
    // Set before the hooks below are in place, so building the page leaves the calculator's rate
    // alone.
    txtPDORate->setValue(rt::Value(0.0, 2));
    txtPDORate->setEnabled(false);

    opgPDO->onChange = [this] {
        clearpagedata();
        refreshobjects();
    };
    txtPDORate->onProgrammaticChange = [this] { handrate(); };
    txtPDORate->onValid = [this] {
        handrate();
        return true;
    };
}

bool crashpdopage::Init() {
    csetfocusobject = objectName() + QStringLiteral(".opgPDO.Option1");
    return aqvwizardpage::Init();
}

drumseycalc* crashpdopage::calc() const { return dynamic_cast<drumseycalc*>(calculator()); }

void crashpdopage::handrate() {
    if (drumseycalc* c = calc()) c->npdouserselectedrate = txtPDORate->value().toDouble();
}

bool crashpdopage::AllowAccess() {
    if (lfirsttime) {
        clearpagedata();
        lfirsttime = false;
    }
    refreshobjects();
    return true;
}

bool crashpdopage::AllowNext() {
    // Any option value other than 1 counts as the user's own rate, while the box opens only for
    // exactly 2.
    if (drumseycalc* c = calc()) c->luserpdo = opgPDO->value().toInt() != 1;
    return true;
}

void crashpdopage::refreshobjects() {
    setenabledobj();
    setpagedata();
}

void crashpdopage::setenabledobj() { txtPDORate->setEnabled(opgPDO->value().toInt() == 2); }

void crashpdopage::setpagedata() {
    drumseycalc* c = calc();
    // Under option 2 the box is left alone, so a refresh keeps what the user typed.
    if (c && opgPDO->value().toInt() == 1) txtPDORate->setValue(rt::Value(c->npdonationalrate, 2));
}

void crashpdopage::clearpagedata() { txtPDORate->setValue(rt::Value(0.0, 2)); }
