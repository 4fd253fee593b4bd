#pragma once
// cwizardpage: one page of a wizard (cWizardForm, where the model is described). A page decides
// for itself whether it may be left (AllowNext before Next, Finish and a jump; AllowPrior before
// Previous) and entered (AllowAccess); the bases answer true and do nothing else. A page that
// refuses tells the user why itself; the form then changes nothing.
//
// A page is hidden when it is made and sits at the form's top-left corner; only the current page
// of a wizard is shown. csetfocusobject names, as a path from the form, the control that takes
// the focus whenever the page is shown; empty means the form's Next button.
#include "core/basecontrols/ccontainerwidget.h"

class cWizardForm;

class cwizardpage : public ccontainerwidget {
    Q_OBJECT
    Q_PROPERTY(QString csetfocusobject MEMBER csetfocusobject)
public:
    explicit cwizardpage(QWidget* parent = nullptr);

    virtual bool AllowNext() { return true; }
    virtual bool AllowPrior() { return true; }
    virtual bool AllowAccess() { return true; }

    // The wizard the page is on; null while it is on none.
    cWizardForm* wizard() const;

    QString csetfocusobject;
};
