#pragma once
// ReferenceViewCursor: the cursor of one view of the reference database, as the wizards' data
// environments hold it.
//
// Every reference view has a cursor class of its own, registered under the view's name in the
// module ANALYSIS with CDynamicViewCursor as its parent: a read-only view cursor opened without
// data, under the alias of the view's name, on "l" + the name with local data. Its rows come with
// the callers' requery, once they have set the year vp_nyear and, where the view takes them, the
// state vp_cstate and the cost year vp_ncostyear.
//
//   env.aCursors = {"v_Fats"};   // member ov_Fats: Alias "v_Fats", CursorSource "lv_Fats"
//   session.cursor("v_Fats")->requery(params);   // the state's row, the pointer on it
#include "core/data/cdynamicviewcursor.h"

class ReferenceViewCursor : public CDynamicViewCursor {
    Q_OBJECT
public:
    explicit ReferenceViewCursor(const QString& view, QObject* parent = nullptr);
};
