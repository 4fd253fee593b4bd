#pragma once
// LogFileCursor: the cursor class v_logfile of the change-log environment, on the log view
// v_logfile (lv_logfile). It opens without rows, since a save only adds to the log, and is
// buffered by table, so that the rows a save adds stay pending together until the save commits
// them, or reverts them when it fails.
//
// A log row (table LogFile): cid (its key, NEWID), ddate and ctime (when it was saved), cuserid
// (who was logged in), ctable (the view saved), caction ("A" added, "C" changed, "D" deleted),
// ckeyvalue (the key of the saved row), cfield (the field), moldvalue and mnewvalue (the field's
// value as read and as saved, as text).
#include "core/data/cdynamicviewcursor.h"

class LogFileCursor : public CDynamicViewCursor {
    Q_OBJECT
public:
    LogFileCursor();
};
