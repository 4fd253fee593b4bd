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
#include <optional>

// Settings found before the start-up changed anything; the environment takes them over while the
// application object is being created, and they are released as soon as it exists.
extern std::optional<QString> gcOldTalk, gcOldDir, gcOldPath, gcOldClassLib, gcOldProcedure;

// Returns the process's exit code.
int qvmain();
void setup();
bool SetPath();
void BuildMetaData();
void ErrorProc(int tnError, const QString& tcMessage, const QString& tcProgram, int tnLineNo);

// Appends a row to Errors.dbf when that table is found (current folder or search path).
void appendErrorLog(int number, const QString& message, const QString& program, int line);

// The environment variable that makes the program end as soon as its event loop runs with the
// main menu built (for the start-up benchmark).
inline constexpr const char* kExitWhenReadyVariable = "QV_EXIT_WHEN_READY";
