#pragma once
// CReportDynamicViewCursor: a view cursor for report forms: it opens with its data, and nothing
// can be changed in it (error 111).
//
//   class lv_Summary : public CReportDynamicViewCursor { ... };  // rows at once, read-only
#include "core/data/cdynamicviewcursor.h"

class CReportDynamicViewCursor : public CDynamicViewCursor {
    Q_OBJECT
public:
    using CDynamicViewCursor::CDynamicViewCursor;
    bool Init(CDataEnvironment* env) override;
};
