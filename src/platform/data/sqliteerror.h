#pragma once
// The one place where a failure of the SQLite engine becomes an error of the run time:
//   a unique or primary-key constraint  -> 1884 (unique index violated)
//   a NOT NULL constraint               -> 1581 (field does not accept null values)
//   the file busy or locked by another  -> 109  (record in use by another user)
//   a file that cannot be opened        -> 1    (file does not exist)
//   no write permission                 -> 1705 (file access denied)
//   anything else                       -> 1526 (connection error), with SQLite's text as parameter
#include "platform/error.h"

struct sqlite3;

namespace rt {

// The error for result code rc (an extended code) of the connection db; what names the object
// the failing call was about (a file, a statement), for the message.
Error sqliteError(sqlite3* db, int rc, const QString& what,
                  const std::source_location& where = std::source_location::current());

} // namespace rt
