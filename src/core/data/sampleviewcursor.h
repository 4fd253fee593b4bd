#pragma once
// SampleViewCursor: a dynamic view cursor on the view of a given name, as the sample database's
// view cursor classes are (v_Bugs opens lv_Bugs with local data, under the alias v_Bugs).
//
//   SampleViewCursor c("v_Bugs");   // registered as the class v_Bugs
#include "core/data/cdynamicviewcursor.h"

class SampleViewCursor : public CDynamicViewCursor {
    Q_OBJECT
public:
    explicit SampleViewCursor(const QString& view) { ccursorsource = view; }
};
