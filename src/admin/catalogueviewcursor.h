#pragma once
// CatalogueViewCursor: a cursor on one of the rights catalogues of the housing database TARVO
// (v_Menu, v_Bar, v_Pad, v_FormMast, v_FormDetail), the rows of the program's own module: its
// view takes the module code (goApp's cmodule) as vp_cmodule. It is buffered by table, so that
// the working column laccess can hold one user's flags on every row at once until the form
// reverts them; the catalogue views send no updates, so those flags never reach the tables.
//
//   CatalogueViewCursor c("v_FormMast");   // registered as the class v_FormMast
//   // alias v_FormMast on lv_FormMast, parameter vp_cmodule = "QV"
#include "core/data/cdynamicviewcursor.h"

class CatalogueViewCursor : public CDynamicViewCursor {
    Q_OBJECT
public:
    explicit CatalogueViewCursor(const QString& view);
    bool Init(CDataEnvironment* env) override;

    // The module code the catalogues are read for.
    static QString modulecode();
};
