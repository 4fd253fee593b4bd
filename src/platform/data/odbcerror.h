#pragma once
// The one place where a failure reported through ODBC becomes an error of the run time, by the
// SQLSTATE of its first diagnostic record (the standard's classes, and PostgreSQL's codes):
//   23505, 23000 with a unique key   -> 1884 (unique index violated)
//   23502                            -> 1581 (field does not accept null values)
//   55P03, 40001, 40P01, HYT00       -> 109  (record in use by another user)
//   42P01, 42S02                     -> 1    (table does not exist)
//   42501                            -> 1705 (access denied)
//   anything else                    -> 1526 (connection error), with the driver's text
// The text never holds a password: callers name the connection by its location only.
#include "platform/error.h"

namespace rt {

// state: the five-character SQLSTATE ("" when the driver gave none); text: the driver's message;
// what: the object the failing call was about (a statement, a location).
Error odbcError(const QString& state, const QString& text, const QString& what,
                const std::source_location& where = std::source_location::current());

// The SQLSTATE and message of the first diagnostic record of an ODBC handle (handleType is
// SQL_HANDLE_STMT or SQL_HANDLE_DBC); empty texts when there is none.
struct OdbcDiagnostic {
    QString state;
    QString text;
};
OdbcDiagnostic odbcDiagnostic(short handleType, void* handle);

} // namespace rt
