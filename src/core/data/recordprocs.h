#pragma once
// Record-key and cursor procedures of the shared procedure library, working in the current data
// session (rt::DataSession::current()):
//   GetNewPrimaryKeyValue(true)   the new row of the selected view gets its table's next key,
//                                 which still counts as unchanged ("3"), so the row stays new
//                                 and empty until the user types something
//   IsAdding("v_Bugs")            true while the current row of v_Bugs is added and not saved
//   MakeUpdatableCursor("q", "w") w: a writable copy of the read-only query result q
//   GetNewTempFileName()          a path in the temporary folder that no file and, by its base
//                                 name, no open alias uses
#include "platform/value/value.h"

#include <QString>

class QObject;

// Fills the empty key of the current row of the selected view from the default of its table's
// key field (the database's NEWID for the table); with tlReset the key's state goes back to
// unchanged in an added row. A table, or a row whose key is filled, is left alone. A key that
// cannot be drawn raises the data layer's error: the row keeps its empty key.
void GetNewPrimaryKeyValue(bool tlReset = false);

// The next key of a table of the current database; "" when no database is current.
QString GetNewIdForTable(const QString& tcTableName);

// True when the current row of a buffered cursor is added and not yet committed; false for an
// empty alias, an alias that is not open, an unbuffered cursor or no current row.
bool IsAdding(const QString& tcAlias);

// True when the key `cid` of the current row of a buffered cursor is in an added row ("3"/"4").
// Error 13 when the alias is not open.
bool IsNewRecord(const QString& tcAlias);

// Replaces tcNewAlias by a writable, unbuffered copy of tcExistingAlias, which is closed. The
// selected work area stays selected.
void MakeUpdatableCursor(const QString& tcExistingAlias, const QString& tcNewAlias);

// Appends to tcFirstDBF a copy of every visible row of tcSecondDBF, in its order, field by
// position, leaving a null source value out. The selected work area stays selected.
void MergeUnionCompitibleDBFs(const QString& tcFirstDBF, const QString& tcSecondDBF);

// Adds [tcAlias, tlTableBuffered] to the save list of the data environment loObject holds in
// its oDataEnvironment; an alias already on the list (in any case) is not added again. Error 1734
// when loObject holds no data environment.
void AddAliasToDataEnvSaveList(QObject* loObject, const QString& tcAlias, bool tlTableBuffered = false);

// Binds toObject and every object it holds, at any depth, to the control sources they name in
// their ccontrolsource member: one with a ccontrolsource that is not empty gets it as its
// ControlSource; one without the member, or with it empty, keeps its own.
void SetControlSource(QObject* toObject);

QString GetNewTempFileName();
void DeleteTempFile(const QString& tcTmpFileName);

// The message that a feature is not there yet: the string NOTYET_LOC with the information icon.
void NotYet();

// The size in bytes of a file (a Windows-style name, resolved as the program resolves paths);
// -1 when no file has that name (a folder is no file).
qint64 FileSize(const QString& tcFileName);
