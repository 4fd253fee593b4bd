#pragma once
// The error log Errors.dbf and the fatal message on stderr: an error that ends the program gets a
// row (date, time, number, message, program, line) when the table is found in the current folder
// or on the search path, and always its text on stderr for whoever started the program. The
// start-up's error handler (which names the routine that raised the error and its line), the
// data-environment loader that gives up and a start that cannot go on write them.
//
//   appendErrorLog(12, "Variable 'X' is not found.", "rt::Cursor::value", 140);  // a row, or
//   // nothing, and "System Error!  Error # - 12, Message - Variable 'X' is not found., Line # -
//   // 140, Program - rt::Cursor::value"
#include <QString>

void appendErrorLog(int number, const QString& message, const QString& program, int line);
// "System Error!  Error # - 12, Message - ..., Line # - 0, Program - FRMX"
QString fatalErrorText(int number, const QString& message, const QString& program, int line);
// The message of a run that ends, on stderr for whoever started the program.
void writeFatalMessage(const QString& text);
