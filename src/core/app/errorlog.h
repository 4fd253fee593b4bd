#pragma once
// The error log Errors.dbf: one row per fatal error (date, time, number, message, program, line),
// appended only when the table is found in the current folder or on the search path. The start-up's
// error handler and the data-environment loader that gives up write to it.
//
//   appendErrorLog(12, "Variable 'X' is not found.", "SETUP", 0);   // a row, or nothing
#include <QString>

void appendErrorLog(int number, const QString& message, const QString& program, int line);
