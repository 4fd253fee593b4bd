#pragma once
// localesummaryrepopage: the last page of the belt-use and helmet-use wizards when several
// states are analysed: the results of the states analysed so far, in name order, with a TOTAL
// row, "Next State" to the next state not yet analysed and "Return to Region Selection".
//
// A state counts as analysed once its results page has computed its results (lResults of the
// multi-state cursor); a state whose pages were entered but whose results were never reached is
// neither listed nor summed, and Next State still offers it. Next State takes the states in the
// order of the multi-state cursor (the state list's order when the region was chosen).
//
// The summary is rebuilt on every entry: cRegSummary holds the rows shown (the analysed states
// and TOTAL, the sum of the counts and savings, its usage columns 0), cRegSumRepo the rows
// printed (no TOTAL). The print (BeltLocSum) is titled "VELKAR <region> Summary", or
// "Zovave Daz <region> Summary" in the helmet-use wizard.
//
// localesummary:: holds what the crash-cost wizard's two-button page shares: the Next State
// and Return to Region Selection logic over the multi-state cursor.
#include "analysis/aqvwizardpage.h"
#include "analysis/pagecontrols.h"

class QStandardItemModel;
class cgrid;
namespace rt {
class Cursor;
}

namespace localesummary {
// The first row of the multi-state cursor, in its order, whose state is not analysed yet; its
// nIndex, or 0 when every state is analysed.
int nextstateindex(rt::Cursor& multistate);
// The state selection page's number in the wizard.
int statepagenumber(cWizardForm& form);
// Makes entry nIndex of the calculator's state list current and enters the page after the state
// selection page (the fatalities page), which switches the run to that state.
bool gotostate(cWizardForm& form, int index);
} // namespace localesummary

class localesummaryrepopage : public aqvwizardpage {
    Q_OBJECT
public:
    explicit localesummaryrepopage(QWidget* parent = nullptr);

    bool Init() override;
    bool AllowAccess() override;
    bool AllowPrior() override;
    Q_INVOKABLE void refreshobjects();
    void setenabledobj();
    void setpagedata();
    void setnextstate();
    void firstpageclick();
    void printclick();
    // The print's title.
    QString reporttitle() const;
    bool helmet() const;

    hooked<aqvcommandbutton>* cmdNextState = nullptr;
    hooked<aqvcommandbutton>* cmdFirstPage = nullptr;
    hooked<aqvcommandbutton>* cmdPrint = nullptr;
    cgrid* grdLocaleSum = nullptr;

private:
    rt::Cursor* multistate() const;
    void showgrid();
    QStandardItemModel* m_model = nullptr;
};
