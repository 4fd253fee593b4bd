#include "controls/asearchtextbox.h"

#include "platform/object/classregistry.h"

namespace {
const rt::ClassRegistration regSearch("controls", "asearchtextbox", "csearchtextbox",
                                      [] { return new asearchtextbox; });
const rt::ClassRegistration regDate("controls", "adatetextbox", "cDateTextBox", [] { return new adatetextbox; });
const rt::ClassRegistration regPopup("controls", "apopupbutton", "cpopupbutton", [] { return new apopupbutton; });
const rt::ClassRegistration regCal("controls", "acalbutton", "ccalbutton", [] { return new acalbutton; });
} // namespace

apopupbutton::apopupbutton(QWidget* parent) : cpopupbutton(parent) {
    setPicture(QStringLiteral("..\\graphics\\popup.bmp"));
}

acalbutton::acalbutton(QWidget* parent) : ccalbutton(parent) {
    setPicture(QStringLiteral("..\\graphics\\calendar.bmp"));
}
