/*
 * Gives two text boxes their format and input mask when they are made.
 */
#include "controls/czipcodetextbox.h"

#include "platform/object/classregistry.h"

namespace {
const rt::ClassRegistration zip("controls", "czipcodetextbox", "ctextbox", [] { return new czipcodetextbox; });
const rt::ClassRegistration phone("controls", "cphonetextbox", "ctextbox", [] { return new cphonetextbox; });
} // namespace

czipcodetextbox::czipcodetextbox(QWidget* parent) : ctextbox(parent) {
    setFormat(QStringLiteral("KR"));
    setInputMask(QStringLiteral("XXXXX-XXXX"));
}

cphonetextbox::cphonetextbox(QWidget* parent) : ctextbox(parent) { takephone(this); }

// Works on any ctextbox, not just on this class, so a box of another class can take the same mask.
// The box must not be null.
void cphonetextbox::takephone(ctextbox* box) {
    box->setFormat(QStringLiteral("KR"));
    box->setInputMask(QStringLiteral("(999) 999-9999"));
}
