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

// Returns the process's exit code.
int qvmain();
void setup();
bool SetPath();
void BuildMetaData();
void ErrorProc(int tnError, const QString& tcMessage, const QString& tcProgram, int tnLineNo);
