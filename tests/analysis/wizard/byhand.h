#pragma once
// The results of the belt-use, helmet-use and crash-cost wizards worked through the calculator by hand, for
// the integration tests to hold the pages' shown results against: the calculator loads the
// state's reference data, and the improvement, the injuries and the savings are worked from its
// arrays the way the results page is specified, with the inputs a test typed.
//
//   const Results expected = velkarbyhand(env.views(), "Ohio", 70, 85);   // every default
#include "pagefixture.h"

#include "analysis/referenceviews.h"

#include <array>
#include <optional>

namespace wizardtest {

// The belt-use pages with every default and the current and future observed usage typed.
Results velkarbyhand(ReferenceViews& views, const QString& state, double current, double future);
// The helmet-use pages with a fatality total (typed, or the state's), the state's default helmet
// use and the future use typed for all three outcomes.
Results helmetbyhand(ReferenceViews& views, const QString& state, double fatalities, double future);

// The economic cost of the grand-total row by severity (MAIS 1 to 5, Fatal, PDO) and its sum.
struct Costs {
    std::array<double, 7> severity{};
    double total = 0;
};

// What the user gives the pages; what is left out stays at the page's default.
struct Inputs {
    std::optional<double> fatalities;        // "User Supplied Total Fatalities"
    std::optional<std::array<double, 7>> kabco;   // "User KABCO Data", by the translation's ord
    std::optional<double> pdorate;           // "User Supplied Local Data"
};

// The crash costs of a state through the crash-cost pages with those inputs: the injuries from
// their source and the default unreported factors, the fatal and PDO rows from their shares,
// the default unit costs at the state's locale factor, economic cost = unit cost x incidence.
Costs crashbyhand(ReferenceViews& views, const QString& state, const Inputs& in);

} // namespace wizardtest
