/*
 * Registers the filter value controls and masked boxes by class name, and implements the combo box
 * that accepts typed text.
 */
#include "admin/cfiltervaluecontrols.h"

#include "platform/object/classregistry.h"

#include <QLineEdit>

namespace {
const rt::ClassRegistration registrations[] = {
    {"admin", "cfiltertextbox", "atextbox", [] { return new cfiltertextbox; }},
    {"admin", "cfiltercombobox", "ccombobox", [] { return new cfiltercombobox; }},
    {"admin", "cfiltercheckbox", "ccheckbox", [] { return new cfiltercheckbox; }},
    {"admin", "azipcodetextbox", "czipcodetextbox", [] { return new azipcodetextbox; }},
    {"admin", "aphonetextbox", "cphonetextbox", [] { return new aphonetextbox; }},
};
} // namespace

cfiltercombobox::cfiltercombobox(QWidget* parent) : ccombobox(parent) {
    setEditable(true);
    // Text the user types is not added to the list on Enter.
    setInsertPolicy(QComboBox::NoInsert);
}

void cfiltercombobox::setshowntext(const QString& text) {
    auto scope = events().programmatic();
    const int row = findText(text);
    if (row >= 0) setCurrentIndex(row);
    // Set even when no row matches, so a value outside the list is still shown.
    setEditText(text);
}
