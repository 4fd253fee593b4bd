#pragma once
// The crash-cost wizard (DrumseyForm) opened as the program opens it, on a copy of the run tree,
// worked the way a user works its pages (PageFixture): Next until a page, a click on an option,
// typing into a box and leaving it with Tab.
#include "pagefixture.h"

#include "analysis/drumseycalc.h"
#include "analysis/stateselectionpage.h"
#include "analysis/wizardforms.h"

namespace wizardtest {

struct DrumseyFixture : PageFixture {
    static drumseycalc& calc(aqvwizardform& w) { return *dynamic_cast<drumseycalc*>(w.calculator()); }

    // One state chosen on the state page, as the user chooses it; the wizard stays there.
    static void choosestate(aqvwizardform& w, const QString& state) {
        stateselectionpage* page = go<stateselectionpage>(w);
        ASSERT_TRUE(page);
        pickstates(*page->cntSingleStateMoverList, {state});
    }

    // The state chosen, and what the crash fatalities page leaves in the calculator for it, for
    // tests of the pages after them.
    static void workon(aqvwizardform& w, const QString& state) {
        choosestate(w, state);
        drumseycalc& c = calc(w);
        c.cselectedstate = state;
        c.cursor(c.cstatealias).locate(c.cstatefld, state);
        c.getstatefatdata();
    }

    // Next until the page shown is a P; null when Next stops before one.
    template <class P> static P* go(aqvwizardform& w) {
        for (int i = 0; i < 12; ++i) {
            if (auto* p = qobject_cast<P*>(w.currentpageobject())) return p;
            const int before = w.currentpage();
            w.cmdNext->click();
            if (w.currentpage() == before) {
                ADD_FAILURE() << "Next stays on " << w.currentpageobject()->metaObject()->className();
                break;
            }
        }
        return qobject_cast<P*>(w.currentpageobject());
    }

    // Opens the crash-cost wizard, the active window, and runs the script on it.
    void runDrumsey(const std::function<void(DrumseyForm&)>& script) {
        runWizard<DrumseyForm>("DrumseyForm", [&](DrumseyForm& w) {
            activate(w);
            script(w);
        });
    }
};

} // namespace wizardtest
