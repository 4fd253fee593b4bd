/*
 * Fits the general fatalities page to the crash-cost run through a policy of small callbacks; the
 * page class adds nothing but that policy. The callbacks for the total and for leaving the page
 * first cast the calculator, giving 0 or doing nothing when it is of another kind.
 */
#include "analysis/crashfatalitiespage.h"

#include "analysis/drumseycalc.h"
#include "platform/object/classregistry.h"

namespace {

const rt::ClassRegistration registration("analysis", "crashfatalitiespage", "fatalitiespage",
                                         [] { return new crashfatalitiespage; });

FatalitiesPolicy crashpolicy() {
    FatalitiesPolicy p = FatalitiesPolicy::totalfatalities();
    p.statetotal = [](const acalcmain& calc) {
        const auto* crash = dynamic_cast<const drumseycalc*>(&calc);
        return crash ? crash->nstatetotfatalities : 0.0;
    };
    // The state's row of the locality cost view. The calculator has told of a missing one.
    p.hasdefaults = [](const acalcmain& calc) {
        // The cursor's present position decides, so the state's row must have been sought before
        // this is asked.
        return !const_cast<acalcmain&>(calc).cursor(calc.cfatalias).atEnd();
    };
    p.leave = [](acalcmain& calc, bool user) {
        if (auto* crash = dynamic_cast<drumseycalc*>(&calc)) crash->luserfatalities = user;
    };
    return p;
}

} // namespace

crashfatalitiespage::crashfatalitiespage(QWidget* parent) : fatalitiespage(crashpolicy(), parent) {}
