#pragma once
// crashfatalitiespage: the crash-cost wizard's fatalities page, the total-only form of the
// fatalities page (fatalitiespage): the state's fatality total of the locality cost view with
// the base year 2003 ("Use Default Data"), or a total and a year the user types ("User
// Supplied Total Fatalities"). Entering it switches the run to the state and loads its PDO
// statistics with its fatalities (drumseycalc::getstatefatdata, which also tells of a state the
// locality cost view does not hold: the page then asks for the user's figures). Leaving it
// records whether the fatalities are the user's (luserfatalities).
#include "analysis/fatalitiespage.h"

class crashfatalitiespage : public fatalitiespage {
    Q_OBJECT
public:
    explicit crashfatalitiespage(QWidget* parent = nullptr);
};
