#pragma once
// csmallcalander: the month calendar in a smaller layout, with the members and the behaviour of
// ccalander. A calendar button whose lsmallcalander is set drops this one (oCalanderSmall).
#include "controls/ccalander.h"

class csmallcalander : public ccalander {
    Q_OBJECT
public:
    explicit csmallcalander(QWidget* parent = nullptr);
};
