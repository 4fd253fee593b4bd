#pragma once
// CDynamicViewCursor: a cursor on a view of the environment's database, opened without data (its
// rows come with the first requery). The concrete class bears the view's name: with local data
// it opens the view "l" + name, with remote data "r" + name, and its alias is the bare name in
// both cases, so forms use one alias whichever data is in use.
//
//   v_Bugs (ccursorsource "v_Bugs"): local -> CursorSource "lv_Bugs", Alias "v_Bugs"
#include "core/data/ccursor.h"

class CDynamicViewCursor : public CCursor {
    Q_OBJECT
public:
    using CCursor::CCursor;
    bool Init(CDataEnvironment* env) override;

protected:
    QString ccursorsource;
    bool luselocaldata = true;
};
