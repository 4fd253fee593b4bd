#pragma once
// ReferenceViews: where a calculator gets the rows of the reference database's views.
//
// The calculators know the views only by name and by the parameters they set before a view is
// re-run: the year vp_nyear always, the state vp_cstate where the view takes a state, the cost
// year vp_ncostyear for the unit costs. requery() runs the view with those parameters and gives
// its rows in view order; a view that returns nothing gives an empty list. The views of the
// reference database plug in here; so does any other source of the same rows.
//
//   ViewParameters p;
//   p.vp_nyear = 2003;
//   p.vp_cstate = "Ohio";
//   ReferenceRows rows = views.requery("v_Fats", p); // Ohio's fatalities row, or none
#include "analysis/referencerow.h"

#include <QString>
#include <optional>

struct ViewParameters {
    int vp_nyear = 0;
    std::optional<QString> vp_cstate;  // set only for a view that takes a state
    std::optional<int> vp_ncostyear;   // set only for the unit-cost views
};

class ReferenceViews {
public:
    virtual ~ReferenceViews() = default;
    virtual ReferenceRows requery(const QString& view, const ViewParameters& parameters) = 0;
};
