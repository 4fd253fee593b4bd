#pragma once
// Which failures of opening a data environment are worth another try. A database that cannot be
// opened for writing (a read-only folder or file, a full disk: error 1705) stays so however
// often the open is tried, and ends the tries at once; so does SQL that cannot run as written
// (error 10: a view's text that does not parse, or that is refused for being more than one
// SELECT that only reads). Any other failure (a database or record in
// use by another user, a remote server out of reach) may clear: the open is tried again, with a
// pause between the tries.
//
//   mayclear(rt::Error(rt::errc::DatabaseInUse, ...))     == true
//   mayclear(rt::Error(rt::errc::FileAccessDenied, ...))  == false
//   mayclear(rt::Error(rt::errc::SyntaxError, ...))       == false
#include "platform/error.h"

inline bool mayclear(const rt::Error& error)
{
    return error.number() != rt::errc::FileAccessDenied && error.number() != rt::errc::SyntaxError;
}

// The pause between two tries of an open.
constexpr unsigned long kOpenPauseMs = 50;
