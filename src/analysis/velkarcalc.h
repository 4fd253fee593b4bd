#pragma once
// velkarcalc: the belt-use wizard's calculator, the base calculator as it is.
#include "analysis/acalcmain.h"

class velkarcalc : public acalcmain {
public:
    using acalcmain::acalcmain;
};
