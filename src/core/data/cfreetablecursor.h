#pragma once
// CFreeTableCursor: a cursor of a data environment on a free table (a .dbf file named by
// CursorSource, a Windows path resolved as rt::fs::resolve does), rather than on a table of the
// environment's database: it looks up no database. Its alias defaults to the file's base name;
// it opens with its rows, writable, unbuffered unless the form sets BufferModeOverride. It is not
// a CCursor by name (its parent class is the run time's cursor), though the environment opens and
// closes it as it does its other cursors. CFreeTableCursor itself is abstract.
//
//   class ErrorLog : public CFreeTableCursor { ... CursorSource = "Errors.dbf"; };  // alias Errors
#include "core/data/ccursor.h"

class CFreeTableCursor : public CCursor {
    Q_OBJECT
public:
    explicit CFreeTableCursor(QObject* parent = nullptr);

    bool Init(CDataEnvironment* env) override;
    void open(rt::DataSession& session) override;
};
