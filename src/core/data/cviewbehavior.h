#pragma once
// cviewbehavior: the data behaviours of a view; the same operations as cdatabehavior.
//
//   cviewbehavior b;  b.next();   // 0, -2 or -3, as cdatabehavior answers
#include "core/data/cdatabehavior.h"

class cviewbehavior : public cdatabehavior {
    Q_OBJECT
public:
    using cdatabehavior::cdatabehavior;
};
