#pragma once
// Writable copies of the installation's catalogue and template tables for the housing forms,
// made in the current data session: the caller changes the copy, never the installed table.
// Each keeps the selected work area and opens its copy in a new one; an alias already open
// under the copy's name is closed first.
//
//   UseMetaDataOtehrUtility()       OthUtil: the rows of METADATA\OthUtil.DBF, or no rows (with
//                                   the catalogue's layout) when the installation has none
//   UseMetaDataRepoList()           repolist: the rows of METADATA\REPOLIST.DBF
//   UseIncludeFile("H58FAM")        H58FAM: the rows of the include folder's template H58FAM
//   UseIncludeFile("H58BAS", "cTempCursor")
//
// The folders are the program's: METADATA under the current folder (the start-up makes it the
// program folder), and the include folder INCLUDE beside the procedure files' folder PROGS. A
// table name is a plain name (letters, digits and "_"), never a path: anything else is refused
// with error 11 before a file is looked for. A catalogue or template that is not there is
// error 1, naming the file.
#include <QString>

void UseMetaDataOtehrUtility();
void UseMetaDataRepoList();
void UseIncludeFile(const QString& tcTableName, const QString& tcAlias = QString());

// The include folder's table of that name (checked as above).
QString includeFile(const QString& tcTableName);
