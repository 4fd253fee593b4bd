/*
 * Ends a state's turn in a run over several states: one button goes on to the next state, the
 * other back to the page where states are chosen. The page holds no list of its own; it asks the
 * session's multi-state cursor each time, so the button's state and the jump both follow the
 * cursor as it stands. The finding and switching of states is left to the localesummary functions.
 */
#include "analysis/crashlocalesummaryrepopage.h"

#include "analysis/acalcmain.h"
#include "analysis/localesummaryrepopage.h"
#include "controls/cwizardform.h"
#include "platform/data/cursor.h"
#include "platform/data/datasession.h"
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
    cmdFirstPage->onClick = [this] {
        // A page number of 0 means there is no such page, and the wizard then stays where it is.
        if (cWizardForm* form = wizard())
            if (const int state = localesummary::statepagenumber(*form)) form->gopage(state);
    };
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

// Null when the calculator, the wizard or the cursor is missing; nextstate turns that into 0.
rt::Cursor* crashlocalesummaryrepopage::multistate() const {
    acalcmain* calc = calculator();
    cWizardForm* form = wizard();
    return calc && form ? form->datasession().cursor(calc->cmultistatecur) : nullptr;
}

// The next state is looked for without moving the cursor off the state worked on.
int crashlocalesummaryrepopage::nextstate() const {
    rt::Cursor* c = multistate();
    if (!c) return 0;
    // The search may move the cursor, so the record number is noted first and gone back to
    // afterwards; 0 stands for no row to return to.
    const int kept = c->hasCurrentRow() ? c->recNo() : 0;
    const int index = localesummary::nextstateindex(*c);
    if (kept > 0) c->go(kept);
    return index;
}

// An index of 0 covers both no further state and no cursor, and either one greys the button.
void crashlocalesummaryrepopage::setenabledobj() { cmdNextState->setEnabled(nextstate() > 0); }

void crashlocalesummaryrepopage::setnextstate() {
    // The index is looked up again at the click, not remembered from when the button was enabled.
    if (cWizardForm* form = wizard()) localesummary::gotostate(*form, nextstate());
}
