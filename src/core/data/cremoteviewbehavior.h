#pragma once
// cremoteviewbehavior: the data behaviours of a remote view; the same operations as cviewbehavior.
//
//   cremoteviewbehavior b;  b.next();   // 0, -2 or -3, as cdatabehavior answers
#include "core/data/cviewbehavior.h"

class cremoteviewbehavior : public cviewbehavior {
    Q_OBJECT
public:
    using cviewbehavior::cviewbehavior;
};
