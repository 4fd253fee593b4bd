#pragma once
// awizardpage: the housing layer's wizard page, cwizardpage as it is; the program's pages and
// the letter wizards' pages derive from it.
#include "controls/cwizardpage.h"

class awizardpage : public cwizardpage {
    Q_OBJECT
public:
    using cwizardpage::cwizardpage;
};
