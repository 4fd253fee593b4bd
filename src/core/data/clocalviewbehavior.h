#pragma once
// clocalviewbehavior: the data behaviours of a local view; the same operations as cviewbehavior.
//
//   clocalviewbehavior b;  b.next();   // 0, -2 or -3, as cdatabehavior answers
#include "core/data/cviewbehavior.h"

class clocalviewbehavior : public cviewbehavior {
    Q_OBJECT
public:
    using cviewbehavior::cviewbehavior;
};
