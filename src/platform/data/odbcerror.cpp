/*
 * Turns an ODBC failure into a run-time error in two steps. odbcDiagnostic() asks the driver
 * manager for the first record of a handle and gives empty texts when it gets none, which lets the
 * caller fill in Qt's own message. odbcError() then picks the error by the state, tested from top
 * to bottom, and anything unmatched becomes a connection error.
 */
#include "platform/data/odbcerror.h"

#include "platform/sys/sharedlibrary.h"

#include <sql.h>
#include <sqlext.h>

namespace rt {

Error odbcError(const QString& state, const QString& text, const QString& what,
                const std::source_location& where) {
    const QString s = state.toUpper();
    // 23000 covers integrity violations of every kind, so it counts as a duplicate key only when
    // the message says "unique".
    if (s == QLatin1String("23505") ||
        (s == QLatin1String("23000") && text.contains(QLatin1String("unique"), Qt::CaseInsensitive)))
        return Error(errc::UniqueIndex, QStringLiteral("Uniqueness of index is violated"), text, where);
    if (s == QLatin1String("23502"))
        return Error(errc::NullNotAllowed, QStringLiteral("Field does not accept null values"), text, where);
    if (s == QLatin1String("55P03") || s == QLatin1String("40001") || s == QLatin1String("40P01") ||
        s == QLatin1String("HYT00"))
        return Error(errc::RecordNotLocked, QStringLiteral("Record is in use by another user"), what, where);
    if (s == QLatin1String("42P01") || s == QLatin1String("42S02"))
        return Error(errc::FileNotFound, QStringLiteral("File does not exist"), what, where);
    if (s == QLatin1String("42501"))
        return Error(errc::FileAccessDenied, QStringLiteral("File access is denied"), what, where);
    return Error(errc::ConnectionFailed, QStringLiteral("Connectivity error: ") + text, text, where);
}

OdbcDiagnostic odbcDiagnostic(short handleType, void* handle) {
    if (!handle) return {};
    // Five characters and the closing zero.
    SQLCHAR state[6] = {0};
    SQLINTEGER native = 0;
    SQLCHAR message[1024] = {0};
    SQLSMALLINT length = 0;
    // unixODBC is opened at the first failure it reports (the driver has loaded it by then): the
    // start-up, which opens no remote connection, never needs it.
    static SharedLibrary odbc(QV_ODBC_SONAME);
    auto* diagnostic = odbc.symbol<decltype(SQLGetDiagRecA)>("SQLGetDiagRecA");
    if (!diagnostic) return {};
    const SQLRETURN rc = diagnostic(handleType, handle, 1, state, &native, message,
                                    SQLSMALLINT(sizeof message), &length);
    // A message longer than the buffer comes back cut, as success with information, which passes
    // this test.
    if (!SQL_SUCCEEDED(rc)) return {};
    return {QString::fromLatin1(reinterpret_cast<const char*>(state)),
            QString::fromUtf8(reinterpret_cast<const char*>(message)).trimmed()};
}

} // namespace rt
