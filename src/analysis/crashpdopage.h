#pragma once
// crashpdopage: the crash-cost wizard's page of vehicles in property-damage-only (PDO) crashes.
// It fixes one number, the police-reported PDO vehicles per police-reported injury or fatality:
// the national rate of the reference data (option 1, "Default (National Rate)") or a local rate
// the user types (option 2, "User Supplied Local Data").
//
// The rate box always hands what it shows to the calculator's npdouserselectedrate, whether
// the page set it, the user typed it (on leaving the box) or the selections restored it. Under
// option 1 every refresh puts the national rate back; choosing either option clears the rate to
// 0 first, and the first entry of the wizard does the same. Next never refuses; it records
// whether the rate is the user's (luserpdo), which tags the PDO row of the input summary.
//
//   page.AllowAccess();         // first entry: 0, then the national rate, say 2.722
//   choose option 2, type 4.5   // npdouserselectedrate 4.5
//   page.AllowNext();           // luserpdo true
#include "analysis/aqvwizardpage.h"
#include "analysis/pagecontrols.h"

class drumseycalc;

class crashpdopage : public aqvwizardpage {
    Q_OBJECT
    // A restored selections file marks the page as entered, so that its first entry keeps the
    // restored rate instead of clearing it.
    Q_PROPERTY(bool lfirsttime MEMBER lfirsttime)
public:
    explicit crashpdopage(QWidget* parent = nullptr);
    bool Init() override;
    bool AllowAccess() override;
    bool AllowNext() override;

    Q_INVOKABLE void refreshobjects();
    void setenabledobj();
    void setpagedata();
    void clearpagedata();

    bool lfirsttime = true;
    hooked<aqvoptiongroup>* opgPDO = nullptr;
    hooked<aqvtextbox>* txtPDORate = nullptr;

private:
    drumseycalc* calc() const;
    void handrate();
};
