#pragma once
// MainToolbar: the application's own toolbar "Admin Tools": Velkar, Drumsey and Exit, with the
// Zovave Daz button hidden and disabled. The wizards open through DoForm (modal; a wizard the
// user's rights forbid gives "Security restriction !"), Exit runs the application's exit. The
// buttons name no form for the rights (cformname), so the rights never hide them, and each keeps
// lPrevStatus for MainToolBarDisabled / MainToolBarEnabled.
//
//   goApp->showtoolbar();   // oToolbars->add("MainToolbar"): docked or floating where it was
#include "forms/cadmintoolbar.h"

class MainToolbar : public cadmintoolbar {
    Q_OBJECT
public:
    explicit MainToolbar(QWidget* parent = nullptr);
};
