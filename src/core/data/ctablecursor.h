#pragma once
// CTableCursor: a cursor on a table of the environment's database; its alias is the table's
// name. It is not abstract: a CTableCursor with a CursorSource can be created as it is.
//
//   class Tracks : public CTableCursor { ... CursorSource = "Tracks"; };  // alias Tracks
#include "core/data/ccursor.h"

class CTableCursor : public CCursor {
    Q_OBJECT
public:
    using CCursor::CCursor;
    bool Init(CDataEnvironment* env) override;

protected:
    bool opensTable() const override { return true; }
};
