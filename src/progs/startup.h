#pragma once
// The start-up program: qvmain runs setup, which prepares the run (error handler, saved settings,
// folder, search path, the modules the catalogue METADATA\METADATA.DBF names), creates goApp from
// the class the appincl key APPCLASS names, runs goApp->Do() (the event loop) and, when that
// returns, releases everything, which puts the saved environment back.
//
// ErrorProc and BuildMetaData stay callable for the whole run, and so does GetString, whose string
// tables the start-up shares with the application (core/strings/stringtables.h).
//
//   ErrorProc(1709, ...)                 // "Database is being using by someone else.", goes on
//   ErrorProc(12, ...)                   // "System Error!  ...", a row in Errors.dbf, the run ends
#include <QString>

// Returns the process's exit code: 0 when the run ended through the program's exit, 1 when it
// could not start or an error ended it (the message then is on stderr too).
int qvmain();
int setup();
bool SetPath();
void BuildMetaData();
void ErrorProc(int tnError, const QString& tcMessage, const QString& tcProgram, int tnLineNo);
