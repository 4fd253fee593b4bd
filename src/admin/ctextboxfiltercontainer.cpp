/*
 * Builds the value controls of the typed filter containers and gives them to the base container
 * through addvaluecontrols. Each constructor sets a field type, makes its controls under fixed
 * object names and records the same names in the cobjectname members. The text box container also
 * takes a function that makes a popup for each box, so the date container gets its calendar
 * buttons while the shared constructor is still running.
 */
#include "admin/ctextboxfiltercontainer.h"

#include "admin/cfiltervaluecontrols.h"
#include "controls/ccalbutton.h"
#include "controls/czipcodetextbox.h"
#include "core/basecontrols/clabel.h"
#include "platform/object/classregistry.h"

namespace {

const rt::ClassRegistration registrations[] = {
    {"admin", "ctextboxfiltercontainer", "cfiltercontainer", [] { return new ctextboxfiltercontainer; }},
    {"admin", "ccomboboxfiltercontainer", "cfiltercontainer", [] { return new ccomboboxfiltercontainer; }},
    {"admin", "ccheckboxfiltercontainer", "cfiltercontainer", [] { return new ccheckboxfiltercontainer; }},
    {"admin", "cdateboxfiltercontainer", "ctextboxfiltercontainer", [] { return new cdateboxfiltercontainer; }},
    {"admin", "cphonetextboxfiltercontainer", "ctextboxfiltercontainer",
     [] { return new cphonetextboxfiltercontainer; }},
    {"admin", "cziptextboxfiltercontainer", "ctextboxfiltercontainer",
     [] { return new cziptextboxfiltercontainer; }},
};

// The Qt parent owns the control. The object name has to equal the one stored in cobjectname1 or
// cobjectname2.
template <typename T>
T* makecontrol(QWidget* parent, const char* name) {
    auto* c = new T(parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

// Stands in for "no popup": the null result leaves the popup names unset and goes on to
// addvaluecontrols as it is.
QWidget* noPopup(ctextboxfiltercontainer*, const char*, const char*) { return nullptr; }

// A calendar button beside its box.
QWidget* calendarButton(ctextboxfiltercontainer* container, const char* name, const char* box) {
    auto* b = new ccalbutton(container);
    b->setObjectName(QString::fromLatin1(name));
    // The path starts at the button. Button and box are both children of the container, so
    // "this.Parent.txtValue1" leads from cmdValue1 to its box.
    b->cdatetextbox = QStringLiteral("this.Parent.") + QString::fromLatin1(box);
    return b;
}

} // namespace

ctextboxfiltercontainer::ctextboxfiltercontainer(QWidget* parent) : ctextboxfiltercontainer(parent, noPopup) {}

ctextboxfiltercontainer::ctextboxfiltercontainer(
    QWidget* parent, QWidget* (*popup)(ctextboxfiltercontainer*, const char*, const char*))
    : cfiltercontainer(parent) {
    cfieldtype = QStringLiteral("C");
    txtValue1 = makecontrol<cfiltertextbox>(this, "txtValue1");
    txtValue2 = makecontrol<cfiltertextbox>(this, "txtValue2");
    cobjectname1 = QStringLiteral("txtValue1");
    cobjectname2 = QStringLiteral("txtValue2");
    // A plain function is passed in because a virtual call made in this constructor would not yet
    // reach the subclass.
    QWidget* popup1 = popup(this, "cmdValue1", "txtValue1");
    QWidget* popup2 = popup(this, "cmdValue2", "txtValue2");
    if (popup1) cvalue1popupobject = QStringLiteral("cmdValue1");
    if (popup2) cvalue2popupobject = QStringLiteral("cmdValue2");
    addvaluecontrols(txtValue1, popup1, txtValue2, popup2);
}

ccomboboxfiltercontainer::ccomboboxfiltercontainer(QWidget* parent) : cfiltercontainer(parent) {
    cfieldtype = QStringLiteral("C");
    cboValue1 = makecontrol<cfiltercombobox>(this, "cboValue1");
    cboValue2 = makecontrol<cfiltercombobox>(this, "cboValue2");
    cobjectname1 = QStringLiteral("cboValue1");
    cobjectname2 = QStringLiteral("cboValue2");
    addvaluecontrols(cboValue1, nullptr, cboValue2, nullptr);
}

ccheckboxfiltercontainer::ccheckboxfiltercontainer(QWidget* parent) : cfiltercontainer(parent) {
    cfieldtype = QStringLiteral("L");
    chkValue1 = makecontrol<cfiltercheckbox>(this, "chkValue1");
    cobjectname1 = QStringLiteral("chkValue1");
    // The nulls stand for the second value and the popups; cobjectname2 is left as the base class
    // set it.
    addvaluecontrols(chkValue1, nullptr, nullptr, nullptr);
}

cdateboxfiltercontainer::cdateboxfiltercontainer(QWidget* parent)
    : ctextboxfiltercontainer(parent, calendarButton) {
    // Replaces the "C" set by the text box constructor, which has already run.
    cfieldtype = QStringLiteral("D");
    // The shared constructor keeps the popups by name only, so the typed pointers are found again
    // by the names calendarButton gave them.
    cmdValue1 = findChild<ccalbutton*>(QStringLiteral("cmdValue1"));
    cmdValue2 = findChild<ccalbutton*>(QStringLiteral("cmdValue2"));
}

cphonetextboxfiltercontainer::cphonetextboxfiltercontainer(QWidget* parent) : ctextboxfiltercontainer(parent) {
    // Both bounds as the program's phone box shows and stores a number, so that they compare
    // with each other and with the stored numbers digit for digit.
    cphonetextbox::takephone(txtValue1);
    cphonetextbox::takephone(txtValue2);
    lblFldCaption->setText(QStringLiteral("Phone "));
}

cziptextboxfiltercontainer::cziptextboxfiltercontainer(QWidget* parent) : ctextboxfiltercontainer(parent) {
    txtValue1->setInputMask(QStringLiteral("XXXXX-XXXX"));
    txtValue2->setInputMask(QStringLiteral("XXXXX-XXXX"));
    lblFldCaption->setText(QStringLiteral("Zip "));
}
