#pragma once
// The string tables: every caption and message of the framework is a keyed text of the table
// "strings", and the application's constants (its name, class, settings file) are keys of
// "appincl". Both are free tables found through the search path, opened on first use and kept
// open for the run; the start-up and the application read them through GetString alone.
//
//   GetString("APPNAME_LOC", "appincl")  // the application name
//   GetString("NOSUCHKEY")               // "" (table "strings")
//   GetString("X", "nosuchtable")        // rt::Error FileNotFound
#include <QString>

QString GetString(const QString& tcKey, const QString& tcAlias = QStringLiteral("strings"));

// The application name, the title of the framework's message boxes (appincl key APPNAME_LOC).
QString appName();

// Closes the string tables GetString keeps open (the end of the run releases them).
void releaseStringTables();
