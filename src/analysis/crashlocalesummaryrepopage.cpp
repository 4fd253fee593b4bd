#include "analysis/crashlocalesummaryrepopage.h"

#include "analysis/localesummarysteps.h"
#include "platform/object/classregistry.h"

namespace {
const rt::ClassRegistration registration("analysis", "crashlocalesummaryrepopage", "aqvwizardpage",
                                         [] { return new crashlocalesummaryrepopage; });
} // namespace

crashlocalesummaryrepopage::crashlocalesummaryrepopage(QWidget* parent) : aqvwizardpage(parent) {
    resize(560, 200);
    cpagecaption = QStringLiteral("Locale Summary");
    lallowsavepageselections = false;
    // Its help button opens the contents: the page has neither a context id nor a topic.
    cmdNextState = pagecontrols::button(this, QStringLiteral("cmdNextState"), QStringLiteral("Next State"),
                                        40, 60, 200);
    cmdFirstPage = pagecontrols::button(this, QStringLiteral("cmdFirstPage"),
                                        QStringLiteral("Return to Region Selection"), 280, 60, 200);
    cmdNextState->onClick = [this] { setnextstate(); };
    cmdFirstPage->onClick = [this] { gotostatepage(*this); };
}

bool crashlocalesummaryrepopage::Init() {
    csetfocusobject = objectName() + QStringLiteral(".cmdNextState");
    return aqvwizardpage::Init();
}

bool crashlocalesummaryrepopage::AllowAccess() {
    refreshobjects();
    return true;
}

void crashlocalesummaryrepopage::refreshobjects() {
    setenabledobj();
    setpagedata();
}

void crashlocalesummaryrepopage::setenabledobj() { cmdNextState->setEnabled(stateleft(*this)); }

void crashlocalesummaryrepopage::setnextstate() { gotonextstate(*this); }
