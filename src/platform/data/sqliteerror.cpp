/*
 * Turns a SQLite result code into a run-time error in two passes, first by the exact extended code
 * and then by the primary code. The message is read from the connection, so call it before another
 * SQLite call there replaces the text.
 */
#include "platform/data/sqliteerror.h"

#include <sqlite3.h>

namespace rt {

Error sqliteError(sqlite3* db, int rc, const QString& what, const std::source_location& where) {
    const QString text = db ? QString::fromUtf8(sqlite3_errmsg(db))
                            : QString::fromUtf8(sqlite3_errstr(rc));
    // These cases need the extended code: a plain SQLITE_CONSTRAINT matches neither and ends as
    // the general connection error.
    switch (rc) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        return Error(errc::UniqueIndex, QStringLiteral("Uniqueness of index is violated"), text, where);
    case SQLITE_CONSTRAINT_NOTNULL:
        return Error(errc::NullNotAllowed, QStringLiteral("Field does not accept null values"), text, where);
    default: break;
    }
    // The low byte of an extended code is its primary code: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
    // 0xff is 5, SQLITE_BUSY.
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Error(errc::RecordNotLocked, QStringLiteral("Record is in use by another user"), what, where);
    case SQLITE_CANTOPEN:
        return Error(errc::FileNotFound, QStringLiteral("File does not exist"), what, where);
    case SQLITE_PERM:
    case SQLITE_READONLY:
        return Error(errc::FileAccessDenied, QStringLiteral("File access is denied"), what, where);
    default:
        return Error(errc::ConnectionFailed, QStringLiteral("Connectivity error: ") + text, text, where);
    }
}

} // namespace rt
