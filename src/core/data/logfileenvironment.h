#pragma once
// LogFileEnvironment: the change-log environment that every form's loader makes while the change
// log is kept. It opens one cursor, v_logfile, on the log database LOGFILE (DATA\LOGFILE.DBC in
// the run tree, found through the local database locations of the settings like any other
// database), empty and buffered by table: a save appends a row per changed field of its cursors
// and commits them all in the transaction of its own commit.
//
// The log is always the local database, whichever data the forms use: a log row belongs to the
// installation that made the change.
//
//   LogFileEnvironment env;  env.Init();   // the session has v_logfile open on lv_logfile
//   makefilechangeslog("v_Bugs", "v_Bugs");  // v_logfile's pending rows describe v_Bugs' changes
#include "core/data/cdataenvironment.h"

class LogFileEnvironment : public CDataEnvironment {
    Q_OBJECT
public:
    LogFileEnvironment();

    void LoadCursors() override;
    QString GetDefaultDatabase() override;
};
