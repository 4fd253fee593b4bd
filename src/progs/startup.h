#pragma once
// The start-up program: qvmain runs setup, which prepares the run (error handler, saved settings,
// folder, search path, the modules the catalogue METADATA\METADATA.DBF names), creates goApp from
// the class the appincl key APPCLASS names, runs goApp->Do() (the event loop) and, when that
// returns, releases everything, which puts the saved environment back.
//
// GetString, ErrorProc and BuildMetaData stay callable for the whole run.
//
//   GetString("APPNAME_LOC", "appincl")  // the application name
//   GetString("NOSUCHKEY")               // "" (table "strings")
//   ErrorProc(1709, ...)                 // "Database is being using by someone else.", goes on
//   ErrorProc(12, ...)                   // "System Error!  ...", a row in Errors.dbf, the run ends
#include <QString>
#include <optional>

// Settings found before the start-up changed anything; the environment takes them over while the
// application object is being created, and they are released as soon as it exists.
extern std::optional<QString> gcOldTalk, gcOldDir, gcOldPath, gcOldClassLib, gcOldProcedure;

// Returns the process's exit code: 0 when the run ended through the program's exit, 1 when it
// could not start or an error ended it (the message then is on stderr too).
int qvmain();
int setup();
bool SetPath();
void BuildMetaData();
QString GetString(const QString& tcKey, const QString& tcAlias = QStringLiteral("strings"));
void ErrorProc(int tnError, const QString& tcMessage, const QString& tcProgram, int tnLineNo);

// An error that ends the program: its row in Errors.dbf when that table is found (current
// folder or search path), and always its text on stderr (fatalErrorText).
void appendErrorLog(int number, const QString& message, const QString& program, int line);
// "System Error!  Error # - 12, Message - ..., Line # - 0, Program - FRMX"
QString fatalErrorText(int number, const QString& message, const QString& program, int line);
// The message of a run that ends, on stderr for whoever started the program.
void writeFatalMessage(const QString& text);

// Closes the string tables GetString keeps open (the end of the run releases them).
void releaseStringTables();

// The environment variable that makes the program end as soon as its event loop runs with the
// main menu built (for the start-up benchmark).
inline constexpr const char* kExitWhenReadyVariable = "QV_EXIT_WHEN_READY";
