#pragma once
// The change log of the entry forms' save, working in the current data session
// (rt::DataSession::current()), where the form's loader opened the log cursor v_logfile
// (LogFileEnvironment):
//   makefilechangeslog("v_Bugs", "v_Bugs")   v_logfile gets one pending row per changed field of
//                                            every row of v_Bugs with pending changes
//   makefilechangeslog("v_Bugs", "v_Bugs", false)   of its current row alone, as a save that
//                                            commits the current row writes nothing else
// The rows are left pending: the save commits them in its own transaction, or reverts them.
//
// What a row logs: an added row ("A") each field given a value (field state "4"), the old value
// empty; a changed row ("C") each field whose value differs from the one read; a deleted row
// ("D") every field with the value it had, the new value empty. An added row deleted again
// before its save was never written and is not logged. Each log row carries the date and time,
// the logged-in user, the view name, the row's key (its key fields joined by commas) and the
// field's name. A secret field (a stored password, named in secretFields) is logged as changed
// with both values empty: the log never holds a secret, not even its hash.
#include <QString>
#include <QStringList>

// Error 13 when the alias or v_logfile is not open; the key draw's error when a log row gets no
// key (the rows added before stay pending, for the save to revert).
void makefilechangeslog(const QString& tcAlias, const QString& tcViewName, bool tlallrows = true,
                        const QStringList& secretFields = {});
