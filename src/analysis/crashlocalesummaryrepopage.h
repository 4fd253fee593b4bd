#pragma once
// crashlocalesummaryrepopage: the last page of the crash-cost wizard in a run over several
// states. It shows no figures: "Next State" goes on to the first chosen state not worked on yet
// (offered only while there is one), "Return to Region Selection" goes back to the state page,
// which keeps the states and what was worked out for them (localesummarysteps.h).
#include "analysis/aqvwizardpage.h"
#include "analysis/pagecontrols.h"

namespace rt {
class Cursor;
}

class crashlocalesummaryrepopage : public aqvwizardpage {
    Q_OBJECT
public:
    explicit crashlocalesummaryrepopage(QWidget* parent = nullptr);
    bool Init() override;
    bool AllowAccess() override;

    Q_INVOKABLE void refreshobjects();
    void setenabledobj();
    void setpagedata() {}
    void setnextstate();

    hooked<aqvcommandbutton>* cmdNextState = nullptr;
    hooked<aqvcommandbutton>* cmdFirstPage = nullptr;

private:
    rt::Cursor* multistate() const;
    // The nIndex of the next state to work on; 0 when there is none.
    int nextstate() const;
};
