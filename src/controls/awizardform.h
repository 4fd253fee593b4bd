#pragma once
// aWizardForm: the housing layer's wizard form: cWizardForm captioned "aWizardForm", with the
// Cancel picture of the common graphics (installed in the program's graphics folder).
#include "controls/cwizardform.h"

class aWizardForm : public cWizardForm {
    Q_OBJECT
public:
    explicit aWizardForm(QWidget* parent = nullptr);
};
