#pragma once
// The results of the belt-use and helmet-use wizards worked through the calculator by hand, for
// the integration tests to hold the pages' shown results against: the calculator loads the
// state's reference data, and the improvement, the injuries and the savings are worked from its
// arrays the way the results page is specified, with the inputs a test typed.
//
//   const Results expected = velkarbyhand(env.views(), "Ohio", 70, 85);   // every default
#include "pagefixture.h"

#include "analysis/referenceviews.h"

namespace wizardtest {

// The belt-use pages with every default and the current and future observed usage typed.
Results velkarbyhand(ReferenceViews& views, const QString& state, double current, double future);
// The helmet-use pages with a fatality total (typed, or the state's), the state's default helmet
// use and the future use typed for all three outcomes.
Results helmetbyhand(ReferenceViews& views, const QString& state, double fatalities, double future);

} // namespace wizardtest
